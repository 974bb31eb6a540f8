/*
 * Runs createDataFolder() on an empty, partly filled or blocked data root and checks what lies on
 * disk afterwards. The report splits the files into created and kept, and the tests hold both
 * lists against one table of expected paths. Database contents are read back through
 * DatabaseRegistry and INI values through the Ini functions, while whole-folder comparisons go by
 * file bytes. The later tests cover the rule that a rerun depends on: a file already there stays
 * as it is, and a failed run can be completed by the next.
 */
#include "qb/BasicShapes.h"
#include "qb/CreateDataFolder.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qmv::qb {
namespace {

using test::RootTest;

// The full set a first run makes, 13 paths. Its size is compared with the created list, with the
// files found on disk and with the kept list of a second run, so a file added to the creation tool
// needs a line here too.
const char* const kFiles[] = {
    "\\QMV\\DATA\\TORVEL.MDB",   "\\QMV\\DATA\\kyaku.mdb",          "\\QMV\\DATA\\genbaORG.mdb",
    "\\QMV\\DATA\\Hiroikhn.mdb", "\\QMV\\DATA\\MTTeijyaku_ORG.mdb", "\\QMV\\DATA\\ZOREZ.MDB",
    "\\QMV\\DATA\\GENBA001.MDB", "\\QMV\\DATA\\ZAVUV.INI",      "\\QMV\\DATA\\kakoutmm.mdb",
    "\\QMV\\DATA\\steel.ini",      "\\QMV\\DATA\\JSyukeiORG.mdb", "\\QMV\\DATA\\EFUkakouORG.mdb",
    "\\QMV\\DATA\\PRTWXLkakouCORG.mdb",
};

class CreateDataFolderTest : public RootTest {
protected:
    std::shared_ptr<Database> db(const char* file) { return DatabaseRegistry::open(QString::fromUtf8(file)); }

    // File name to whole content of the data folder, so comparing two snapshots shows a file
    // added, removed or changed by a single byte. Subfolders and hidden files are not listed.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        const QDir dir(env.native("\\QMV\\DATA"));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            files.insert(name, f.readAll());
        }
        return files;
    }
};

TEST_F(CreateDataFolderTest, MakesEveryFileOfAUsableDataFolder)
{
    const CreateReport report = createDataFolder(env.root());
    EXPECT_EQ(report.created.size(), static_cast<qsizetype>(std::size(kFiles)));
    EXPECT_TRUE(report.kept.isEmpty());
    for (const char* f : kFiles)
        EXPECT_TRUE(DataRoot::isFile(QString::fromUtf8(f))) << f;
    // Nothing else is left behind (no half-made temporaries).
    EXPECT_EQ(snapshot().size(), static_cast<qsizetype>(std::size(kFiles)));
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "選択ＤＢ名", "", schema::kZavuvIni), "GENBA001.MDB");
}

TEST_F(CreateDataFolderTest, TemplatesOfTheEntryFormAreMade)
{
    createDataFolder(env.root());
    // The processing-day database starts with its two tables, empty.
    auto tm = db("\\QMV\\DATA\\kakoutmm.mdb");
    for (const char* t : {"zev集計", "工事名"}) {
        EXPECT_TRUE(tm->tableExists(QString::fromUtf8(t))) << t;
        // SQL takes no bound parameter for a table name, so the name is quoted into the statement
        // text.
        EXPECT_EQ(tm->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quote(QString::fromUtf8(t)))).toInt(), 0);
    }
    EXPECT_TRUE(tm->columnExists("zev集計", "取り付け重量"));
    // The project folders' settings file has the layout of ZAVUV.INI.
    EXPECT_EQ(Ini::GetPrivateProfileString("データ", "選択ＤＢ名", "", "\\QMV\\DATA\\steel.ini"), "GENBA001.MDB");
}

TEST_F(CreateDataFolderTest, MasterHolds500FreeProjectSlots)
{
    createDataFolder(env.root());
    auto torvel = db(schema::kTorvel);
    EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM 工事テーブル").toInt(), kProjectSlots);
    EXPECT_EQ(torvel->scalar("SELECT MIN(番号) FROM 工事テーブル").toInt(), 1);
    EXPECT_EQ(torvel->scalar("SELECT MAX(番号) FROM 工事テーブル").toInt(), 500);
    struct Slot {
        int number;
        const char* path;
    };
    // The first slot, a one-digit one and the last: the number in the file name is padded to three
    // digits, so 7 gives GENBA007.MDB.
    for (const Slot& s : {Slot{1, "GENBA001.MDB"}, Slot{7, "GENBA007.MDB"}, Slot{500, "GENBA500.MDB"}}) {
        const auto rows = torvel->rows(
            "SELECT 工事名, データパス, 取引先コード, SD10, SD51, 支給形態, 工事名区切り文字数, 形状パターン "
            "FROM 工事テーブル WHERE 番号 = ?",
            {s.number});
        ASSERT_EQ(rows.size(), 1u);
        const QVariantMap& r = rows.front();
        EXPECT_EQ(r.value("データパス").toString(), s.path);
        // A Null name would also read as "" through toString(); only this check tells a free
        // slot's empty name from a Null one.
        EXPECT_FALSE(r.value("工事名").isNull());
        EXPECT_EQ(r.value("工事名").toString(), "");
        for (const char* zero : {"取引先コード", "SD10", "SD51", "支給形態", "形状パターン"})
            EXPECT_EQ(r.value(zero).toInt(), 0) << zero;
        EXPECT_EQ(r.value("工事名区切り文字数").toInt(), 50);
    }
    // Start-up finds the current slot by data path, whatever its case.
    EXPECT_EQ(torvel->scalar("SELECT 番号 FROM 工事テーブル WHERE データパス = ?", {"genba001.mdb"}).toInt(), 1);

    // Grade names for codes 1 to 10, plus code 11, so start-up reports none missing.
    EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM T_SD").toInt(), 11);
    EXPECT_EQ(torvel->scalar("SELECT SD名 FROM T_SD WHERE SDコード = 5").toString(), "SD490");
    EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM 部位名テーブル").toInt(), 11);
    EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM 名称名テーブル").toInt(), 100);
    EXPECT_EQ(torvel->scalar("SELECT COUNT(*) FROM 符号名テーブル").toInt(), 1000);
    EXPECT_TRUE(torvel->tableExists("部位名２テーブル"));
    EXPECT_TRUE(torvel->tableExists("T_日報月報"));
}

TEST_F(CreateDataFolderTest, CustomerDatabaseHolds400BlankSlots)
{
    createDataFolder(env.root());
    auto kyaku = db(schema::kKyaku);
    EXPECT_EQ(kyaku->scalar("SELECT COUNT(*) FROM T_取引先").toInt(), kCustomerSlots);
    EXPECT_EQ(kyaku->scalar("SELECT MAX(会社コード) FROM T_取引先").toInt(), 400);
    // A blank field is one space, neither empty nor Null: a Null never equals ' ' in SQL, so a
    // slot with a Null in one of these eight columns drops out of the count and the test fails.
    EXPECT_EQ(kyaku->scalar("SELECT COUNT(*) FROM T_取引先 WHERE 会社名 = ' ' AND フリガナ = ' ' AND "
                            "郵便番号 = ' ' AND 住所1 = ' ' AND 住所2 = ' ' AND TEL1 = ' ' AND TEL2 = ' ' "
                            "AND FAX = ' '")
                  .toInt(),
              kCustomerSlots);
}

TEST_F(CreateDataFolderTest, BasicShapesDrawAndMeasure)
{
    createDataFolder(env.root());
    auto torvel = db(schema::kTorvel);
    const auto rows = torvel->rows(
        "SELECT 形状コード, 内部コード, 形状データ, 計算式 FROM 形状テーブル ORDER BY 形状コード, 内部コード");
    ASSERT_EQ(rows.size(), basicShapes().size());

    // A drawing line is a space, a four-letter command, two spaces and the parameters. The command
    // therefore sits at index 1 to 4 and the parameters start at index 7, which the mid() calls
    // below rely on.
    const QRegularExpression command("^ (LINE|CIRC|SIZE)  [^ ].*$");
    const QRegularExpression number("^-?[0-9]+(\\.[0-9]+)?$");
    const QRegularExpression formulaChars("^[a-j0-9+\\-*/()]+$");
    QMap<int, QSet<int>> sizes;     // shape -> dimension numbers placed
    QMap<int, QString> formulas;    // shape -> formula of its first row
    for (const QVariantMap& r : rows) {
        const int code = r.value("形状コード").toInt();
        const QString line = r.value("形状データ").toString();
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(command.match(line).hasMatch());
        const QStringList params = line.mid(7).split(',');
        const QString cmd = line.mid(1, 4);
        // How many leading parameters must be plain numbers. A LINE has a sixth one, a style that
        // may be empty; split() keeps empty parts, so a line ending in a comma still counts six.
        const int numeric = cmd == "LINE" ? 5 : cmd == "CIRC" ? 6 : 3;
        ASSERT_GE(params.size(), numeric);
        for (int i = 0; i < numeric; ++i)
            EXPECT_TRUE(number.match(params[i]).hasMatch()) << i;
        if (cmd == "LINE") {
            ASSERT_EQ(params.size(), 6);
            EXPECT_TRUE(params[5].isEmpty() || params[5] == "\"B\"" || params[5] == "\"BF\"");
        }
        // The first parameter of SIZE is the dimension's number. Text that is no whole number
        // becomes 0, which no formula letter stands for, so the comparison of the sets below fails
        // on it.
        if (cmd == "SIZE")
            sizes[code].insert(params[0].toInt());
        // Rows come ordered by shape and then 内部コード, so the formula kept is that of the shape's
        // lowest 内部コード.
        if (!formulas.contains(code))
            formulas[code] = r.value("計算式").toString();
    }
    EXPECT_TRUE(formulas.contains(1));
    EXPECT_EQ(formulas.value(1), "a");
    EXPECT_GE(formulas.size(), 4);
    for (auto it = formulas.constBegin(); it != formulas.constEnd(); ++it) {
        SCOPED_TRACE(it.key());
        EXPECT_TRUE(formulaChars.match(it.value()).hasMatch()) << it.value().toStdString();
        // Every dimension the formula uses has its place in the drawing.
        QSet<int> used;
        for (const QChar ch : it.value())
            if (ch >= 'a' && ch <= 'j')
                used.insert(ch.unicode() - 'a' + 1);
        // Letters map a to 1 up to j to 10, so a formula using a and c needs exactly the SIZE
        // numbers 1 and 3. Equality works both ways: a dimension drawn but not used in the formula
        // fails as well.
        EXPECT_EQ(used, sizes.value(it.key()));
    }
}

TEST_F(CreateDataFolderTest, TemplatesCarryTheirFirstRows)
{
    createDataFolder(env.root());
    auto hiroi = db(schema::kHiroiTemplate);
    const auto basic = hiroi->rows("SELECT * FROM 鉄筋基本値");
    ASSERT_EQ(basic.size(), 1u);
    // Twelve pairs of fields, three numbers apart: 15 and 16 for the first, 48 and 49 for the
    // last.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(basic[0].value(schema::basicValueField(15 + 3 * i)).toString(), "3500") << i;
        EXPECT_EQ(basic[0].value(schema::basicValueField(16 + 3 * i)).toString(), "12000") << i;
    }

    for (const char* site : {schema::kGenbaTemplate, "\\QMV\\DATA\\GENBA001.MDB"}) {
        SCOPED_TRACE(site);
        auto genba = db(site);
        EXPECT_EQ(genba->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 0);
        EXPECT_EQ(genba->scalar("SELECT group_concat(材質記号, '') FROM "
                                "(SELECT 材質記号 FROM 材質記号テーブル ORDER BY 材質)")
                      .toString(),
                  "DUTDD");
        const int version = genba->scalar("SELECT バージョン FROM データーベースバージョン").toInt();
        // A missing version row reads as 0 and fails here.
        EXPECT_GT(version, 0);
        EXPECT_LE(version, 6);
    }
    EXPECT_TRUE(db(schema::kTeijyakuTemplate)->tableExists("固定定尺テーブル"));
    auto zorez = db(schema::kZorez);
    // Free slots have a Null name in this database, unlike the empty string in the master's
    // 工事テーブル.
    EXPECT_EQ(zorez->scalar("SELECT COUNT(*) FROM T_工事 WHERE 工事名 IS NULL").toInt(), kProjectSlots);
}

TEST_F(CreateDataFolderTest, SecondRunChangesNothing)
{
    createDataFolder(env.root());
    // Something the programs wrote since.
    Ini::WritePrivateProfileString("データ", "選択ＤＢ名", "GENBA007.MDB", schema::kZavuvIni);
    db(schema::kTorvel)->exec("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 7", {"現場"});
    // The connections are closed before the snapshot, so that the update is in the files and the
    // bytes compared are not those of a database still open.
    DatabaseRegistry::closeAll();
    const auto before = snapshot();

    const CreateReport again = createDataFolder(env.root());
    EXPECT_TRUE(again.created.isEmpty());
    EXPECT_EQ(again.kept.size(), static_cast<qsizetype>(std::size(kFiles)));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CreateDataFolderTest, AnExistingFileSpelledOtherwiseIsKept)
{
    // The content is no database on purpose: the file must be kept for its name alone, matched
    // without regard to case, and no second TORVEL.MDB may appear beside it on a file system that
    // tells the two apart.
    env.writeFile("\\QMV\\DATA\\torvel.mdb", "not ours");
    createDataFolder(env.root());
    const auto files = snapshot();
    EXPECT_TRUE(files.contains("torvel.mdb"));
    EXPECT_FALSE(files.contains("TORVEL.MDB"));
    EXPECT_EQ(files.value("torvel.mdb"), QByteArray("not ours"));
}

TEST_F(CreateDataFolderTest, AFailureLeavesNoHalfMadeFileAndTheNextRunCompletes)
{
    // A folder where the customer database is being built makes that step fail.
    const QString obstacle = env.native("\\QMV\\DATA\\kyaku.mdb") + ".creating";
    // The inner folder keeps the obstacle from being empty, so a plain remove of the temporary's
    // name cannot clear it away.
    ASSERT_TRUE(QDir().mkpath(obstacle + "/x"));
    EXPECT_ANY_THROW(createDataFolder(env.root()));
    // These three checks pin the order of creation: the master is finished before the customer
    // database and GENBA001.MDB comes after it. What was finished stays, and the next run reports
    // it as kept.
    EXPECT_TRUE(DataRoot::isFile(schema::kTorvel));
    EXPECT_FALSE(DataRoot::exists(schema::kKyaku));
    EXPECT_FALSE(DataRoot::exists("\\QMV\\DATA\\GENBA001.MDB"));

    ASSERT_TRUE(QDir(obstacle).removeRecursively());
    const CreateReport report = createDataFolder(env.root());
    EXPECT_TRUE(report.kept.contains(QString::fromUtf8(schema::kTorvel)));
    EXPECT_TRUE(report.created.contains(QString::fromUtf8(schema::kKyaku)));
    EXPECT_EQ(db(schema::kKyaku)->scalar("SELECT COUNT(*) FROM T_取引先").toInt(), kCustomerSlots);
}

TEST_F(CreateDataFolderTest, AnotherRootIsUsedAndTheRootInForceRestored)
{
    QTemporaryDir other;
    const QString before = DataRoot::root();
    createDataFolder(other.path());
    EXPECT_EQ(DataRoot::root(), before);
    EXPECT_TRUE(QFile::exists(other.path() + "/QMV/DATA/TORVEL.MDB"));
    // Paths are resolved against the root in force, so this looks in the test's own root, where
    // nothing may have been made.
    EXPECT_FALSE(DataRoot::exists(schema::kTorvel));
}

} // namespace
} // namespace qmv::qb
