// The hand-off file, the selection name rules and the clock texts.

#include "platform/core/IniFile.h"
#include "shared/HandOff.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"
#include "zoriri/engine/ClockText.h"

namespace qmv::zoriri {
namespace {

namespace handoff = shared::handoff;

// Writes hand-off values through the handoff functions and reads them back, in one test through
// the plain Ini call so that section and key names are pinned along with the values. These tests
// run on the RootTest fixture because they touch ini files; the selection name and clock tests
// depend on their arguments alone and use none. A selected name is judged by isUsableSentakuDBMei
// and turned into a path by projectDatabasePath, and the two answer differently for an empty name.
class HandOffTest : public qmv::test::RootTest {};

TEST_F(HandOffTest, KeysAreWrittenIntoTheirSections)
{
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, QStringLiteral("j"));
    handoff::writeKirisunRange(2, 3, 4, 20);
    const QString file = QString::fromLatin1(schema::kZivarirIni);
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("重量集計"), {}, file), QStringLiteral("j"));
    // Keys and values pair by index: the range call sets the flag to 1, then start page 2, row 3,
    // end page 4, row 20.
    const QStringList keys{"一括フラグ", "開始ページ", "開始行", "終了ページ", "終了行"};
    const QStringList values{"1", "2", "3", "4", "20"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("切り寸集計"), keys[i], {}, file), values[i]);
    // Choosing everything is told by the flag alone going back to 0, so a reader has to look at
    // the flag before the range.
    handoff::writeKirisunAll();
    EXPECT_EQ(Ini::GetPrivateProfileString(QStringLiteral("切り寸集計"), keys[0], {}, file), QStringLiteral("0"));
}

TEST_F(HandOffTest, MissingFileReadsEmptyAndTheShortBufferCuts)
{
    EXPECT_EQ(handoff::readZivarir(handoff::kPrgNo), QString());
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, QStringLiteral("jjjjjjjjjjjj"));
    // The size counts the closing null as the Windows call does: a buffer of 10 leaves room for 9
    // of the 12 letters.
    EXPECT_EQ(handoff::readZivarir(handoff::kJyuuryoSyuukei, 10), QStringLiteral("jjjjjjjjj"));
}

TEST_F(HandOffTest, ZavuvIsMadeOnlyWhenMissing)
{
    handoff::ensureZavuvIni();
    EXPECT_EQ(handoff::readSentakuDBMei(), QStringLiteral("GENBA001.MDB"));
    handoff::writeSentakuDBMei(QStringLiteral("GENBA007.mdb"));
    // The second call finds the file already there and must leave the chosen GENBA007.mdb in it;
    // rewriting the default would lose the user's selection.
    handoff::ensureZavuvIni();
    EXPECT_EQ(handoff::readSentakuDBMei(), QStringLiteral("GENBA007.mdb"));
}

TEST(SelectionName, OnlyProjectDatabaseNamesAreUsed)
{
    // Empty matches no project and is let through; blanks at both ends are
    // dropped by the one trimming rule every menu uses.
    for (const char* ok : {"GENBA001.MDB", "genba007.mdb", "Genba500.Mdb", " GENBA012.MDB ", "GENBA000.mdb", "", "  "})
        EXPECT_TRUE(handoff::isUsableSentakuDBMei(QString::fromLatin1(ok))) << ok;
    // Plain files of the data folder that are no project database are
    // refused like any path.
    for (const char* bad : {"TORVEL.MDB", "kyaku.mdb", "genbaORG.mdb", "Hiroi001.mdb", "genba7.mdb", "GENBA0001.MDB",
                            "GENBA001.MDB.tmp", "GENBA001", "..\\GENBA001.MDB", "C:\\QMV\\DATA\\GENBA001.MDB",
                            "a/GENBA001.MDB", "..", "x:y"})
        EXPECT_FALSE(handoff::isUsableSentakuDBMei(QString::fromLatin1(bad))) << bad;
}

TEST(SelectionName, OnePathForEveryMenu)
{
    // Blanks and tabs at the ends go, but the letter case of the name is kept in the path.
    EXPECT_EQ(handoff::projectDatabasePath(QStringLiteral(" genba012.MDB\t")), QStringLiteral("\\QMV\\DATA\\genba012.MDB"));
    EXPECT_EQ(handoff::projectDatabasePath(QStringLiteral("GENBA001.MDB")), QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // The empty name passes the name check yet has no path, so a caller must expect an empty
    // result.
    for (const char* bad : {"", "TORVEL.MDB", "kyaku.mdb", "..\\GENBA001.MDB"})
        EXPECT_EQ(handoff::projectDatabasePath(QString::fromLatin1(bad)), QString()) << bad;
}

TEST(ClockText, DatesAndTimes)
{
    EXPECT_EQ(clock::westernDate(QDate(2024, 1, 5)), QStringLiteral("2024年1月5日(金)"));
    EXPECT_EQ(clock::eraDate(QDate(2024, 1, 5)), QStringLiteral("令6年1月5日(金)"));
    // 30 April 2019 is the last day of Heisei, so the year is still 平31; the 2024 date above
    // counts from 2019 as year 1 and gives 令6.
    EXPECT_EQ(clock::eraDate(QDate(2019, 4, 30)), QStringLiteral("平31年4月30日(火)"));
    // Noon and midnight both read 12, with PM and AM; hours are not padded, while minutes and
    // seconds keep two digits.
    struct Case {
        QTime t;
        const char* text;
    } cases[] = {{QTime(15, 7, 9), "PM  3:07:09"}, {QTime(9, 5, 3), "AM  9:05:03"}, {QTime(12, 0, 1), "PM  12:00:01"},
                 {QTime(0, 30, 0), "AM  12:30:00"}, {QTime(23, 59, 59), "PM  11:59:59"}};
    for (const Case& c : cases)
        EXPECT_EQ(clock::time12(c.t), QString::fromLatin1(c.text));
}

} // namespace
} // namespace qmv::zoriri
