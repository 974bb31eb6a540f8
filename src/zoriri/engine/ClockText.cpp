/*
 * Builds the clock texts: dates through the Japanese formatter, the time by hand from its parts.
 */
#include "zoriri/engine/ClockText.h"

#include "platform/core/Vb.h"

namespace qmv::zoriri::clock {

QString westernDate(const QDate& d)
{
    return vb::FormatJapanese(d, QStringLiteral("yyyy年m月d日(aaa)"));
}

QString eraDate(const QDate& d)
{
    return vb::FormatJapanese(d, QStringLiteral("gge年m月d日(aaa)"));
}

QString time12(const QTime& t)
{
    const int h = t.hour();
    // Hours 0 and 12 both leave remainder 0 and show 12; 15 gives 3, marked PM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1  %2:%3:%4")
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
        .arg(h12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

} // namespace qmv::zoriri::clock
