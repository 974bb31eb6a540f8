/*
 * Checks a typed shipping date and asks for it in a loop that ends only with an answer the check
 * accepts or an allowed cancel.
 */
#include "shared/ShippingDate.h"

#include "platform/core/MessageService.h"

namespace qmv::shared {

std::optional<QString> shippingDateAnswer(const QString& answer)
{
    const QString a = answer.trimmed();
    if (a.size() != 8)
        return std::nullopt;
    for (const QChar c : a)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const QDate d(a.left(4).toInt(), a.mid(4, 2).toInt(), a.mid(6, 2).toInt());
    // "20230229" passes the digit test but makes no valid QDate, so it is refused here.
    if (!d.isValid() || d < QDate(2002, 1, 1) || d > QDate(2499, 12, 31))
        return std::nullopt;
    return a.left(4) + QLatin1Char('/') + a.mid(4, 2) + QLatin1Char('/') + a.mid(6, 2);
}

std::optional<QString> askShippingDate(const QDate& today, bool cancelLeaves)
{
    const QString ymd = today.toString(QStringLiteral("yyyyMMdd"));
    for (;;) {
        const auto answer = InputBox(QStringLiteral("出荷年月日をいれてください。"), QStringLiteral("出荷年月日"), ymd);
        if (!answer && cancelLeaves)
            return std::nullopt;
        // A cancelled box counts as an empty text, which fails the length check, so the box comes
        // up again.
        if (const auto date = shippingDateAnswer(answer.value_or(QString())))
            return date;
    }
}

} // namespace qmv::shared
