// Dador's passes over the project and side databases: grades and makers per
// diameter, the tag marks, the steel-class fixes at start, the repair, and
// the master upgrade's restarts.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/engine/Repair.h"
#include "dador/engine/SiteShapes.h"
#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagRows.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <tuple>

namespace qmv::dador::test {
namespace {

// Checks what the start, and each return to the start form, does to the project database and the
// master beside it. Some tests call a single pass directly, with the session fields it reads set
// by hand; others go through start() and look at the rows afterwards. Lines are written with known
// values first, so that a changed, a kept and a refilled value can be told apart. Databases are
// opened through the registry by path, so handles must be released where the next step needs a
// fresh file. Steps that end the program are checked for ending once and for leaving the repaired
// state behind.
const QString kStart = QStringLiteral("SUBMENU");
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

class SiteDatabaseTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
    // Asks the registry each time instead of keeping a handle, so a test can go on after the
    // program has closed or replaced the database.
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    // Grade and maker start at 9, a value none of the tests sets as a grade or maker, so a 9 read
    // back means the pass left the line alone. The class goes in 予備2 and may be null.
    void addLine(int gyo, int size, const QVariant& class2, int shape = 1, const QString& name = QString())
    {
        genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 太さ, 予備2, 形状No, 名称, SD, メーカー) "
                                     "VALUES (?, ?, ?, ?, ?, 9, 9)"),
                      {gyo, size, class2, shape, name});
    }
    QVariantMap line(int gyo)
    {
        const auto rows = genba()->rows(QStringLiteral("SELECT * FROM 加工テーブル WHERE 行No = ?"), {gyo});
        // A missing row gives an empty map, whose values read as 0.
        return rows.empty() ? QVariantMap() : rows.front();
    }
};

TEST_F(SiteDatabaseTest, GradesAndMakersFollowTheDiameterAndClass)
{
    // The grade columns go by diameter: this project has grade 3 for 16 and grade 4 for 19, and
    // none for 13.
    setSlot(1, QStringLiteral("SD16"), 3);
    setSlot(1, QStringLiteral("SD19"), 4);
    struct Case {
        int gyo, size;
        QVariant class2;
        int sd, maker;
    };
    const Case cases[] = {
        {1, 16, QVariant(), 3, 0},           // deformed 16 with an empty class
        {2, 16, 1, 3, 0},                    // deformed 16
        {3, 16, 2, 0, 0},                    // U bar 16
        {4, 19, 1, 4, 0},
        {5, 13, 1, 0, 0},                    // no grade for 13 in this project
        {6, 9, 2, 0, 0},                     // U bar
        {7, 8, 1, 9, 9},                     // no rule for this size
    };
    for (const Case& c : cases)
        addLine(c.gyo, c.size, c.class2);
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    shared::ListPass pass(*genba());
    fillGradesAndMakers(pass.writes(), *torvel, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gyo);
        const QVariantMap l = line(c.gyo);
        EXPECT_EQ(l.value(QStringLiteral("SD")).toInt(), c.sd);
        EXPECT_EQ(l.value(QStringLiteral("メーカー")).toInt(), c.maker);
    }
}

TEST_F(SiteDatabaseTest, StartFixesScrewAndSlitClasses)
{
    addLine(1, 19, 1, 139);
    addLine(2, 19, 1, 175);
    // The slit class comes from the name, not from the shape: the half-width kana and the trailing
    // full-width blank must still be recognised.
    addLine(3, 13, 1, 1, QStringLiteral("縦ｽﾘｯﾄ筋　"));
    // Null in 圧接 has to become 0.
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 圧接 = NULL"));
    // prepareSiteDatabase takes the project database from the session, which start() would
    // otherwise have filled.
    app.shared.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    prepareSiteDatabase(app);
    EXPECT_EQ(line(1).value(QStringLiteral("予備2")).toInt(), 4);
    // 175 is no screw shape.
    EXPECT_EQ(line(2).value(QStringLiteral("予備2")).toInt(), 1);
    EXPECT_EQ(line(3).value(QStringLiteral("予備2")).toInt(), 5);
    EXPECT_EQ(line(1).value(QStringLiteral("圧接")).toInt(), 0);
}

TEST_F(SiteDatabaseTest, StartMakesTheTagTablesAndMissingMaterialSymbols)
{
    genba()->exec(QStringLiteral("DROP TABLE エフテーブル"));
    genba()->exec(QStringLiteral("DROP TABLE エフ管理テーブル"));
    // One symbol is missing and one has been changed by the user: the first must come back as "U",
    // the second must stay "H".
    genba()->exec(QStringLiteral("DELETE FROM 材質記号テーブル WHERE 材質 = 2"));
    genba()->exec(QStringLiteral("UPDATE 材質記号テーブル SET 材質記号 = 'H' WHERE 材質 = 3"));
    app.shared.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    // The second run finds everything in place and must add nothing, so the count stays at five.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        prepareSiteDatabase(app);
        EXPECT_TRUE(genba()->tableExists(QStringLiteral("エフテーブル")));
        EXPECT_TRUE(genba()->tableExists(QStringLiteral("エフ管理テーブル")));
        const auto symbols = genba()->rows(QStringLiteral("SELECT 材質, 材質記号 FROM 材質記号テーブル ORDER BY 材質"));
        ASSERT_EQ(symbols.size(), 5u);
        // The rows are sorted by material, so index 1 is material 2 and index 2 is material 3.
        EXPECT_EQ(symbols[1].value(QStringLiteral("材質記号")).toString(), QStringLiteral("U"));
        EXPECT_EQ(symbols[2].value(QStringLiteral("材質記号")).toString(), QStringLiteral("H"));
    }
}

TEST_F(SiteDatabaseTest, TheShapeMasterDecidesTheScrewClassAtEachReturn)
{
    // The master marks shape 139 as a screw shape (its kind 4); a line marked
    // as a screw whose shape is none goes back to class 1.
    DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
        ->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 種類) VALUES (139, 1, 4)"));
    addLine(1, 19, 1, 139);
    // The opposite case: class 4 on a shape the master does not call a screw falls back to 1.
    addLine(2, 19, 4, 1);
    start();
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(line(1).value(QStringLiteral("予備2")).toInt(), 4);
    EXPECT_EQ(line(2).value(QStringLiteral("予備2")).toInt(), 1);
}

TEST_F(SiteDatabaseTest, TheStartMarksTheScrewShapesSoTheirLinesKeepClassFour)
{
    // An older master: the screw shapes carry no kind, the patterns have no
    // kind column at all. Take-off version 3 reads the kinds from the master,
    // version 4 from the project's copy of pattern 0.
    for (const int version : {3, 4}) {
        SCOPED_TRACE(version);
        {
            auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
            torvel->exec(QStringLiteral("DROP TABLE 拡張形状テーブル"));
            // Made without the kind and BVBS columns, and empty. The start has to add both columns
            // and the shape rows that are looked up below.
            torvel->exec(QStringLiteral("CREATE TABLE 拡張形状テーブル (形状パターン INTEGER, 形状コード INTEGER, "
                                        "内部コード INTEGER, 形状データ TEXT, 計算式 TEXT, 伸計算式 TEXT, まとめコード INTEGER, "
                                        "PRIMARY KEY (形状パターン, 形状コード, 内部コード))"));
            torvel->exec(QStringLiteral("DELETE FROM 拡張形状名テーブル"));
            torvel->exec(QStringLiteral("DELETE FROM 形状テーブル WHERE 形状コード > 100"));
            // Shape 139 has no kind and 176 a different one; both must end as 4. 175 has none
            // either and must stay that way, so the start may not simply fill each gap.
            for (const auto& [code, kind] : {std::pair{139, QVariant()}, std::pair{175, QVariant()},
                                             std::pair{176, QVariant(1)}, std::pair{177, QVariant(4)}})
                torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 種類) "
                                            "VALUES (?, 1, ' LINE  0,2000,8000,2000,0,', ?)"),
                             {code, kind});
            auto hiroi = DatabaseRegistry::open(QString::fromLatin1(schema::kHiroiTemplate));
            // The session's take-off version is read from this template, so it has to be written
            // before the start.
            hiroi->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS データーベースバージョン (バージョン INTEGER)"));
            hiroi->exec(QStringLiteral("DELETE FROM データーベースバージョン"));
            hiroi->exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES (?)"), {version});
        }
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLine(1, 19, 4, 139);
        addLine(2, 19, 4, 175);
        addLine(3, 19, 4, 176);
        // Without this the second round would count as already started, and the start-up work on
        // the master would not run again.
        app.startedUp = false;
        start();
        ASSERT_EQ(current(), kStart);
        EXPECT_EQ(app.shared.session.HiroikhnVer, version);
        EXPECT_EQ(line(1).value(QStringLiteral("予備2")).toInt(), 4);
        EXPECT_EQ(line(2).value(QStringLiteral("予備2")).toInt(), 1);   // 175 is no screw shape
        EXPECT_EQ(line(3).value(QStringLiteral("予備2")).toInt(), 4);
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        const auto kindOf = [&](const QString& table, int code) {
            // A shape can have several rows, one per inner code; the kind is taken from the first.
            return torvel->scalar(QStringLiteral("SELECT 種類 FROM %1 WHERE 形状コード = ? ORDER BY 内部コード LIMIT 1")
                                      .arg(table),
                                  {code});
        };
        for (const QString& table : {QStringLiteral("形状テーブル"), QStringLiteral("拡張形状テーブル")}) {
            EXPECT_EQ(kindOf(table, 139).toInt(), 4) << table.toStdString();
            EXPECT_EQ(kindOf(table, 176).toInt(), 4) << table.toStdString();
            EXPECT_TRUE(kindOf(table, 175).isNull()) << table.toStdString();
            EXPECT_TRUE(torvel->columnExists(table, QStringLiteral("BVBS式"))) << table.toStdString();
        }
        // The next round drops tables and starts anew, so neither the form nor an open database
        // may carry over.
        nav.unload(kStart);
        DatabaseRegistry::closeAll();
    }
}

TEST_F(SiteDatabaseTest, TheStartKeepsTheShopsNameOfGradeFive)
{
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        // The rows above grade 5 are removed to make the start refill the table, while the shop's
        // own name for grade 5 must survive that.
        torvel->exec(QStringLiteral("DELETE FROM T_SD WHERE SDコード > 5"));
        torvel->exec(QStringLiteral("UPDATE T_SD SET SD名 = ? WHERE SDコード = 5"), {QStringLiteral("SD685")});
    }
    start();
    ASSERT_EQ(current(), kStart);
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    EXPECT_EQ(torvel->scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = 5")).toString(), QStringLiteral("SD685"));
    EXPECT_EQ(torvel->scalar(QStringLiteral("SELECT COUNT(*) FROM T_SD")).toInt(), 11);
    // Nor may SD490 turn up under another code.
    EXPECT_EQ(torvel->scalar(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SD名 = 'SD490'")).toInt(), 0);
    // The session's list of names must agree with the table.
    EXPECT_EQ(app.shared.session.SDMei[5], QStringLiteral("SD685"));
}

TEST_F(SiteDatabaseTest, ActivationClearsOnlyTheMarksThatAreSet)
{
    addLine(1, 13, 1);
    addLine(2, 13, 1);
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = 1 WHERE 行No = 2"));
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = 0 WHERE 行No = 1"));
    shared::ListPass pass(*genba());
    // The result is the number of lines changed: one of the two is marked, so 1, and a second call
    // finds none and gives 0.
    EXPECT_EQ(shared::tags::clearTagMarks(pass.writes()), 1);
    EXPECT_EQ(line(2).value(QStringLiteral("エフ印刷マーク")).toInt(), 0);
    EXPECT_EQ(shared::tags::clearTagMarks(pass.writes()), 0);

    // Now both are marked, and the start form has to clear them without a direct call.
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = 1"));
    start();
    EXPECT_EQ(line(1).value(QStringLiteral("エフ印刷マーク")).toInt(), 0);
    EXPECT_EQ(line(2).value(QStringLiteral("エフ印刷マーク")).toInt(), 0);
}

TEST_F(SiteDatabaseTest, PelmoraAsksForTheEntryOnce)
{
    setZivarir(QStringLiteral("CALL PRG"), QStringLiteral("\\qmv\\pelmora\\Pelmora.exe"));
    start();
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    // The entry is replaced as the program reads it, so the same request is not met again at the
    // next start.
    EXPECT_EQ(zivarir(QStringLiteral("CALL PRG")), kCallPrgAfterPelmora);
}

TEST_F(SiteDatabaseTest, AnotherProgramsCallIsLeftAlone)
{
    setZivarir(QStringLiteral("CALL PRG"), kCallPrgSelf);
    start();
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(zivarir(QStringLiteral("CALL PRG")), kCallPrgSelf);
}

TEST_F(SiteDatabaseTest, TheSuccessorRunsForANewerProjectDatabase)
{
    // The successor has to count as installed, since the start is expected to run it.
    runner.setInstalled(kSuccessor);
    genba()->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS データーベースバージョン (バージョン REAL)"));
    genba()->exec(QStringLiteral("DELETE FROM データーベースバージョン"));
    genba()->exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES (?)"), {7});
    start();
    ASSERT_EQ(startsOf(kSuccessor).size(), 1);
    // The program waits for the successor and then ends itself, so the start form is not the
    // outcome here.
    EXPECT_EQ(startsOf(kSuccessor).front().mode, WaitMode::Wait);
    EXPECT_TRUE(app.shared.ending);
}

TEST_F(SiteDatabaseTest, RepairCompactsInPlaceAndNamesEachOutcome)
{
    // zorez.mdb is held by another program; sd.mdb does not exist.
    const QString zorez = env.native(QStringLiteral("\\qmv\\data\\zorez.mdb"));
    ASSERT_TRUE(QFileInfo::exists(zorez));
    ASSERT_FALSE(DataRoot::isFile(QStringLiteral("\\qmv\\data\\sd.mdb")));
    const QByteArray before = env.readFile(QStringLiteral("\\qmv\\data\\zorez.mdb"));
    {
        // An exclusive transaction on a separate connection stands in for the other program. The
        // query and the connection must be gone before removeDatabase is called below, which is
        // why they live in this block.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        other.setDatabaseName(zorez);
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        start();
        // The customer database is open when the repair begins. It has to be closed for the
        // compaction and opened again after it, and both ends are checked.
        ASSERT_TRUE(app.shared.session.dbKyaku);
        msgs.answer(Mb::Yes, QStringLiteral("データーベースを修復します。"));
        // The outcomes of all files come in one report, of which this is the part about the held
        // file; the parts about the missing and the repaired file are read from the same text
        // later.
        msgs.answer(Mb::OK, QStringLiteral("使用中のため修復できませんでした"));
        key(VbKey::F10, VbKey::CtrlMask);
        hold.exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_EQ(msgs.pending(), 0);
    const QString report = msgs.texts().last();
    EXPECT_TRUE(report.contains(QStringLiteral("sd.mdb　ファイルがありません"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("kyaku.mdb　修復しました"))) << report.toStdString();
    // The report may not open with the words for a completed repair, since one file was in use.
    EXPECT_FALSE(report.startsWith(QStringLiteral("修復完了")));
    // Nothing was made or left behind, and the held file is whole.
    EXPECT_FALSE(DataRoot::isFile(QStringLiteral("\\qmv\\data\\sd.mdb")));
    EXPECT_FALSE(DataRoot::isFile(QStringLiteral("\\qmv\\data\\Cowork.mdb")));
    // Byte for byte the same: a file that cannot be locked must not be touched.
    EXPECT_EQ(env.readFile(QStringLiteral("\\qmv\\data\\zorez.mdb")), before);
    // The customer database is open again.
    EXPECT_TRUE(app.shared.session.dbKyaku);
    EXPECT_EQ(current(), kStart);
}

TEST_F(SiteDatabaseTest, AMasterWithoutTheMakerTableEndsOnceAfterCreatingIt)
{
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        torvel->exec(QStringLiteral("DROP TABLE メーカー名テーブル"));
    }
    // The master has to be opened afresh by the start, so that it sees the missing table.
    DatabaseRegistry::closeAll();
    msgs.answer(Mb::OK, kMakerTableMessage);
    start();
    EXPECT_TRUE(app.shared.ending);
    EXPECT_EQ(msgs.pending(), 0);
    // With the table in place the next start has no reason to end again.
    EXPECT_TRUE(DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))->tableExists(QStringLiteral("メーカー名テーブル")));
}

TEST_F(SiteDatabaseTest, AFiveCharacterCodeIsWidenedOnceFromTakeOffVersionFour)
{
    genba()->exec(QStringLiteral("DROP TABLE 加工テーブル"));
    // The declared length is what matters: SQLite does not enforce it, but keeps it in the
    // column's type, where declaredTextSize finds it.
    genba()->exec(QStringLiteral("CREATE TABLE 加工テーブル (行No INTEGER PRIMARY KEY, 符号 TEXT(5), 太さ INTEGER, "
                                 "予備2 INTEGER, 形状No INTEGER, 名称 TEXT, 圧接 INTEGER, SD INTEGER, メーカー INTEGER)"));
    genba()->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 符号) VALUES (1, 'C1')"));
    app.shared.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    // Older take-off programs keep five characters.
    app.shared.session.HiroikhnVer = 3;
    EXPECT_FALSE(prepareSiteDatabase(app).ends);
    EXPECT_EQ(genba()->declaredTextSize(QStringLiteral("加工テーブル"), QStringLiteral("符号")), 5);
    // Version 4 widens and ends once; the next start goes on.
    app.shared.session.HiroikhnVer = 4;
    const SiteStep first = prepareSiteDatabase(app);
    EXPECT_TRUE(first.ends);
    EXPECT_EQ(first.message, kCodeWidenedMessage);
    EXPECT_EQ(genba()->declaredTextSize(QStringLiteral("加工テーブル"), QStringLiteral("符号")), 8);
    // Widening rebuilds the column, and the row already entered must come through it.
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT 符号 FROM 加工テーブル WHERE 行No = 1")).toString(), QStringLiteral("C1"));
    // The column now has eight characters, so the same call finds nothing to widen and the start
    // goes on.
    EXPECT_FALSE(prepareSiteDatabase(app).ends);
}

// From take-off version 4 on, every return to the start form takes the
// classes the shapes force from the project database's own shapes, also
// back from a form that let the project database go (the tag print).
TEST_F(SiteDatabaseTest, EachReturnTakesTheClassesOfTheProjectsOwnShapes)
{
    const QString templ = QString::fromLatin1(schema::kHiroiTemplate);
    {
        auto t = DatabaseRegistry::open(templ);
        t->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS データーベースバージョン (バージョン TEXT)"));
        t->exec(QStringLiteral("DELETE FROM データーベースバージョン"));
        // The version is written as text here and as a number in other tests; both must be
        // understood.
        t->exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES ('4')"));
    }
    DatabaseRegistry::release(templ);
    addLine(1, 13, 1, 5);
    start();
    ASSERT_EQ(current(), kStart);
    // Whether the start has made the table depends on the master, so it is created if needed and
    // then holds just the one shape below.
    if (!genba()->tableExists(QStringLiteral("形状テーブル")))
        genba()->createTable(schema::table(QStringLiteral("形状テーブル")));
    genba()->exec(QStringLiteral("DELETE FROM 形状テーブル"));
    // Written after the start, so the class can only change on the return. Kind 3 on shape 5 must
    // turn the line's class from 1 to 3.
    genba()->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 種類) VALUES (5, 0, 3)"));
    key(VbKey::F8);
    ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
    key(VbKey::Escape);
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(line(1).value(QStringLiteral("予備2")).toInt(), 3);
}

// The project's own shape table follows the master's pattern 0 from take-off
// version 4 on; older take-off programs only get the BVBS column.
class SiteShapeTableTest : public SiteDatabaseTest {
protected:
    std::shared_ptr<Database> torvel() { return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel)); }
    // The name row decides whether the master counts as having pattern 0: without it the pattern's
    // shape rows are still inserted here, yet the upgrade copies none of them. The row of pattern
    // 1 is there to show that other patterns stay out of the project.
    void seedMaster(bool withNameRow)
    {
        auto m = torvel();
        m->exec(QStringLiteral("DELETE FROM 拡張形状テーブル"));
        m->exec(QStringLiteral("DELETE FROM 拡張形状名テーブル"));
        if (withNameRow)
            m->exec(QStringLiteral("INSERT INTO 拡張形状名テーブル (形状パターン, 形状名) VALUES (0, 'std')"));
        for (const auto& [pattern, code, formula] :
             {std::tuple{0, 1, "A"}, std::tuple{0, 2, "A+B"}, std::tuple{1, 3, "user"}})
            m->exec(QStringLiteral("INSERT INTO 拡張形状テーブル (形状パターン, 形状コード, 内部コード, 形状データ, 計算式) "
                                   "VALUES (?, ?, 0, 'd', ?)"),
                    {pattern, code, QString::fromLatin1(formula)});
    }
    QStringList siteFormulas()
    {
        QStringList out;
        // Each entry is the formula and the pattern, such as "A+B/0", so a row from the wrong
        // pattern shows up as well as a wrong formula.
        for (const QVariantMap& r : genba()->rows(QStringLiteral("SELECT 計算式, 形状パターン FROM 形状テーブル ORDER BY 形状コード")))
            out << r.value(QStringLiteral("計算式")).toString() + QLatin1Char('/') + r.value(QStringLiteral("形状パターン")).toString();
        return out;
    }
};

TEST_F(SiteShapeTableTest, VersionFourCopiesPatternZeroOverWhatWasThere)
{
    seedMaster(true);
    genba()->exec(QStringLiteral("DROP TABLE IF EXISTS 形状テーブル"));
    // The result is the number of rows copied: shapes 1 and 2 of pattern 0, but not shape 3 of
    // pattern 1. The table does not exist yet and has to be made first.
    EXPECT_EQ(upgradeSiteShapeTable(*genba(), torvel().get(), 4), 2);
    EXPECT_EQ(siteFormulas(), (QStringList{QStringLiteral("A/0"), QStringLiteral("A+B/0")}));
    for (const char* c : {"形状データ", "計算式", "形状パターン", "伸計算式", "まとめコード", "種類", "BVBS式"})
        EXPECT_TRUE(genba()->columnExists(QStringLiteral("形状テーブル"), QString::fromUtf8(c))) << c;
    // A later start replaces, never adds to, the copy.
    torvel()->exec(QStringLiteral("DELETE FROM 拡張形状テーブル WHERE 形状コード = 2"));
    // With shape 2 gone from the master, one row is copied and the project's old shape 2
    // disappears too.
    EXPECT_EQ(upgradeSiteShapeTable(*genba(), torvel().get(), 4), 1);
    EXPECT_EQ(siteFormulas(), QStringList{QStringLiteral("A/0")});
}

TEST_F(SiteShapeTableTest, WithoutPatternZeroOrBelowVersionFourTheRowsStay)
{
    seedMaster(false);
    genba()->exec(QStringLiteral("DROP TABLE IF EXISTS 形状テーブル"));
    genba()->exec(QStringLiteral("CREATE TABLE 形状テーブル (形状コード INTEGER, 内部コード INTEGER, 計算式 TEXT)"));
    // A row with its own formula shows whether the table was refilled.
    genba()->exec(QStringLiteral("INSERT INTO 形状テーブル VALUES (9, 0, 'old')"));
    // Version 3: only the BVBS column joins.
    EXPECT_EQ(upgradeSiteShapeTable(*genba(), torvel().get(), 3), -1);
    EXPECT_TRUE(genba()->columnExists(QStringLiteral("形状テーブル"), QStringLiteral("BVBS式")));
    EXPECT_FALSE(genba()->columnExists(QStringLiteral("形状テーブル"), QStringLiteral("種類")));
    // Version 4 with a master that has no pattern 0: columns, no refill.
    EXPECT_EQ(upgradeSiteShapeTable(*genba(), torvel().get(), 4), -1);
    EXPECT_TRUE(genba()->columnExists(QStringLiteral("形状テーブル"), QStringLiteral("種類")));
    // The new columns were added around the row, which must keep its formula.
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT 計算式 FROM 形状テーブル")).toString(), QStringLiteral("old"));
    // Below version 4 a project without the table gets none.
    genba()->exec(QStringLiteral("DROP TABLE 形状テーブル"));
    EXPECT_EQ(upgradeSiteShapeTable(*genba(), torvel().get(), 3), -1);
    EXPECT_FALSE(genba()->tableExists(QStringLiteral("形状テーブル")));
}

TEST_F(SiteShapeTableTest, TheStartRefreshesTheProjectShapes)
{
    seedMaster(true);
    app.shared.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    app.shared.session.HiroikhnVer = 4;
    // The master is handed over through the session; together with the database name and the
    // version it must be set before the call.
    app.shared.session.dbTorvel = torvel();
    prepareSiteDatabase(app);
    EXPECT_EQ(siteFormulas(), (QStringList{QStringLiteral("A/0"), QStringLiteral("A+B/0")}));
}

} // namespace
} // namespace qmv::dador::test

namespace qmv::dador::test {
namespace {

TEST_F(SiteDatabaseTest, AMissingProjectDatabaseOfASlotInUseIsSaidBeforeAnEmptyOneIsMade)
{
    // The file can only be removed and missed once the registry holds no open connection to it.
    DatabaseRegistry::closeAll();
    ASSERT_TRUE(qmv::test::removeDataFile(kGenba));
    // The message names the slot, its short name and the file, and has to come before the new
    // database is made, so the user knows that the lines are gone.
    msgs.answer(Mb::OK, QStringLiteral("工事 001 北棟 の工事データベース GENBA001.MDB がありません。\r"
                                       "空の工事データベースを作ります。入力してあった行は入っていません。"));
    start();
    EXPECT_EQ(msgs.pending(), 0);
    // Any message without a queued answer would be listed here, so this one question-free notice
    // is all the user sees.
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // The template copy follows, and the start form with it.
    EXPECT_TRUE(DataRoot::isFile(kGenba));
    EXPECT_EQ(current(), kStart);
}

} // namespace
} // namespace qmv::dador::test
