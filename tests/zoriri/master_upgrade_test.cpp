// The master database upgrade on old layouts, before and after.

#include "platform/db/Database.h"
#include "support/TestEnv.h"
#include "zoriri/engine/MasterUpgrade.h"

#include <QDateTime>

namespace qmv::zoriri {
namespace {

// Runs upgradeMasterDatabase on a master built in the oldest layout and compares tables, columns
// and rows before and after. One call stands for one program start, and an old master needs two:
// the first makes the second member table and stops, the second does the rest. That is why many
// tests call the upgrade twice before their real subject begins. All tests share db and the input
// in, whose computer and user name decide who owns shape pattern 0. The last test, outside this
// fixture, covers files that are no master at all.
class MasterUpgradeTest : public qmv::test::RootTest {
protected:
    // A master database as the oldest installations have it: the project
    // register, the shape master and the grade list, nothing newer.
    void SetUp() override
    {
        db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"), true);
        buildOld();
        in.computerName = QStringLiteral("PC-1");
        in.userName = QStringLiteral("tanaka");
        in.jisyaMei = QStringLiteral("沙霧興業");
        in.now = QDateTime(QDate(2024, 1, 5), QTime(8, 0));
    }
    // Drops whatever tables exist before it creates the three old ones, so a test can call it
    // again to go back to the old layout in the same database.
    void buildOld()
    {
        for (const QString& t : db->tables())
            db->dropTable(t);
        db->exec(QStringLiteral("CREATE TABLE 工事テーブル (番号 INTEGER PRIMARY KEY, 工事名 TEXT, データパス TEXT, "
                                "取引先コード INTEGER)"));
        db->exec(QStringLiteral("CREATE TABLE 形状テーブル (形状コード INTEGER, 内部コード INTEGER, 形状データ TEXT, "
                                "計算式 TEXT)"));
        db->exec(QStringLiteral("CREATE TABLE T_SD (SDコード INTEGER, SD名 TEXT)"));
        // Makes shapes 101, 102 and 103, all with a formula. The pattern row counts of 3 in the
        // tests come from these.
        for (int i = 1; i <= 3; ++i)
            db->exec(QStringLiteral("INSERT INTO 形状テーブル VALUES (?, 1, ?, 'a+b')"), {100 + i, QStringLiteral("LINE 0,0,1,1")});
    }
    // Everything a finished upgrade leaves behind.
    void expectUpToDate()
    {
        const std::pair<const char*, const char*> columns[] = {
            {"拡張形状テーブル", "形状データ"}, {"拡張形状テーブル", "計算式"},   {"拡張形状テーブル", "伸計算式"},
            {"拡張形状テーブル", "まとめコード"}, {"形状テーブル", "伸計算式"},   {"形状テーブル", "まとめコード"},
            {"拡張形状名テーブル", "形状名"},   {"拡張形状名テーブル", "形状属性"}, {"工事テーブル", "工事名区切り文字数"},
            {"工事テーブル", "形状パターン"}};
        for (const auto& [table, column] : columns)
            EXPECT_TRUE(db->columnExists(QString::fromUtf8(table), QString::fromUtf8(column))) << table << "." << column;
        // The counts from here on are fixed, so the caller must have set up 500 projects and left
        // the three shapes of buildOld() as they are.
        EXPECT_EQ(patternRows(0), 3);
        // Counts over all patterns, not just pattern 0, so a second filled pattern would raise it
        // above 3. It also shows that the formula was copied along with the shape.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 拡張形状テーブル WHERE 計算式 = 'a+b'")), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 工事名区切り文字数 = 50")), 500);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 形状パターン = 0")), 500);
    }
    void addProjects(int n)
    {
        // One transaction round the loop spares a commit per row, which counts when 500 projects
        // are added for each interrupted step.
        Transaction tx(*db);
        // The data path carries the number padded to three digits: project 7 gets GENBA007.MDB.
        for (int i = 1; i <= n; ++i)
            db->exec(QStringLiteral("INSERT INTO 工事テーブル (番号, データパス) VALUES (?, ?)"),
                     {i, QStringLiteral("GENBA%1.MDB").arg(i, 3, 10, QLatin1Char('0'))});
        tx.commit();
    }
    void addGrades(const QList<int>& codes)
    {
        for (int c : codes)
            db->exec(QStringLiteral("INSERT INTO T_SD VALUES (?, ?)"), {c, QStringLiteral("SD%1").arg(c)});
    }
    // A NULL or missing value comes out as 0, because an invalid QVariant converts to 0.
    int count(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params).toInt(); }
    int patternRows(int p)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM 拡張形状テーブル WHERE 形状パターン = ?"), {p});
    }

    std::shared_ptr<Database> db;
    MasterUpgradeInput in;
};

TEST_F(MasterUpgradeTest, OldMasterTakesTwoStartsAndThenStaysAsItIs)
{
    // 500 projects fill the register, which is the condition for the split value 50 expected
    // below; a register with 3 leaves it NULL.
    addProjects(500);
    addGrades({1, 2, 3, 4, 5});

    // First start: only the second member table, then the program ends.
    MasterUpgradeResult first = upgradeMasterDatabase(*db, in);
    EXPECT_TRUE(first.memberTable2Created);
    EXPECT_EQ(first.createdTables, QStringList{QStringLiteral("部位名２テーブル")});
    // The shape pattern table must still be missing here, which shows that the first start stopped
    // after the member table.
    EXPECT_FALSE(db->tableExists(QStringLiteral("拡張形状テーブル")));

    // Second start: everything else, silently.
    MasterUpgradeResult second = upgradeMasterDatabase(*db, in);
    EXPECT_FALSE(second.memberTable2Created);
    // The comparison covers the order of creation as well as the names.
    EXPECT_EQ(second.createdTables, (QStringList{QStringLiteral("メーカー名テーブル"), QStringLiteral("拡張形状テーブル"),
                                                 QStringLiteral("拡張形状名テーブル")}));
    for (const char* c : {"コンピュータ名", "ユーザー名", "形状登録日時", "自社名", "Efu色右", "Efu色左", "職長番号",
                          "現場番号", "メーカーNo", "長い工事名", "転送先工事No", "工事名区切り文字数", "形状パターン"})
        EXPECT_TRUE(db->columnExists(QStringLiteral("工事テーブル"), QString::fromUtf8(c))) << c;
    EXPECT_TRUE(db->columnExists(QStringLiteral("形状テーブル"), QStringLiteral("まとめコード")));
    EXPECT_TRUE(db->columnExists(QStringLiteral("拡張形状テーブル"), QStringLiteral("伸計算式")));
    EXPECT_TRUE(second.pattern0Refreshed);
    EXPECT_EQ(patternRows(0), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 形状名 FROM 拡張形状名テーブル WHERE 形状パターン = 0")).toString(),
              QStringLiteral("平面ひろい・伏図用（固定レイアウト）"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT 自社名 FROM 拡張形状名テーブル WHERE 形状パターン = 0")).toString(),
              QStringLiteral("沙霧興業"));
    // The full register got the standard split; every project pattern 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 工事名区切り文字数 = 50")), 500);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 形状パターン = 0")), 500);
    // Five grades: the fifth keeps its name, 6 to 11 added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD")), 11);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = 5")).toString(), QStringLiteral("SD5"));
    // Grade 11 is added with a single blank as its name, so the row exists although it has no
    // readable name.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = 11")).toString(), QStringLiteral(" "));

    // Third start: nothing added, the owner's pattern refreshed in place.
    db->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード) VALUES (200, 1)"));
    MasterUpgradeResult third = upgradeMasterDatabase(*db, in);
    EXPECT_TRUE(third.createdTables.isEmpty());
    EXPECT_TRUE(third.addedColumns.isEmpty());
    EXPECT_EQ(third.sdRowsAdded, 0);
    // Shape 200 was added to the master after the second start, so a refresh gives 3 + 1 = 4 rows.
    // A pattern left alone would still have 3.
    EXPECT_EQ(patternRows(0), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD")), 11);
    // Still one name row: the refresh reuses the row of pattern 0 instead of adding another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 拡張形状名テーブル")), 1);
}

TEST_F(MasterUpgradeTest, StepInterruptedHalfWayIsDoneWholeAtTheNextStart)
{
    // A row names the column after which the step is cut off and, where the step adds two columns,
    // the one added before it.
    struct Case {
        const char* table;
        const char* interruptAfter;  // the column after which the step fails
        const char* partner;         // added before it in the same step ("" = none)
    } cases[] = {
        {"拡張形状テーブル", "計算式", "形状データ"},
        {"拡張形状テーブル", "まとめコード", "伸計算式"},
        {"形状テーブル", "まとめコード", "伸計算式"},
        {"拡張形状名テーブル", "形状属性", "形状名"},
        // The first values are filled in the same step as their column.
        {"工事テーブル", "工事名区切り文字数", ""},
        {"工事テーブル", "形状パターン", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interruptAfter);
        // The case before ended with a finished upgrade, so the old layout has to be built again
        // or no column would be left to add.
        buildOld();
        addProjects(500);
        addGrades({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        // The first start runs without the interruption, because the steps under test belong to
        // the second one.
        ASSERT_TRUE(upgradeMasterDatabase(*db, in).memberTable2Created);

        const QString table = QString::fromUtf8(c.table);
        const QString column = QString::fromUtf8(c.interruptAfter);
        MasterUpgradeInput killed = in;
        // Called once a column has been added, with its table and name. Throwing at this point
        // leaves the step half done, with its later work still to come.
        killed.afterColumnAdded = [&](const QString& t, const QString& col) {
            if (t == table && col == column)
                throw DbError("killed");
        };
        // The error does not reach the caller: the upgrade catches it, lists it in errors and
        // reports the layout as incomplete.
        const MasterUpgradeResult cut = upgradeMasterDatabase(*db, killed);
        EXPECT_FALSE(cut.layoutComplete);
        EXPECT_FALSE(cut.errors.isEmpty());
        // The step is undone whole: neither column is there.
        EXPECT_FALSE(db->columnExists(table, column));
        if (*c.partner) {
            EXPECT_FALSE(db->columnExists(table, QString::fromUtf8(c.partner)));
        }

        // The plain input has no interruption, so this start must add both columns of the step
        // again and finish without errors.
        const MasterUpgradeResult next = upgradeMasterDatabase(*db, in);
        EXPECT_TRUE(next.layoutComplete);
        EXPECT_TRUE(next.errors.isEmpty()) << next.errors.join(u'|').toStdString();
        expectUpToDate();
    }
}

TEST_F(MasterUpgradeTest, ColumnLeftMissingByAnEarlierRunIsAdded)
{
    // As a program killed between the two columns of one step left it before
    // each step ran in one transaction: the pattern copy needs 計算式.
    addProjects(500);
    // This start makes just the second member table. The pattern table does not exist yet, so the
    // test can create it by hand in its half-finished form.
    upgradeMasterDatabase(*db, in);
    db->exec(QStringLiteral("CREATE TABLE 拡張形状テーブル (形状パターン INTEGER, 形状コード INTEGER, 内部コード INTEGER, "
                            "形状データ TEXT, PRIMARY KEY (形状パターン, 形状コード, 内部コード))"));
    const MasterUpgradeResult r = upgradeMasterDatabase(*db, in);
    // The table already exists, so creating missing tables is not enough: the upgrade has to look
    // for the columns one by one. Entries have the form table.column.
    EXPECT_TRUE(r.addedColumns.contains(QStringLiteral("拡張形状テーブル.計算式")));
    EXPECT_TRUE(r.pattern0Refreshed);
    expectUpToDate();
}

TEST_F(MasterUpgradeTest, SplitStaysNullUnlessTheRegisterIsFull)
{
    addProjects(3);
    upgradeMasterDatabase(*db, in);
    upgradeMasterDatabase(*db, in);
    // With 3 projects the column is added but holds no value, in contrast to the full register of
    // 500, where it becomes 50.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 工事名区切り文字数 IS NULL")), 3);
}

TEST_F(MasterUpgradeTest, LayoutEditionRegistersPatternOneOnce)
{
    addProjects(2);
    // With this value the second start registers pattern 1 as well and sets the projects to
    // pattern 1 instead of 0.
    in.efuHouhou = 1;
    upgradeMasterDatabase(*db, in);
    MasterUpgradeResult r = upgradeMasterDatabase(*db, in);
    EXPECT_TRUE(r.pattern1Refreshed);
    EXPECT_EQ(patternRows(1), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 形状パターン = 1")), 2);
    // Later starts leave pattern 1's rows alone, even on the same computer.
    db->exec(QStringLiteral("DELETE FROM 形状テーブル"));
    r = upgradeMasterDatabase(*db, in);
    // The shape master was emptied just before. Pattern 1 keeps its 3 rows while pattern 0 drops
    // to none, which tells the two rules apart.
    EXPECT_FALSE(r.pattern1Refreshed);
    EXPECT_EQ(patternRows(1), 3);
    EXPECT_EQ(patternRows(0), 0);  // the owner's pattern 0 follows the empty master
}

TEST_F(MasterUpgradeTest, DadorsStartMarksTheScrewShapesInTheMasterAndItsPatterns)
{
    upgradeMasterDatabase(*db, in);
    upgradeMasterDatabase(*db, in);
    // Two starts without shapeKinds must not add the kind column; it appears once the flag is set
    // below.
    EXPECT_FALSE(db->columnExists(QStringLiteral("拡張形状テーブル"), QStringLiteral("種類")));
    // Eleven codes go into the master, and three of them, 144, 161 and 175, must stay unmarked.
    // They show that the marking goes by single codes and not by a range.
    for (int code : {138, 143, 144, 161, 162, 163, 166, 174, 175, 176, 177})
        db->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, 1, 'LINE 0,0,1,1')"), {code});
    // Pattern 2, the user's own, has 176 and 177 as shapes of its own kind.
    db->exec(QStringLiteral("INSERT INTO 拡張形状テーブル (形状パターン, 形状コード, 内部コード) VALUES (2, 139, 1), "
                            "(2, 176, 1), (2, 177, 1)"));
    in.shapeKinds = true;
    in.efuHouhou = 1;
    // The first round adds the column and registers pattern 1; the second checks that another
    // start leaves the same marks and raises no error.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const MasterUpgradeResult r = upgradeMasterDatabase(*db, in);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'|').toStdString();
        // The argument must already contain a WHERE clause, since the helper appends its own
        // condition with AND. That is why the master is passed with WHERE 1, which is true for
        // every row.
        const auto marked = [&](const QString& where) {
            QList<int> codes;
            for (const QVariantMap& row : db->rows(QStringLiteral("SELECT 形状コード FROM %1 AND 種類 = 4 ORDER BY 形状コード")
                                                       .arg(where)))
                codes << row.value(QStringLiteral("形状コード")).toInt();
            return codes;
        };
        const QList<int> screws{138, 143, 162, 163, 166, 174, 176, 177};
        EXPECT_EQ(marked(QStringLiteral("形状テーブル WHERE 1")), screws);
        EXPECT_EQ(marked(QStringLiteral("拡張形状テーブル WHERE 形状パターン = 0")), screws);
        EXPECT_EQ(marked(QStringLiteral("拡張形状テーブル WHERE 形状パターン = 1")), screws);
        // Shape 139 has no row in the master, so its mark in pattern 2 cannot have been copied
        // from there. 176 and 177 are marked in patterns 0 and 1 but not here.
        EXPECT_EQ(marked(QStringLiteral("拡張形状テーブル WHERE 形状パターン = 2")), QList<int>{139});
        for (const char* table : {"形状テーブル", "拡張形状テーブル"})
            EXPECT_TRUE(db->columnExists(QString::fromUtf8(table), QStringLiteral("BVBS式"))) << table;
    }
}

TEST_F(MasterUpgradeTest, PatternZeroBelongsToWhoRegisteredIt)
{
    upgradeMasterDatabase(*db, in);
    upgradeMasterDatabase(*db, in);
    ASSERT_EQ(patternRows(0), 3);
    // With shape 101 gone, a refresh would leave 2 rows, so the 3 found below prove that pattern 0
    // was not touched.
    db->exec(QStringLiteral("DELETE FROM 形状テーブル WHERE 形状コード = 101"));

    MasterUpgradeInput other = in;
    other.userName = QStringLiteral("suzuki");
    EXPECT_FALSE(upgradeMasterDatabase(*db, other).pattern0Refreshed);
    EXPECT_EQ(patternRows(0), 3);
    // Now the user matches and the computer does not. Together with the case before, this shows
    // that both names must agree.
    other.computerName = QStringLiteral("PC-2");
    other.userName = in.userName;
    EXPECT_FALSE(upgradeMasterDatabase(*db, other).pattern0Refreshed);

    // An emptied owner lets the next start take the pattern over.
    db->exec(QStringLiteral("UPDATE 拡張形状名テーブル SET コンピュータ名 = '' WHERE 形状パターン = 0"));
    EXPECT_TRUE(upgradeMasterDatabase(*db, other).pattern0Refreshed);
    // Shapes 102 and 103 remain. The new owner's computer name is stored too, so this computer can
    // refresh the pattern at later starts.
    EXPECT_EQ(patternRows(0), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT コンピュータ名 FROM 拡張形状名テーブル WHERE 形状パターン = 0")).toString(),
              QStringLiteral("PC-2"));
}

TEST_F(MasterUpgradeTest, FailedRefreshKeepsTheOldShapeRows)
{
    upgradeMasterDatabase(*db, in);
    upgradeMasterDatabase(*db, in);
    ASSERT_EQ(patternRows(0), 3);
    // A doubled shape row cannot be copied under the pattern's key.
    db->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード) VALUES (101, 1)"));
    MasterUpgradeResult r = upgradeMasterDatabase(*db, in);
    EXPECT_FALSE(r.pattern0Refreshed);
    EXPECT_FALSE(r.errors.isEmpty());
    // The old rows must survive although a refresh replaces them: removing the old ones and
    // copying the new ones has to succeed or fail as one.
    EXPECT_EQ(patternRows(0), 3);
}

TEST_F(MasterUpgradeTest, GradeRowsAreAddedOnlyWhereMissing)
{
    // codes are the grades before the upgrade, rowsAfter the number after it and name5 the name
    // grade 5 must then have. addGrades names grade 5 SD5, so SD490 can only come from the
    // upgrade. An empty table ends with 7 rows, codes 5 to 11, because 1 to 4 are not added.
    struct Case {
        QList<int> codes;
        int rowsAfter;
        QString name5;
    } cases[] = {
        {{}, 7, QStringLiteral("SD490")},
        {{1, 2, 3, 4}, 11, QStringLiteral("SD490")},
        // Five grades: the shop's own name of grade 5 stays.
        {{1, 2, 3, 4, 5}, 11, QStringLiteral("SD5")},
        // Five grades with a gap at 5: grade 6 keeps its name.
        {{1, 2, 3, 4, 6}, 11, QStringLiteral("SD490")},
        // Six to ten grades: every missing code of 5 to 11 is added.
        {{1, 2, 3, 4, 6, 7, 8}, 11, QStringLiteral("SD490")},
        {{1, 2, 3, 4, 5, 6, 7}, 11, QStringLiteral("SD5")},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, QStringLiteral("SD5")},
        {{1, 2, 3, 4, 5, 6}, 11, QStringLiteral("SD5")},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11, QStringLiteral("SD5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.size());
        db->exec(QStringLiteral("DELETE FROM T_SD"));
        addGrades(c.codes);
        // In the first case the master has no second member table yet, so this call stops early
        // and the next one has to do the rest.
        upgradeMasterDatabase(*db, in);
        upgradeMasterDatabase(*db, in);  // a second start changes nothing more
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD")), c.rowsAfter);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SDコード = 5")), 1);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT SD名 FROM T_SD WHERE SDコード = 5")).toString(), c.name5);
        // Guards the other grades: from codes 1, 2, 3, 4 and 6 the standard name must land on the
        // added grade 5, while grade 6 stays SD6.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SD名 = 'SD490'")),
                  c.name5 == QStringLiteral("SD490") ? 1 : 0);
        // Every code the start reads (1 to 10) that the upgrade adds is there.
        for (int code = 5; code <= 11; ++code)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_SD WHERE SDコード = ?"), {code}), 1) << code;
    }
}

} // namespace
} // namespace qmv::zoriri

namespace qmv::zoriri {
namespace {

// Files that are no master database: nothing is written into them.
TEST(MasterUpgradeOnOtherFiles, NoRegisterMeansNoMasterAndNothingWritten)
{
    struct Case {
        const char* name;
        const char* sql;  // what the file holds ("" = zero bytes)
    } cases[] = {
        {"empty file", ""},
        {"no project register", "CREATE TABLE T_SD (SDコード INTEGER, SD名 TEXT)"},
        {"register without data paths", "CREATE TABLE 工事テーブル (番号 INTEGER, 工事名 TEXT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root per case keeps the same database path from carrying over tables of the case
        // before.
        qmv::test::TempRoot env;
        env.writeFile(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"), QByteArray());
        auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"), false);
        if (*c.sql)
            db->exec(QString::fromUtf8(c.sql));
        // Both snapshots are taken after the case's own table has been created, so a difference
        // found later must come from the calls under test.
        const QStringList before = db->tables();
        const QByteArray bytes = env.readFile(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        EXPECT_FALSE(isMasterDatabase(*db));
        // The default input is enough, since the upgrade has to turn the file away before it uses
        // any name or date.
        const MasterUpgradeResult r = upgradeMasterDatabase(*db, MasterUpgradeInput{});
        EXPECT_TRUE(r.notAMaster);
        EXPECT_FALSE(r.memberTable2Created);
        EXPECT_TRUE(r.createdTables.isEmpty());
        EXPECT_EQ(db->tables(), before);
        // Comparing bytes is stricter than comparing tables: it would also catch a write that
        // leaves the table list unchanged.
        EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")), bytes);
        // The handle and the registry's connections are closed before env goes at the end of the
        // round, and before the next round opens the same path.
        db.reset();
        DatabaseRegistry::closeAll();
    }
}

} // namespace
} // namespace qmv::zoriri
