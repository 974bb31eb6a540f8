/*
 * Follows the limits of the standard bar lengths from the project's take-off database to the
 * numbers the programs use. The selected project name in the INI file gives the take-off database,
 * whose limits are read into the session as text, written to the INI section zev and read back
 * from there as integers. Each step leaves its result in the session or the INI file for the next,
 * so the order of the calls matters. Two lookups stand apart from this path: the fixed standard
 * length for a cut length, and the pieces per bar.
 */
#include "shared/TeijyakuLimits.h"

#include "SharedFixture.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "shared/schema/Schema.h"
#include "support/IniTesting.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

// The message written out, so a changed text shows here.
const QString kFallbackText = QStringLiteral(
    "定尺の最小値・最大値を読み込めませんでした。\r\n初期値（最小 3500、最大 D10・D13 7500、D16～D51 8500）を使います。");

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
const QString kTemplate = QStringLiteral("\\QMV\\DATA\\Hiroikhn.mdb");

// Takes the name from the schema by position, since the limits are addressed by field number. A
// position past the last column makes at() throw.
QString fieldName(int k)
{
    return schema::table(QStringLiteral("鉄筋基本値")).columns.at(static_cast<size_t>(k)).name;
}

// A take-off database whose limits are min 3000 + 10 i and max 9000 + 10 i.
void makeTakeOff(const QString& path, bool withRow = true, int nullField = -1)
{
    auto db = test::makeDb(path, schema::hiroiTables());
    if (!withRow)
        return;
    QVariantMap row;
    // Every field first gets a text that is no number, such as x17, so a limit read from a wrong
    // position cannot pass for a right one.
    for (int k = 0; k < 51; ++k)
        row[fieldName(k)] = QStringLiteral("x%1").arg(k);
    for (int i = 0; i < 12; ++i) {
        // Each diameter takes three fields, with the minimum first and the maximum second: i = 11
        // (D51) uses fields 48 and 49. The third one keeps its x text.
        row[fieldName(15 + 3 * i)] = QString::number(3000 + 10 * i);
        row[fieldName(16 + 3 * i)] = QString::number(9000 + 10 * i);
    }
    // Comes after the filling so that it can blank a limit; -1 blanks nothing.
    if (nullField >= 0)
        row[fieldName(nullField)] = QVariant();
    test::insertRow(*db, QStringLiteral("鉄筋基本値"), row);
}

class Limits : public test::SharedTest {};

TEST_F(Limits, TakeOffNameFollowsTheProjectDatabase)
{
    // No template is set up in this test, yet the call is expected to succeed and to set the name.
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA001.MDB", kZavuv);
    EXPECT_TRUE(Copy_KihonchiDB(s));
    EXPECT_EQ(s.HiroiDBMei, "Hiroi001.mdb");
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", " genba012.mdb ", kZavuv);
    EXPECT_TRUE(Copy_KihonchiDB(s));
    EXPECT_EQ(s.HiroiDBMei, "Hiroi012.mdb");
}

TEST_F(Limits, OnlyAProjectDatabaseNameGetsATakeOffCopy)
{
    makeTakeOff(kTemplate);
    // The template is to be copied as a file, so the databases are closed first.
    DatabaseRegistry::closeAll();
    // Plain files of the data folder all the same, but no project database.
    for (const char* name : {"", "TORVEL.MDB", "kyaku.mdb", "passwd", "GENBA12.MDB", "GENBA0123.MDB", "GENBAabc.mdb",
                             "xGENBA001.MDB", "GENBA001.MDB.bak"}) {
        SCOPED_TRACE(name);
        Ini::WritePrivateProfileString("データ", "選択ＤＢ名", QString::fromUtf8(name), kZavuv);
        EXPECT_FALSE(Copy_KihonchiDB(s));
        EXPECT_EQ(s.HiroiDBMei, QString());
    }
    // The template is there to be copied, so finding it alone shows that none of the names led to
    // a copy.
    EXPECT_EQ(DataRoot::glob("\\QMV\\DATA\\", "Hiroi*"), QStringList{"Hiroikhn.mdb"});
}

TEST_F(Limits, TemplateIsCopiedOnlyOverAMissingOrEmptyFile)
{
    makeTakeOff(kTemplate);
    DatabaseRegistry::closeAll();
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA007.MDB", kZavuv);

    ASSERT_TRUE(Copy_KihonchiDB(s));
    EXPECT_TRUE(DataRoot::isFile("\\QMV\\DATA\\Hiroi007.mdb"));
    EXPECT_EQ(DataRoot::fileSize("\\QMV\\DATA\\Hiroi007.mdb"), DataRoot::fileSize(kTemplate));

    // An empty file counts as missing and is filled from the template.
    env.writeFile("\\QMV\\DATA\\Hiroi007.mdb", QByteArray());
    ASSERT_TRUE(Copy_KihonchiDB(s));
    EXPECT_GT(DataRoot::fileSize("\\QMV\\DATA\\Hiroi007.mdb"), 0);

    // These bytes are no database, and they still have to survive: a file with content is left as
    // it is.
    env.writeFile("\\QMV\\DATA\\Hiroi007.mdb", QByteArray("project data"));
    ASSERT_TRUE(Copy_KihonchiDB(s));
    EXPECT_EQ(env.readFile("\\QMV\\DATA\\Hiroi007.mdb"), QByteArray("project data"));
}

TEST_F(Limits, NameThatWouldLeaveTheDataFolderIsNotCopied)
{
    // With the template in place, the refusal can only come from the name.
    makeTakeOff(kTemplate);
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA\\..x", kZavuv);
    EXPECT_FALSE(Copy_KihonchiDB(s));
}

TEST_F(Limits, ReadsTheLimitsByFieldPosition)
{
    makeTakeOff("\\QMV\\DATA\\Hiroi001.mdb");
    s.HiroiDBMei = "Hiroi001.mdb";
    ScriptedMessages msgs;
    DoKihonchiRead(s);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(s.KihonTeiMin[0], "3000");
    EXPECT_EQ(s.KihonTeiMax[0], "9000");
    // Index 11 gives 3000 + 10 × 11 = 3110, from field 48.
    EXPECT_EQ(s.KihonTeiMin[11], "3110");
    EXPECT_EQ(s.KihonTeiMax[11], "9110");
}

TEST_F(Limits, EmptyTableGivesTheDefaults)
{
    // A table without a row is no failure: the defaults apply and the user hears nothing.
    makeTakeOff("\\QMV\\DATA\\Hiroi001.mdb", false);
    s.HiroiDBMei = "Hiroi001.mdb";
    ScriptedMessages msgs;
    DoKihonchiRead(s);
    EXPECT_TRUE(msgs.shown().isEmpty());
    // The limits go through the INI file and back, because IniTeiMin and IniTeiMax are filled from
    // there.
    Write_KakouchoIni(s);
    Read_KakouchoIni(s);
    EXPECT_EQ(s.IniTeiMin[0], 3500);
    EXPECT_EQ(s.IniTeiMax[0], 7500);
    EXPECT_EQ(s.IniTeiMax[1], 7500);
    EXPECT_EQ(s.IniTeiMax[2], 8500);
    EXPECT_EQ(s.IniTeiMax[11], 8500);
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "D13最大値", "", kZavuv), "7500");
}

TEST_F(Limits, UnreadableLimitsFallBackWithOneMessage)
{
    // A limit without a value: that limit takes its default, the rest stay.
    makeTakeOff("\\QMV\\DATA\\Hiroi001.mdb", true, 16 + 3 * 4);
    s.HiroiDBMei = "Hiroi001.mdb";
    {
        ScriptedMessages msgs;
        msgs.answer(Mb::OK, kFallbackText);
        DoKihonchiRead(s);
        EXPECT_EQ(msgs.shown().size(), 1);
        EXPECT_TRUE(msgs.unexpected().isEmpty());
    }
    // Field 28 is the maximum at index 4. Its own minimum and the maximum before it keep the
    // values from the database.
    EXPECT_EQ(s.KihonTeiMax[4], "8500");
    EXPECT_EQ(s.KihonTeiMin[4], "3040");
    EXPECT_EQ(s.KihonTeiMax[3], "9030");

    // No take-off database and no template at all.
    Session next;
    // A second session stands for a new run. It gets its message although the first session has
    // already had one, so the note that the user was told belongs to the session and not to the
    // process.
    next.HiroiDBMei = "Hiroi002.mdb";
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, kFallbackText);
    DoKihonchiRead(next);
    DoSyokiKihonchiRead(next);
    EXPECT_EQ(msgs.shown().size(), 1);  // once per run, not once per read
    EXPECT_EQ(next.KihonTeiMin[0], "3500");
    EXPECT_EQ(next.KihonTeiMax[0], "7500");
    EXPECT_EQ(next.SyokiTeiMax[5], "8500");
    // Reading must not leave a new file behind for a database that was missing.
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\Hiroi002.mdb"));
}

TEST_F(Limits, FallbackIsToldOncePerRun)
{
    // Every return to a menu reads the limits again; with the take-off
    // databases missing each read falls back, but the user hears it once.
    s.HiroiDBMei = "Hiroi001.mdb";
    {
        ScriptedMessages msgs;
        // The beginning of the message is enough for the script to recognise it.
        msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値を読み込めませんでした。"));
        for (int trip = 0; trip < 5; ++trip) {
            DoKihonchiRead(s);
            Write_KakouchoIni(s);
        }
        EXPECT_EQ(msgs.shown().size(), 1);
        EXPECT_TRUE(msgs.unexpected().isEmpty());
    }
    EXPECT_EQ(s.KihonTeiMax[0], "7500");
    // A program started afresh says it again.
    Session nextRun;
    nextRun.HiroiDBMei = "Hiroi001.mdb";
    ScriptedMessages msgs;
    msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値を読み込めませんでした。"));
    DoKihonchiRead(nextRun);
    EXPECT_EQ(msgs.shown().size(), 1);
}

TEST_F(Limits, LimitsAreWrittenInOneWriteAndOnlyWhenTheyChange)
{
    makeTakeOff("\\QMV\\DATA\\Hiroi001.mdb");
    s.HiroiDBMei = "Hiroi001.mdb";
    // Written as raw bytes with another section in front, which the writes to zev must leave
    // alone.
    env.writeFile(kZavuv, vb::ToCp932(QStringLiteral("[データ]\r\n選択ＤＢ名=GENBA001.MDB\r\n")));
    Ini::WritePrivateProfileString("zev", "D10最小値", "3000", kZavuv);  // one key already right
    DoKihonchiRead(s);

    // The counter is not reset for the test, so only differences from this value mean anything.
    const quint64 before = Ini::filesWritten();
    Write_KakouchoIni(s);
    EXPECT_EQ(Ini::filesWritten() - before, 1u);
    // Twelve diameters with a minimum and a maximum each.
    EXPECT_EQ(qmv::test::iniKeys("zev", kZavuv).size(), 24);
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "D51最大値", "", kZavuv), "9110");

    // The same limits again: the file is not touched at all.
    const QByteArray bytes = env.readFile(kZavuv);
    const QDateTime mtime = QFileInfo(env.native(kZavuv)).lastModified();
    Write_KakouchoIni(s);
    EXPECT_EQ(Ini::filesWritten() - before, 1u);
    EXPECT_EQ(env.readFile(kZavuv), bytes);
    EXPECT_EQ(QFileInfo(env.native(kZavuv)).lastModified(), mtime);

    // One limit changed: one write, that key only.
    s.KihonTeiMax[3] = "12000";
    Write_KakouchoIni(s);
    EXPECT_EQ(Ini::filesWritten() - before, 2u);
    // Built from the old bytes with one value exchanged, so a reordered key or a changed line end
    // elsewhere would fail as well.
    QByteArray expected = bytes;
    expected.replace(vb::ToCp932("D19最大値=9030"), vb::ToCp932("D19最大値=12000"));
    EXPECT_EQ(env.readFile(kZavuv), expected);
}

TEST_F(Limits, IniKeysReadAsLeadingNumbers)
{
    Read_KakouchoIni(s);  // no file: the defaults
    EXPECT_EQ(s.IniTeiMin[5], 3500);
    // A missing key gives a maximum of 12000 for any size tested here, unlike the 7500 and 8500
    // used when the take-off database cannot be read.
    EXPECT_EQ(s.IniTeiMax[5], 12000);
    EXPECT_EQ(s.IchiMarume, 2);

    // A key that is present but empty reads as 0 and does not take the default.
    Ini::WritePrivateProfileString("zev", "D10最小値", "", kZavuv);
    Ini::WritePrivateProfileString("zev", "D10最大値", "3500mm", kZavuv);
    Ini::WritePrivateProfileString("zev", "D13最大値", "2500.5", kZavuv);
    // Too large for a 32-bit integer, so the default of 12000 is expected.
    Ini::WritePrivateProfileString("zev", "D16最大値", "99999999999", kZavuv);
    Ini::WritePrivateProfileString("zev", "１の位まるめ", "1", kZavuv);
    Read_KakouchoIni(s);
    EXPECT_EQ(s.IniTeiMin[0], 0);
    EXPECT_EQ(s.IniTeiMax[0], 3500);
    EXPECT_EQ(s.IniTeiMax[1], 2500);  // halves to even
    EXPECT_EQ(s.IniTeiMax[2], 12000);
    EXPECT_EQ(s.IchiMarume, 1);
}

TEST_F(Limits, FixedStandardLengthLookup)
{
    EXPECT_EQ(Get_KoteiTeijyaku(s, 2000, 13), 0);  // not open

    s.dbTeijyaku = test::makeDb("\\QMV\\DATA\\MTTeijyaku.mdb", {});
    EXPECT_EQ(Get_KoteiTeijyaku(s, 2000, 13), 0);  // no table

    // The same path is opened again, this time with its table added.
    s.dbTeijyaku = test::makeDb("\\QMV\\DATA\\MTTeijyaku.mdb", schema::teijyakuTables());
    // An end of 0 marks a row for one exact length, and a diameter of 0 a row for all diameters.
    auto add = [&](int futosa, int zai, int from, int to, const QVariant& tei) {
        test::insertRow(*s.dbTeijyaku, "固定定尺テーブル",
                        {{"太さ", futosa}, {"材質", zai}, {"開始切り寸", from}, {"終了切り寸", to}, {"定尺", tei}});
    };
    add(0, 1, 1000, 3000, 5000);      // range, every diameter
    add(13, 1, 1500, 2500, 6000);     // range of D13
    add(13, 1, 2000, 0, 7000);        // exact of D13
    add(0, 1, 4000, 0, 8000);         // exact, every diameter
    add(13, 2, 1500, 0, 9000);        // other material: never
    add(16, 1, 1234, 0, QVariant());  // no standard length
    add(19, 1, 5000, 6000, 10000);

    // Three rows fit 2000 at D13: 5000 for all diameters, 6000 by range and 7000 by exact length.
    // The exact one wins.
    EXPECT_EQ(Get_KoteiTeijyaku(s, 2000, 13), 7000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 1500, 13), 6000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 2500, 13), 6000);
    // Past the D13 range that ends at 2500, the range for all diameters takes over.
    EXPECT_EQ(Get_KoteiTeijyaku(s, 2600, 13), 5000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 4000, 13), 8000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 4000, 19), 8000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 5000, 19), 10000);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 6000, 19), 10000);
    // The exact row for D16 has no length and ends the search, although the general range from
    // 1000 to 3000 would give 5000. The answer -1 means no fixed length, as distinct from the 0
    // for a missing database or table.
    EXPECT_EQ(Get_KoteiTeijyaku(s, 1234, 16), -1);
    EXPECT_EQ(Get_KoteiTeijyaku(s, 9999, 13), -1);
}

TEST(HonTei, PiecesPerStandardBar)
{
    // Whole pieces only: 12000 / 2950 is about 4.07 and gives 4. A piece longer than the bar gives
    // 0, and so do zero and negative lengths, for which no division makes sense.
    EXPECT_EQ(Get_HonTei(2950, 12000), "4");
    EXPECT_EQ(Get_HonTei(3000, 12000), "4");
    EXPECT_EQ(Get_HonTei(13000, 12000), "0");
    EXPECT_EQ(Get_HonTei(0, 12000), "0");
    EXPECT_EQ(Get_HonTei(-5, 12000), "0");
}

} // namespace
