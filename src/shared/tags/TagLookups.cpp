#include "shared/tags/TagLookups.h"

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/tags/TagKeys.h"

namespace qmv::shared::tags {

BandColors bandColors(const Session& s)
{
    BandColors c;
    std::optional<int32_t> right = readBandColorRight();
    std::optional<int32_t> left = readBandColorLeft();
    if (s.dbTorvel) {
        try {
            const auto rows = s.dbTorvel->rows(
                QStringLiteral("SELECT Efu色右, Efu色左 FROM 工事テーブル WHERE 番号 = ?"), {s.CurKojNo});
            if (!rows.empty()) {
                const QVariant r = rows.front().value(QStringLiteral("Efu色右"));
                const QVariant l = rows.front().value(QStringLiteral("Efu色左"));
                if (!r.isNull())
                    right = r.toInt();
                if (!l.isNull())
                    left = l.toInt();
            }
        } catch (const DbError&) {
            // The project's colours cannot be read: the last chosen ones hold.
        }
    }
    c.right = right.value_or(0xFFFFFF);
    c.left = left.value_or(0xFFFFFF);
    return c;
}

} // namespace qmv::shared::tags
