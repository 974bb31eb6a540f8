/*
 * Computes a title's offset from its length and strips slit wording from labels.
 */
#include "shared/tally/TallyLabels.h"

namespace qmv::shared::tally {

int32_t Get_TitleX(const QString& text)
{
    return 450 - (static_cast<int32_t>(text.size()) - 1) * 120;
}

QString Cut_SlitMei(const QString& label)
{
    QString out = label;
    // Longer forms go first: removing the bare word earlier would leave a stray のみ or separator
    // dot.
    for (const QString& part : {QStringLiteral("スリットのみ"), QStringLiteral("･スリット"), QStringLiteral("・スリット"),
                                QStringLiteral("スリット")})
        out.remove(part);
    return out;
}

} // namespace qmv::shared::tally
