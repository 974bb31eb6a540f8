/*
 * Turns typed years, months and days into date text, and prints dates in the Japanese eras.
 * Make_DateText gets its western year from westernYearOfTyped and has dateOf check the triple;
 * Make_DateLiteral leaves that check to the runtime's IsDate. Format_NewEra first asks the
 * formatter how it writes the first day of Reiwa, then either lets it do the whole job or fills in
 * the era parts itself. Both ways end in Fix_GannenText, which picks the era by year and has
 * Conv_GannenTo1Nen rewrite 元年.
 */
#include "shared/DateEra.h"

#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "shared/Session.h"

#include <QRegularExpression>

namespace qmv::shared {

namespace {

// The three spellings under which an era can stand before 元年, with the western year it began in.
struct EraRow {
    int firstYear;
    const char16_t* name;
    const char16_t* abbrev;
    const char16_t* letter;
};
// Only the year is kept, so a date of March 2019 also finds the Reiwa row. Its text still says
// Heisei 31, which holds no 元年 to replace, and stays as it is.
constexpr EraRow kEras[] = {
    {1868, u"明治", u"明", u"M"}, {1912, u"大正", u"大", u"T"}, {1926, u"昭和", u"昭", u"S"},
    {1989, u"平成", u"平", u"H"}, {2019, u"令和", u"令", u"R"},
};
const QDate kReiwaStart(2019, 5, 1);

// The date a year/month/day triple stands for, with the runtime's window for
// two-digit years.
std::optional<QDate> dateOf(int year, int month, int day)
{
    // The calendar the dates come from runs from year 100 to 9999.
    if (year < 0 || year > 9999)
        return std::nullopt;
    // 29 becomes 2029 and 30 becomes 1930, so no year below 100 reaches QDate.
    if (year < 100)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

int westernYearOfTyped(const Session& s, int16_t year)
{
    // Expects a two-digit year: 24 gives 2024, 90 gives 2090, 91 gives 1991.
    if (s.NyuryokuReki)
        return year <= 90 ? 2000 + year : 1900 + year;
    // Year 1 of the era is KaisiNen itself: with "1989", Heisei 5 is 1989 + 5 - 1 = 1993.
    if (s.NengouMoji == QLatin1String("H"))
        return static_cast<int>(vb::Val(s.KaisiNen)) + year - 1;
    // KaisiNen is still the first year of Heisei here, and Reiwa 1 lies 30 years after it: with
    // "1989", Reiwa 5 is 1989 + 5 + 29 = 2023.
    if (s.NengouMoji == QLatin1String("R"))
        return static_cast<int>(vb::Val(s.KaisiNen)) + year + 29;
    return year;
}

QString Make_DateText(const Session& s, int16_t year, int16_t month, int16_t day)
{
    const int y = westernYearOfTyped(s, year);
    // Built before the check because it is also the answer for an impossible date; month and day
    // are not padded in it.
    const QString plain = QStringLiteral("%1/%2/%3").arg(y).arg(month).arg(day);
    const auto d = dateOf(y, month, day);
    if (!d)
        return plain;
    return vb::FormatDate(*d, QStringLiteral("yy/mm/dd"));
}

QString Make_DateLiteral(const QString& year, const QString& month, const QString& day)
{
    QString dayText = day;
    // A day text with no leading number counts as 0, so unless the text as typed passes, the loop
    // gives up after one try.
    int d = static_cast<int>(vb::Val(day));
    // The first try takes the day as typed, so "05" keeps its zero; later tries use the lowered
    // number. For April "31" fails and "30" passes. The 32 tries also end a hopeless start: "99"
    // is lowered to 68 and then given up.
    for (int tries = 0; tries < 32; ++tries) {
        if (vb::IsDate(year + u'/' + month + u'/' + dayText))
            return u'#' + year + u'/' + month + u'/' + dayText + u'#';
        --d;
        if (d < 1)
            return {};
        dayText = QString::number(d);
    }
    return {};
}

QString nowtime()
{
    return SystemInfo::now().time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

JapaneseDateFormatter platformJapaneseFormatter()
{
    return [](const QDate& date, const QString& pattern) -> std::optional<QString> {
        if (!date.isValid())
            return std::nullopt;
        return vb::FormatJapanese(date, pattern);
    };
}

QVariant Format_NewEra(const QDate& date, const QString& format, int16_t style,
                       const JapaneseDateFormatter& formatter)
{
    // An empty std::function tests false, which is how the default argument selects the platform's
    // formatter.
    const JapaneseDateFormatter fmt = formatter ? formatter : platformJapaneseFormatter();
    QString f = format;
    // The pairs go before the single letters; otherwise "rr" would turn into "eeee" instead of
    // "gggee".
    for (const char* rr : {"rr", "rR", "Rr", "RR"})
        f.replace(QLatin1String(rr), QLatin1String("gggee"), Qt::CaseSensitive);
    f.replace(u'r', QLatin1String("ee"), Qt::CaseSensitive);
    f.replace(u'R', QLatin1String("ee"), Qt::CaseSensitive);

    // A formatter without Reiwa writes 2019-05-01 as Heisei 31. A probe that fails or gives
    // anything else leaves the work to the formatter.
    const auto probe = fmt(kReiwaStart, QStringLiteral("gemmdd"));
    const bool knowsNoReiwa = probe && *probe == QLatin1String("H310501");
    if (!knowsNoReiwa || date < kReiwaStart) {
        const auto out = fmt(date, f);
        // The integer type of the result tells a failure apart from a text.
        if (!out)
            return QVariant(int16_t{0});
        return Fix_GannenText(style, date, *out);
    }

    // The formatter would call this date Heisei: put the Reiwa parts in
    // ourselves and let it do the rest.
    f.remove(QStringLiteral("[$-411]"));
    if (f.isEmpty())
        return QVariant(int16_t{0});
    // The longest tokens go first, or "g" would eat up "ggg". The Greek letters are marks that the
    // formatter should carry through unread: for 2024-03-05, "gee.mm.dd" goes in as "αβΩmmΩdd",
    // comes back as "αβΩ03Ω05" and ends as "R06.03.05".
    f.replace(QLatin1String("ggg"), QStringLiteral("令和"), Qt::CaseInsensitive);
    f.replace(QLatin1String("gg"), QStringLiteral("令"), Qt::CaseInsensitive);
    f.replace(QLatin1String("g"), QStringLiteral("α"), Qt::CaseInsensitive);
    f.replace(QLatin1String("ee"), QStringLiteral("β"), Qt::CaseInsensitive);
    f.replace(QLatin1String("e"), QStringLiteral("γ"), Qt::CaseInsensitive);
    f.replace(QLatin1String("."), QStringLiteral("Ω"));
    const auto out = fmt(date, f);
    if (!out)
        return QVariant(int16_t{0});
    // 2019 is year 1. Only dates from 2019-05-01 on get here, so the result is at least 1.
    const int reiwaYear = date.year() - 2018;
    QString t = *out;
    t.replace(QStringLiteral("α"), QStringLiteral("R"));
    t.replace(QStringLiteral("β"), QStringLiteral("%1").arg(reiwaYear, 2, 10, QLatin1Char('0')));
    t.replace(QStringLiteral("γ"), QString::number(reiwaYear));
    t.replace(QStringLiteral("Ω"), QStringLiteral("."));
    return Fix_GannenText(style, date, t);
}

QString Fix_GannenText(int16_t style, const QDate& date, const QString& text)
{
    Q_UNUSED(style);  // every caller passes 0
    // The first years all differ, so at most one row matches; in any other year the text goes back
    // unchanged.
    for (const EraRow& e : kEras)
        if (date.year() == e.firstYear)
            return Conv_GannenTo1Nen(text, QString::fromUtf16(e.name), QString::fromUtf16(e.abbrev),
                                     QString::fromUtf16(e.letter));
    return text;
}

QString Conv_GannenTo1Nen(const QString& text, const QString& eraName, const QString& eraAbbrev,
                          const QString& eraLetter)
{
    QString t = text;
    // 元年 is replaced only directly after one of the era's spellings, as in 令和元年 to 令和1年. An empty
    // spelling is skipped, since it would match every 元年 in the text.
    for (const QString& n : {eraName, eraAbbrev, eraLetter})
        if (!n.isEmpty())
            t.replace(n + QStringLiteral("元年"), n + QStringLiteral("1年"));
    return t;
}

} // namespace qmv::shared
