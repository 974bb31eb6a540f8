/*
 * Matches the whole text against anchored patterns that also accept empty text, so a box can be
 * cleared.
 */
#include "platform/ui/InputFilters.h"

#include <QRegularExpression>

namespace qmv {

bool isNumericInput(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
    return re.match(text).hasMatch();
}

std::optional<QString> commaInput(const QString& text)
{
    QString digits = text;
    // Commas are dropped wherever they stand: "12,34" becomes "1234" and returns as "1,234".
    digits.remove(QLatin1Char(','));
    static const QRegularExpression re(QStringLiteral("^[0-9]{0,6}$"));
    if (!re.match(digits).hasMatch())
        return std::nullopt;
    if (digits.size() > 3)
        digits.insert(digits.size() - 3, QLatin1Char(','));
    return digits;
}

} // namespace qmv
