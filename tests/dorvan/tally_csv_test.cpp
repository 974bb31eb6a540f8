// The list tally's CSV file, compared byte for byte, and the failures that
// leave no file.

#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/TallyCsv.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>

#include <map>

#include <gtest/gtest.h>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;
using vb::Currency;

// Checks the tally CSV builders by saving their lines to a file and comparing its bytes with text
// put together by hand; the registered names are compared as lines only. A builder turns a project
// heading and a filled tally into lines, and writeCsvFile puts them on disk and hands back a
// problem text, or nothing when it worked. The base fixture holds the project, a small list tally
// and the output path; a derived fixture adds a floor tally and member names. SetUp has to make
// the data folder before any file is written.
class TallyCsvTest : public qmv::test::RootTest {
protected:
    CsvProject project{QStringLiteral("GENBA012.MDB"), QStringLiteral("北町"), QStringLiteral("丸山建設")};
    // Indexed by size, then by length: [0][0] is D10 at 3.5 m and [1][18] is D13 at 13.0 m.
    TallyResult r;

    void SetUp() override
    {
        // writeCsvFile does not make folders, so without this each write in these tests would come
        // back as a failure.
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\"));
        r.Syu_SDMei[0] = QStringLiteral("SD295A");
        r.Syu_TeiHonsu[0][0] = 10;
        r.Syu_TeiJyuuryo[0][0] = Currency::fromVariant(QStringLiteral("12.5"));
        r.Syu_TeiHonsu[1][18] = 3;
        r.Syu_TeiJyuuryo[1][18] = Currency::fromVariant(QStringLiteral("12.4"));
        // The totals are planted by hand, not summed from the cells above, so a change to a cell
        // needs its total changed too.
        r.Syu_TeiJyuuryoKei[0] = Currency::fromLong(13);
        r.Syu_TeiJyuuryoKei[1] = Currency::fromLong(12);
        r.Syu_TeiJyuuryoSou = Currency::fromVariant(QStringLiteral("25.4"));
    }
    // The expected text: the fields of each line joined, CR LF after each.
    static QByteArray expected(const QStringList& lines)
    {
        // Every line gets its CR LF, the last one too, and an empty string in the list becomes a
        // bare CR LF, the blank line between sections.
        QByteArray b;
        for (const QString& l : lines)
            b += vb::ToCp932(l) + "\r\n";
        return b;
    }
    static QString row(const QString& label, const QStringList& firstTwoSizes)
    {
        QStringList f{label};
        f << firstTwoSizes;
        // A row is the label plus a count and a weight for each of 12 sizes, 25 fields. Cells with
        // nothing in them are written as 0, so {10, 13} is followed by 22 zeros.
        while (f.size() < 25)
            f << QStringLiteral("0");
        return f.join(u',');
    }
    static QString totals(const QString& label, const QStringList& values)
    {
        QStringList f{label};
        // The empty field stands in the count column, which puts each value under its weight: {13,
        // 12} gives label,,13,,12,,0 and so on, 25 fields as in a length row.
        for (int d = 0; d < 12; ++d)
            f << QString() << (d < values.size() ? values[d] : QStringLiteral("0"));
        return f.join(u',');
    }
    QString path() const { return DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\list.csv")); }
};

TEST_F(TallyCsvTest, ListLayoutByteForByte)
{
    // The 12 comes from the file name GENBA012.MDB, and 総重量 is the planted 25.4 written as a whole
    // number.
    QStringList head{QStringLiteral("\"工事No\",12,,\"工事名\",\"北町\",,,,\"取引先\",\"丸山建設\",,,\"総重量\",25"), QString()};
    QStringList sizes{QString()}, titles{QStringLiteral("\"m\"")};
    for (const char* s : {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"}) {
        // Only D10 was given a steel name in SetUp; the other sizes still write an empty quoted
        // field, so the columns stay in step.
        sizes << QStringLiteral("\"%1\"").arg(QString::fromLatin1(s))
              << (QString::fromLatin1(s) == QLatin1String("D10") ? QStringLiteral("\"SD295A\"") : QStringLiteral("\"\""));
        titles << QStringLiteral("\"本数\"") << QStringLiteral("\"重量\"");
    }
    head << sizes.join(u',') << titles.join(u',');
    auto lengths = [&](bool thirteen) {
        QStringList out;
        for (int t = 0; t < (thirteen ? 19 : 18); ++t) {
            // Lengths are counted in tenths of a metre: t = 0 is 35, or 3.5 m, and t = 17 is 120,
            // or 12.0 m. The 19th row leaves the half-metre steps and jumps to 13.0 m.
            const int tenths = t < 18 ? 35 + 5 * t : 130;
            const QString label = QStringLiteral("\"%1.%2 m\"").arg(tenths / 10).arg(tenths % 10);
            // 12.5 kg is written 13, 12.4 kg 12.
            QStringList cells = t == 0 ? QStringList{QStringLiteral("10"), QStringLiteral("13")}
                                : t == 18 ? QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3"),
                                                        QStringLiteral("12")}
                                          : QStringList{};
            out << row(label, cells);
        }
        return out;
    };
    // The first case still holds the three 13.0 m bars: their row is left out, but the D13 total
    // stays 12.
    struct Case {
        bool thirteen;
        bool extras;
        std::optional<std::array<QString, 3>> memos;
    } cases[] = {
        {false, false, std::nullopt},
        {true, true, std::array<QString, 3>{QStringLiteral("一工区, \"東\""), QString(), QStringLiteral("三")}},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so the welds and cuts of one case cannot reach another.
        TallyResult x = r;
        QStringList want = head;
        want << lengths(c.thirteen);
        want << totals(QStringLiteral("\"重量\""), {QStringLiteral("13"), QStringLiteral("12")});
        // The 圧接 and 切断 lines are expected only when there is something to show; the first case
        // leaves both at zero and expects neither line.
        if (c.extras) {
            x.Syu_Assetu[1] = 4;
            x.Syu_AssetuSou = 4;
            x.Syu_Setudan[11] = 2;
            x.Syu_SetudanSou = 2;
            want << totals(QStringLiteral("\"圧接\""), {QStringLiteral("0"), QStringLiteral("4")});
            QStringList cuts;
            // totals() pads only at the end, so a value for D51, index 11, needs the eleven zeros
            // before it spelled out.
            for (int d = 0; d < 11; ++d)
                cuts << QStringLiteral("0");
            cuts << QStringLiteral("2");
            want << totals(QStringLiteral("\"切断\""), cuts);
        }
        // Memos follow a blank line. Quotes inside a memo are doubled, its comma stays within the
        // quoted field, and an empty memo still gets its line.
        if (c.memos)
            want << QString() << QStringLiteral("\"メモ1\",,\"一工区, \"\"東\"\"\"") << QStringLiteral("\"メモ2\",,\"\"")
                 << QStringLiteral("\"メモ3\",,\"三\"");
        // Both cases write to the same path, so the second also shows that an existing file is
        // replaced and not added to.
        const auto failed = writeCsvFile(path(), listTallyCsvLines(project, x, c.thirteen, c.memos));
        ASSERT_FALSE(failed) << failed->toStdString();
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), expected(want)) << c.thirteen;
    }
}

// Numbers joined by commas: `count` of them, zero but where `at` says.
QString numbers(int count, const std::map<int, int64_t>& at)
{
    QStringList f;
    // numbers(4, {{1, 7}}) gives 0,7,0,0. A key of `count` or more is dropped silently, so a wrong
    // column in an expectation shows up only as a missing value.
    for (int i = 0; i < count; ++i)
        f << QString::number(at.count(i) ? at.at(i) : 0);
    return f.join(u',');
}

class FloorCsvTest : public TallyCsvTest {
protected:
    // Members count from 1. Slot 11 is left empty here, yet その他 is expected in the output, so that
    // name comes from the builder.
    CsvMemberNames members{};
    std::unique_ptr<shared::tally::FloorTally> k = std::make_unique<shared::tally::FloorTally>();
    const QString names = QStringLiteral("\"柱\",\"梁\",\"壁\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"その他\"");

    void SetUp() override
    {
        TallyCsvTest::SetUp();
        members[1] = QStringLiteral("柱");
        members[2] = QStringLiteral("梁");
        members[3] = QStringLiteral("壁");
    }
    QByteArray written(const QStringList& lines)
    {
        const auto failed = writeCsvFile(path(), lines);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. If the open fails, the bytes come back empty and the caller's
        // comparison fails as well.
        EXPECT_FALSE(failed);
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(FloorCsvTest, FloorTotalTableAndMemberBySizeBlocksByteForByte)
{
    using shared::tally::FloorTally;
    const size_t f1 = FloorTally::fi(1), roof = FloorTally::fi(76);
    // Floor 1: D10 in 柱 100 kg, D13 in その他 5 kg; floor 2 empty; roof D13
    // in 梁 30 kg.
    k->Jyuuryo_BuiKai[1][f1] = 100;
    k->Jyuuryo_BuiKai[11][f1] = 5;
    k->Jyuuryo_BuiKai[2][roof] = 30;
    // The sums are planted beside the cells and must agree with them: floor 1 is 100 + 5 = 105,
    // and with the roof's 30 the whole is 135.
    k->Jyuuryo_Kai[f1] = 105;
    k->Jyuuryo_Kai[roof] = 30;
    k->Jyuuryo_Bui[1] = 100;
    k->Jyuuryo_Bui[2] = 30;
    k->Jyuuryo_Bui[11] = 5;
    k->BuiJyuuryoSou = 135;
    // The same weights split by size, in the order size, member, floor; size 0 is D10 and size 1
    // is D13.
    k->Jyuuryo_DiaBuiKai[0][1][f1] = 100;
    k->Jyuuryo_DiaBuiKai[1][11][f1] = 5;
    k->Jyuuryo_DiaBuiKai[1][2][roof] = 30;
    k->BuiJyuuryo_DiaKai[0][f1] = 100;
    k->BuiJyuuryo_DiaKai[1][f1] = 5;
    k->BuiJyuuryo_DiaKai[1][roof] = 30;
    k->Jyuuryo_DiaBui[0][1] = 100;
    k->Jyuuryo_DiaBui[1][11] = 5;
    k->Jyuuryo_DiaBui[1][2] = 30;
    const QStringList head{QStringLiteral("\"工事No\",12,,\"工事名\",\"北町\",,,,\"取引先\",\"丸山建設\",,,\"総重量\",135"),
                           QString()};
    QStringList table = head;
    // Member m stands in column m - 1 and the total in column 11, so その他, member 11, is column 10.
    // The empty floor 2 keeps a row of zeros here.
    table << QStringLiteral("\"階\",") + names + QStringLiteral(",\"合計\"")
          << QStringLiteral("\"1階\",") + numbers(12, {{0, 100}, {10, 5}, {11, 105}})
          << QStringLiteral("\"2階\",") + numbers(12, {})
          << QStringLiteral("\"Ｒ　階\",") + numbers(12, {{1, 30}, {11, 30}})
          << QStringLiteral("\"合　計\",") + numbers(12, {{0, 100}, {1, 30}, {10, 5}, {11, 135}});
    const std::vector<int> grid{1, 2, 76};
    EXPECT_EQ(written(floorTallyCsvLines(project, *k, grid, true, members, std::nullopt)), expected(table));

    // The blocks: floor 1, the roof (headed Ｒ階) last, the overall block; the
    // empty floor 2 has none. Memo lines close the file.
    QString sizes;
    for (const char* s : {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"})
        sizes += QStringLiteral(",\"%1\"").arg(QString::fromLatin1(s));
    // `byMember` is keyed by member number from 1, its inner maps by size column 0 to 11, with 12
    // for the row's total. Members without weight or name still get a row.
    const auto block = [&](const QString& heading, const std::map<int, std::map<int, int64_t>>& byMember,
                           const std::map<int, int64_t>& total) {
        QStringList out{heading + QStringLiteral(",\"部位\"") + sizes + QStringLiteral(",\"合計\"")};
        const QStringList memberNames = names.split(u',');
        for (int m = 1; m <= 11; ++m)
            out << QStringLiteral(",") + (m == 11 ? QStringLiteral("\"その他\"") : memberNames[m - 1])
                       + QStringLiteral(",")
                       + numbers(13, byMember.count(m) ? byMember.at(m) : std::map<int, int64_t>{});
        out << QStringLiteral(",\"合計\",") + numbers(13, total);
        return out;
    };
    QStringList blocks = head;
    blocks << block(QStringLiteral("\"1階\""), {{1, {{0, 100}, {12, 100}}}, {11, {{1, 5}, {12, 5}}}},
                    {{0, 100}, {1, 5}, {12, 105}})
           << QString()
           << block(QStringLiteral("\"Ｒ階\""), {{2, {{1, 30}, {12, 30}}}}, {{1, 30}, {12, 30}}) << QString()
           << block(QStringLiteral("\"合計\""),
                    {{1, {{0, 100}, {12, 100}}}, {2, {{1, 30}, {12, 30}}}, {11, {{1, 5}, {12, 5}}}},
                    {{0, 100}, {1, 35}, {12, 135}})
           << QString() << QStringLiteral("\"メモ1\",,\"a\"\"b\"") << QStringLiteral("\"メモ2\",,\"\"")
           << QStringLiteral("\"メモ3\",,\"\"");
    const std::array<QString, 3> memos{QStringLiteral("a\"b"), QString(), QString()};
    EXPECT_EQ(written(floorTallyCsvLines(project, *k, grid, false, members, memos)), expected(blocks));
}

TEST_F(FloorCsvTest, MemberTableByteForByte)
{
    k->bui.Jyuuryo[1][0] = 50;
    k->bui.Jyuuryo[3][1] = 20;
    k->bui.Jyuuryo[2][12] = 7;   // U6, shown only in a ウルボン tally
    // The totals come from this call, so it has to follow the last planted cell: 50 + 20 + 7 = 77,
    // as in the heading.
    k->bui.sumUp();
    const QStringList head{QStringLiteral("\"工事No\",12,,\"工事名\",\"北町\",,,,\"取引先\",\"丸山建設\",,,\"総重量\",77"),
                           QString(), QStringLiteral("\"太さ\",") + names + QStringLiteral(",\"合計\"")};
    QStringList deformed = head;
    const char* const labels[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"};
    for (int r = 0; r < 12; ++r)
        deformed << QStringLiteral("\"%1\",").arg(QString::fromLatin1(labels[r]))
                        + numbers(12, r == 0 ? std::map<int, int64_t>{{0, 50}, {11, 50}}
                                      : r == 1 ? std::map<int, int64_t>{{2, 20}, {11, 20}}
                                               : std::map<int, int64_t>{});
    // The total line also counts sizes that have no row in this table: the 7 in column 1 is the U6
    // weight.
    deformed << QStringLiteral("\"合計\",") + numbers(12, {{0, 50}, {1, 7}, {2, 20}, {11, 77}});
    EXPECT_EQ(written(memberTallyCsvLines(project, *k, members, std::nullopt)), expected(deformed));

    // Steel class 2 alone turns the first six rows into the U sizes; the tally itself is
    // unchanged.
    k->filter.steelClasses = {2};
    QStringList urubon = head;
    const char* const uLabels[] = {"U 6", "U 7", "U 9", "U11", "U12", "U16"};
    for (int r = 0; r < 12; ++r) {
        const QString label = r < 6 ? QString::fromLatin1(uLabels[r]) : QStringLiteral("   ");
        // Rows 6..11 keep D29..D51, which hold nothing here.
        urubon << QStringLiteral("\"%1\",").arg(label)
                      + numbers(12, r == 0 ? std::map<int, int64_t>{{1, 7}, {11, 7}} : std::map<int, int64_t>{});
    }
    // The same totals as before, though D10's 50 and D13's 20 have now lost their rows to the U
    // sizes.
    urubon << QStringLiteral("\"合計\",") + numbers(12, {{0, 50}, {1, 7}, {2, 20}, {11, 77}});
    EXPECT_EQ(written(memberTallyCsvLines(project, *k, members, std::nullopt)), expected(urubon));
}

TEST_F(TallyCsvTest, RegisteredNamesLayout)
{
    // `a` keeps hasNumber unset and is expected as #NULL#, so a number counts only when the flag
    // is set with it.
    shared::registered::RegisteredName a, b;
    a.name = QStringLiteral("柱");
    a.standardTotal = Currency::fromLong(120);
    a.fittedTotal = Currency::fromLong(118);
    b.number = 3;
    b.hasNumber = true;
    b.name = QStringLiteral("梁 \"大\"");
    b.standardTotal = Currency::fromLong(1234);
    // Weights keep their fraction in this layout: 1200.5 is written as it is, where the list tally
    // writes whole kilograms.
    b.fittedTotal = Currency::fromVariant(QStringLiteral("1200.5"));
    const QStringList want{QStringLiteral("\"No\",\"登録名\",\"定尺重量\",\"取付重量\""),
                           QStringLiteral("#NULL#,\"柱\",120,118"), QStringLiteral("3,\"梁 \"\"大\"\"\",1234,1200.5"),
                           QString(), QStringLiteral("\"メモ1\",,\"x\""), QStringLiteral("\"メモ2\",,\"\""),
                           QStringLiteral("\"メモ3\",,\"\"")};
    EXPECT_EQ(registeredNamesCsvLines({a, b}, std::array<QString, 3>{QStringLiteral("x"), QString(), QString()}), want);
    // With no names and no memos there are no lines at all, not even the column headings.
    EXPECT_TRUE(registeredNamesCsvLines({}, std::nullopt).isEmpty());
}

TEST_F(TallyCsvTest, FailuresLeaveNoFile)
{
    // A text CP932 cannot hold is named; nothing is written.
    project.projectName = QStringLiteral("北町🏗");
    const auto bad = writeCsvFile(path(), listTallyCsvLines(project, r, false, std::nullopt));
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->contains(QStringLiteral("北町🏗")));
    EXPECT_TRUE(bad->contains(QStringLiteral("「🏗」")));
    EXPECT_FALSE(QFile::exists(path()));
    // A missing folder is named with the path.
    const QString missing = DataRoot::resolve(QStringLiteral("\\QMV\\NOWHERE\\list.csv"));
    // The text itself can be written in CP932, so the folder, which SetUp does not make, is the
    // only cause of failure.
    const auto failed = writeCsvFile(missing, {QStringLiteral("\"a\"")});
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace qmv::dorvan::test
