#include "shared/DateEra.h"

#include "platform/core/SystemInfo.h"
#include "shared/Session.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

// A two-digit result hides its century. Only the dates that don't exist show it, since they come
// back unpadded with the full year: 19 gives 2019 and 90 gives 2090.
TEST(DateText, WesternTwoDigitYears)
{
    Session s;
    s.NyuryokuReki = true;
    EXPECT_EQ(Make_DateText(s, 90, 1, 2), "90/01/02");  // 2090
    EXPECT_EQ(Make_DateText(s, 91, 12, 31), "91/12/31");
    EXPECT_EQ(Make_DateText(s, 19, 2, 30), "2019/2/30");  // no such day: unformatted
    EXPECT_EQ(Make_DateText(s, 96, 2, 29), "96/02/29");
    EXPECT_EQ(Make_DateText(s, 90, 2, 29), "2090/2/29");  // 2090 is no leap year
}

// An era year counts from 1, so R 1 is 2019 and H 31 is 2019 as well, while H 1 is 1989. The
// letter alone decides the offset; the month and day aren't checked against the era's limits here.
TEST(DateText, EraYears)
{
    Session s;
    s.NyuryokuReki = false;
    s.KaisiNen = "1989";
    s.NengouMoji = "R";
    EXPECT_EQ(Make_DateText(s, 1, 5, 1), "19/05/01");
    s.NengouMoji = "H";
    EXPECT_EQ(Make_DateText(s, 31, 4, 30), "19/04/30");
    EXPECT_EQ(Make_DateText(s, 1, 1, 8), "89/01/08");
    // Past the calendar's last year: unformatted for the caller's check.
    s.NengouMoji = "R";
    // 8000 + 2018 = 10018, which is beyond 9999, so the text keeps the full year without zero
    // padding.
    EXPECT_EQ(Make_DateText(s, 8000, 1, 1), "10018/1/1");
    // Any other letter leaves the typed year as it is.
    s.NengouMoji = "S";
    EXPECT_EQ(Make_DateText(s, 5, 5, 1), "05/05/01");
    // Before the settings are read the base era starts in 1989, as their default.
    Session fresh;
    fresh.NyuryokuReki = false;
    fresh.NengouMoji = "R";
    EXPECT_EQ(Make_DateText(fresh, 2, 3, 4), "20/03/04");
}

// The day steps down until the calendar accepts it: 31 February 2019 goes 30, 29, 28. Month 13 has
// no valid day at all, so the result is empty rather than a neighbouring month.
TEST(DateLiteral, DayLoweredUntilTheDateExists)
{
    EXPECT_EQ(Make_DateLiteral("2019", "2", "31"), "#2019/2/28#");
    EXPECT_EQ(Make_DateLiteral("2019", "4", "31"), "#2019/4/30#");
    EXPECT_EQ(Make_DateLiteral("2020", "2", "29"), "#2020/2/29#");
    EXPECT_EQ(Make_DateLiteral("2019", "13", "31"), "");
}

TEST(NowTime, TwelveCharacters)
{
    SystemInfo::setFixedNow(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 3, 7)));
    EXPECT_EQ(nowtime(), "09:05:03.007");
    // A null QDateTime returns the clock to real time, so from here only the shape of the text can
    // be checked.
    SystemInfo::setFixedNow(QDateTime());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").match(nowtime()).hasMatch());
}

// A Japanese date formatter that, like older platforms, knows no Reiwa.
std::optional<QString> heiseiOnly(const QDate& d, const QString& pattern)
{
    if (!d.isValid())
        return std::nullopt;
    // Every date before 8 January 1989 counts as Shōwa here, which is enough because these tests
    // pass it no earlier date.
    const bool heisei = d >= QDate(1989, 1, 8);
    const int eraYear = heisei ? d.year() - 1988 : d.year() - 1925;
    const QString name = heisei ? "平成" : "昭和", abbr = heisei ? "平" : "昭", letter = heisei ? "H" : "S";
    QString out;
    // The loop header doesn't advance; each branch adds the length of the token it consumed.
    // Longer tokens are tried before their prefixes, or "ggg" would be read as three single
    // letters.
    for (qsizetype i = 0; i < pattern.size();) {
        auto starts = [&](const char* t) { return pattern.mid(i, qsizetype(strlen(t))) == QLatin1String(t); };
        if (starts("ggg")) { out += name; i += 3; }
        else if (starts("gg")) { out += abbr; i += 2; }
        else if (starts("g")) { out += letter; i += 1; }
        else if (starts("ee")) { out += QString("%1").arg(eraYear, 2, 10, QChar('0')); i += 2; }
        else if (starts("e")) { out += eraYear == 1 ? QString("元") : QString::number(eraYear); i += 1; }
        else if (starts("yyyy")) { out += QString::number(d.year()); i += 4; }
        else if (starts("mm")) { out += QString("%1").arg(d.month(), 2, 10, QChar('0')); i += 2; }
        else if (starts("m")) { out += QString::number(d.month()); i += 1; }
        else if (starts("dd")) { out += QString("%1").arg(d.day(), 2, 10, QChar('0')); i += 2; }
        else if (starts("d")) { out += QString::number(d.day()); i += 1; }
        else { out += pattern.at(i); i += 1; }
    }
    return out;
}

TEST(NewEra, PlatformWithoutReiwa)
{
    // The last day of Heisei and the first of Reiwa. Left to itself the formatter would call the
    // second one 平成31年, so the new era has to be put in by Format_NewEra.
    EXPECT_EQ(Format_NewEra(QDate(2019, 4, 30), "ggge年m月d日", 0, heiseiOnly).toString(), "平成31年4月30日");
    EXPECT_EQ(Format_NewEra(QDate(2019, 5, 1), "ggge年m月d日", 0, heiseiOnly).toString(), "令和1年5月1日");
    EXPECT_EQ(Format_NewEra(QDate(2021, 7, 9), "gge年m月d日", 0, heiseiOnly).toString(), "令3年7月9日");
    EXPECT_EQ(Format_NewEra(QDate(2021, 7, 9), "gee.mm.dd", 0, heiseiOnly).toString(), "R03.07.09");
    EXPECT_EQ(Format_NewEra(QDate(2021, 7, 9), "rr", 0, heiseiOnly).toString(), "令和03");
    EXPECT_EQ(Format_NewEra(QDate(2021, 7, 9), "r", 0, heiseiOnly).toString(), "03");
    EXPECT_EQ(Format_NewEra(QDate(2021, 7, 9), "[$-411]", 0, heiseiOnly), QVariant(int16_t{0}));
    // Heisei 1 written 元年 by the platform comes out as 1年.
    EXPECT_EQ(Format_NewEra(QDate(1989, 3, 1), "ggge年", 0, heiseiOnly).toString(), "平成1年");
}

TEST(NewEra, PlatformThatKnowsReiwa)
{
    EXPECT_EQ(Format_NewEra(QDate(2019, 4, 30), "ggge年m月d日", 0).toString(), "平成31年4月30日");
    EXPECT_EQ(Format_NewEra(QDate(2019, 5, 1), "ggge年m月d日", 0).toString(), "令和1年5月1日");
    EXPECT_EQ(Format_NewEra(QDate(2019, 12, 31), "ggge 年 m 月 d 日までの分", 0).toString(),
              "令和1 年 12 月 31 日までの分");
    EXPECT_EQ(Format_NewEra(QDate(2024, 3, 5), "rr", 0).toString(), "令和06");
    EXPECT_EQ(Format_NewEra(QDate(2024, 3, 5), "r", 0).toString(), "06");
    EXPECT_EQ(Format_NewEra(QDate(2024, 3, 5), "yyyymmdd", 0).toString(), "20240305");
    EXPECT_EQ(Format_NewEra(QDate(1926, 12, 25), "ggge年", 0).toString(), "昭和1年");
    EXPECT_EQ(Format_NewEra(QDate(1912, 7, 30), "ggge年", 0).toString(), "大正1年");
    EXPECT_EQ(Format_NewEra(QDate(1868, 1, 1), "ggge年", 0).toString(), "明治1年");
    // One day before the Taishō case above, so the change of era is tested on both sides.
    EXPECT_EQ(Format_NewEra(QDate(1912, 7, 29), "ggge年", 0).toString(), "明治45年");
    EXPECT_EQ(Format_NewEra(QDate(), "ggge年", 0), QVariant(int16_t{0}));
}

TEST(NewEra, GannenBecomesOneNen)
{
    EXPECT_EQ(Conv_GannenTo1Nen("令和元年5月", "令和", "令", "R"), "令和1年5月");
    EXPECT_EQ(Conv_GannenTo1Nen("R元年", "令和", "令", "R"), "R1年");
    EXPECT_EQ(Fix_GannenText(0, QDate(2019, 6, 1), "令元年"), "令1年");
    // 2020 is Reiwa 2, so 元年 in the text isn't that date's year and stays.
    EXPECT_EQ(Fix_GannenText(0, QDate(2020, 6, 1), "令和元年"), "令和元年");
}

} // namespace
