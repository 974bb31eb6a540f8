// The start on a data folder where one file is missing, empty, damaged or
// held by another program: the program says which file and what to do, never
// writes into a file that is not what it should be, and never changes the
// project ZAVUV.INI names because a database could not be used.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/StartUp.h"
#include "qb/CreateDataFolder.h"
#include "zoriri/ZoririForms.h"
#include "support/FileProblemAsserts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

namespace qmv::zoriri::test {
namespace {

const QString kTorvel = QString::fromLatin1(schema::kTorvel);
const QString kZavuv = QString::fromLatin1(schema::kZavuvIni);
const QString kGenba1 = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kHiroi1 = QStringLiteral("\\QMV\\DATA\\Hiroi001.mdb");

// Bytes no database engine reads as a database (the same every run).
QByteArray noise()
{
    QRandomGenerator gen(9);
    QByteArray bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

// Another program holding a write transaction on a database file.
class OtherProgram {
public:
    OtherProgram(const QString& nativePath, const char* begin) : m_db(nativePath, QStringLiteral("other-program"))
    {
        m_db.exec(QString::fromLatin1(begin));
    }
    ~OtherProgram() { m_db.exec(QStringLiteral("ROLLBACK")); }

private:
    Database m_db;
};

// One start of the program on a data folder of its own, for the tables of
// cases: the folder is made, damaged by the case, and the program started.
struct FreshStart {
    explicit FreshStart(const std::function<void(qmv::test::TempRoot&)>& damage)
    {
        qb::createDataFolder();
        DatabaseRegistry::open(kTorvel)->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = '北棟' WHERE 番号 = 1"));
        DatabaseRegistry::closeAll();
        damage(root);
        DatabaseRegistry::closeAll();
        registerZoririForms(nav, app);
        nav.setOnAllClosed([this] { ended = true; });
    }
    ~FreshStart() { app.endProgram(); }
    void start() { nav.show(QStringLiteral("MAINMENU")); }
    QString current() const { return nav.current() ? nav.current()->formName() : QString(); }
    QByteArray bytes(const QString& windowsPath) const { return root.readFile(windowsPath); }

    qmv::test::TempRoot root;
    ZoririApp app;
    Navigator nav;
    bool ended = false;
};

using Damage = std::function<void(qmv::test::TempRoot&)>;

class DamagedFilesTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        DatabaseRegistry::closeAll();
        selected = zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"));
        ASSERT_EQ(selected.toUpper(), QStringLiteral("GENBA001.MDB"));
    }
    // Opens a file the way the program will, waiting for no lock, so a test
    // of a held file does not sit out the busy timeout.
    std::shared_ptr<Database> openNoWait(const QString& windowsPath)
    {
        auto db = DatabaseRegistry::open(windowsPath, false);
        db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        return db;
    }
    QString selection() const { return zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")); }
    // Starts while another program holds `file` (`begin` says how); the box
    // answered is the one containing `says` (none when empty).
    void startWhileHeld(const QString& file, const char* begin, const QString& says)
    {
        auto db = openNoWait(file);
        OtherProgram other(db->path(), begin);
        if (!says.isEmpty())
            msgs.answer(Mb::OK, says);
        start();
        EXPECT_EQ(selection(), selected);
    }
    // Every box shown names `file`.
    void expectEveryBoxNames(const QString& file)
    {
        ASSERT_FALSE(msgs.texts().isEmpty());
        for (const QString& t : msgs.texts())
            EXPECT_TRUE(t.contains(file, Qt::CaseInsensitive)) << t.toStdString();
    }

    // Into the second menu and back on the main menu, every handle let go,
    // so the second menu's next activation meets the file as it is then.
    void backFromTheSecondMenu()
    {
        start();
        ASSERT_EQ(current(), QStringLiteral("MAINMENU"));
        key(VbKey::D0 + 2);
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        keyTo(QStringLiteral("SUBMENU"), VbKey::Escape);
        app.session.dbGenba.reset();
        app.genbaSchemaChecked.reset();
        DatabaseRegistry::closeAll();
    }

    QString selected;
};

// ------------------------------------------------------------------ master

TEST_F(DamagedFilesTest, MasterThatIsNoMasterIsReportedAndLeftAsItIs)
{
    const std::pair<const char*, Damage> cases[] = {
        {"zero bytes", [](qmv::test::TempRoot& r) { r.writeFile(kTorvel, QByteArray()); }},
        {"no project register",
         [](qmv::test::TempRoot&) { DatabaseRegistry::open(kTorvel)->dropTable(QStringLiteral("工事テーブル")); }},
        {"register without data paths",
         [](qmv::test::TempRoot&) {
             DatabaseRegistry::open(kTorvel)->exec(QStringLiteral("ALTER TABLE 工事テーブル DROP COLUMN データパス"));
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        FreshStart run(damage);
        const QByteArray before = run.bytes(kTorvel);
        const QString selectedBefore = selection();
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("TORVEL.MDB はマスターデータベースではありません"));
        run.start();
        EXPECT_EQ(msgs.texts(), QStringList{startup::notAMasterMessage()});
        EXPECT_TRUE(run.ended);
        // Nothing written into it, no slot-0 project made, the project kept.
        EXPECT_EQ(run.bytes(kTorvel), before);
        EXPECT_FALSE(DataRoot::exists(QStringLiteral("\\QMV\\DATA\\GENBA000.mdb")));
        EXPECT_EQ(selection(), selectedBefore);
    }
}

TEST_F(DamagedFilesTest, MasterThatCannotBeReadEndsTheStartWithAReport)
{
    const std::pair<const char*, Damage> cases[] = {
        {"missing", [](qmv::test::TempRoot&) { qmv::test::removeDataFile(kTorvel); }},
        {"random bytes", [](qmv::test::TempRoot& r) { r.writeFile(kTorvel, noise()); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        FreshStart run(damage);
        const QString selectedBefore = selection();
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("マスターデータベース TORVEL.MDB を開けません。"));
        run.start();
        EXPECT_TRUE(run.ended);
        expectEveryBoxNames(QStringLiteral("TORVEL.MDB"));
        EXPECT_TRUE(msgs.texts().value(0).contains(QStringLiteral("バックアップから戻して")));
        EXPECT_EQ(selection(), selectedBefore);
    }
}

TEST_F(DamagedFilesTest, MasterHeldByAnotherProgramIsReportedAndTheStartGoesOn)
{
    startWhileHeld(kTorvel, "BEGIN IMMEDIATE", QStringLiteral("マスターデータベース TORVEL.MDB を更新できませんでした。"));
    expectEveryBoxNames(QStringLiteral("TORVEL.MDB"));
    EXPECT_TRUE(msgs.texts().value(0).contains(QStringLiteral("このまま続けます。")));
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
    EXPECT_EQ(app.session.CurKojNo, 1);
}

TEST_F(DamagedFilesTest, MasterLockedForReadingEndsWithoutTouchingTheSelection)
{
    startWhileHeld(kTorvel, "BEGIN EXCLUSIVE", QStringLiteral("マスターデータベース TORVEL.MDB を開けません。"));
    EXPECT_TRUE(ended);
    expectEveryBoxNames(QStringLiteral("TORVEL.MDB"));
}

// ------------------------------------------------------------ project database

TEST_F(DamagedFilesTest, ProjectDatabaseThatCannotBeUsedIsReportedAndNotUsed)
{
    struct Case {
        const char* name;
        Damage damage;
        const char* says;
    } cases[] = {
        {"zero bytes", [](qmv::test::TempRoot& r) { r.writeFile(kGenba1, QByteArray()); }, "は空か、加工テーブルがありません。"},
        {"no processing list",
         [](qmv::test::TempRoot&) { DatabaseRegistry::open(kGenba1)->dropTable(QStringLiteral("加工テーブル")); },
         "は空か、加工テーブルがありません。"},
        {"random bytes", [](qmv::test::TempRoot& r) { r.writeFile(kGenba1, noise()); }, "を開けませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart run(c.damage);
        const QByteArray before = run.bytes(kGenba1);
        const QString selectedBefore = selection();
        msgs.clear();
        msgs.answer(Mb::OK, QString::fromUtf8(c.says));
        run.start();
        expectEveryBoxNames(QStringLiteral("GENBA001.mdb"));
        // Not the current project database; another project can be chosen.
        EXPECT_FALSE(run.app.session.dbGenba);
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(run.current(), QStringLiteral("KOJSENTK"));
        EXPECT_EQ(run.bytes(kGenba1), before);
        EXPECT_EQ(selection(), selectedBefore);

        // Back on the menu with the same file: the report again, then the end.
        msgs.answer(Mb::OK, QString::fromUtf8(c.says));
        ASSERT_NE(run.nav.current(), nullptr);
        run.nav.current()->sendKey(VbKey::Escape);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(msgs.texts().size(), 2);
        EXPECT_EQ(run.bytes(kGenba1), before);
        EXPECT_EQ(selection(), selectedBefore);
    }
}

TEST_F(DamagedFilesTest, AProjectDatabaseThisUserMayNotOpenIsSaidSoNeverAsDamaged)
{
    QMV_RUN_UNPRIVILEGED();
    for (const qmv::test::UnopenableWay& way : qmv::test::kUnopenableWays) {
        SCOPED_TRACE(way.what);
        bool made = false;
        FreshStart run([&](qmv::test::TempRoot& r) { made = qmv::test::makeUnopenable(r.native(kGenba1), way.how); });
        if (!made)
            continue;
        const QString selectedBefore = selection();
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("工事データベース GENBA001.mdb を開けませんでした。"));
        run.start();
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(msgs.texts().front(), QStringLiteral("GENBA001.mdb"), way));
        // Not taken for missing either: nothing made in its place.
        EXPECT_FALSE(run.app.session.dbGenba);
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(run.current(), QStringLiteral("KOJSENTK"));
        EXPECT_EQ(QFileInfo(run.root.native(kGenba1)).isDir(), way.how == qmv::test::Unopenable::AFolder);
        EXPECT_EQ(selection(), selectedBefore);
    }
}

TEST_F(DamagedFilesTest, AMasterThisUserMayNotOpenIsSaidSoNeverAsDamaged)
{
    QMV_RUN_UNPRIVILEGED();
    for (const qmv::test::UnopenableWay& way : qmv::test::kUnopenableWays) {
        SCOPED_TRACE(way.what);
        bool made = false;
        FreshStart run([&](qmv::test::TempRoot& r) { made = qmv::test::makeUnopenable(r.native(kTorvel), way.how); });
        if (!made)
            continue;
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("マスターデータベース TORVEL.MDB を開けません。"));
        run.start();
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(msgs.texts().front(), QStringLiteral("TORVEL.MDB"), way));
        EXPECT_TRUE(run.ended);
    }
}

// Records whether a file was there when a box naming it came up.
class FileAtTheBox : public ScriptedMessages {
public:
    FileAtTheBox(QString native, QString says) : m_native(std::move(native)), m_says(std::move(says)) {}
    int msgBox(const QString& text, int style, const QString& title) override
    {
        if (text.contains(m_says))
            thereAtTheBox = QFileInfo::exists(m_native);
        return ScriptedMessages::msgBox(text, style, title);
    }
    std::optional<bool> thereAtTheBox;

private:
    QString m_native;
    QString m_says;
};

TEST_F(DamagedFilesTest, AMissingProjectDatabaseOfASlotInUseIsSaidBeforeAnEmptyOneIsMade)
{
    const struct {
        const char* what;
        const char* slotName;  // 工事名 of slot 1
        bool said;
    } cases[] = {
        {"a slot in use", "北棟", true},
        {"a slot not in use", "  ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart run([&c](qmv::test::TempRoot&) {
            DatabaseRegistry::open(kTorvel)->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 1"),
                                                  {QString::fromUtf8(c.slotName)});
            qmv::test::removeDataFile(kGenba1);
        });
        FileAtTheBox boxes(run.root.native(kGenba1), QStringLiteral("GENBA001.mdb がありません。"));
        if (c.said)
            boxes.answer(Mb::OK, QStringLiteral("工事 001 北棟 の工事データベース GENBA001.mdb がありません。\r"
                                                "空の工事データベースを作ります。入力してあった行は入っていません。"));
        run.start();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_TRUE(boxes.unexpected().isEmpty()) << boxes.unexpected().join(u'\n').toStdString();
        EXPECT_EQ(boxes.thereAtTheBox, c.said ? std::optional<bool>(false) : std::nullopt);
        // The copy still follows: the program goes on with an empty list.
        EXPECT_TRUE(DataRoot::isFile(kGenba1));
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(run.current(), QStringLiteral("MAINMENU"));
    }
}

TEST_F(DamagedFilesTest, ProjectDatabaseHeldByAnotherProgramIsReported)
{
    startWhileHeld(kGenba1, "BEGIN IMMEDIATE", QStringLiteral("工事データベース GENBA001.mdb を開けませんでした。"));
    expectEveryBoxNames(QStringLiteral("GENBA001.mdb"));
    // What is wrong with it, and nothing of the driver's words.
    EXPECT_TRUE(msgs.texts().value(0).contains(QStringLiteral("GENBA001.MDB をほかのプログラムが使用中です。")));
    EXPECT_FALSE(msgs.texts().value(0).contains(QStringLiteral("locked")));
    EXPECT_FALSE(app.session.dbGenba);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
}

TEST_F(DamagedFilesTest, SecondMenuEndsOnAnUnusableProjectDatabaseWithoutWritingTheSelection)
{
    backFromTheSecondMenu();
    // Another program empties the file while the menu waits.
    env.writeFile(kGenba1, QByteArray());
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QStringLiteral("GENBA001.MDB"), kZavuv);
    msgs.answer(Mb::OK, QStringLiteral("は空か、加工テーブルがありません。"));
    nav.hide(QStringLiteral("MAINMENU"));
    nav.show(QStringLiteral("SUBMENU"));
    EXPECT_TRUE(ended);
    expectEveryBoxNames(QStringLiteral("GENBA001.MDB"));
    EXPECT_TRUE(env.readFile(kGenba1).isEmpty());
    EXPECT_EQ(selection(), QStringLiteral("GENBA001.MDB"));
}

TEST_F(DamagedFilesTest, SecondMenuOnAProjectDatabaseHeldPastTheWaitHandsOverToTheMainMenu)
{
    backFromTheSecondMenu();
    // Another program is writing the file when the second menu comes back.
    {
        auto db = openNoWait(kGenba1);
        OtherProgram other(db->path(), "BEGIN EXCLUSIVE");
        msgs.answer(Mb::OK, QStringLiteral("工事データベース GENBA001.mdb を開けませんでした。"))
            .answer(Mb::OK, QStringLiteral("工事データベース GENBA001.mdb を開けませんでした。"));
        nav.hide(QStringLiteral("MAINMENU"));
        nav.show(QStringLiteral("SUBMENU"));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    EXPECT_FALSE(ended);
    EXPECT_EQ(msgs.pending(), 0);
    expectEveryBoxNames(QStringLiteral("GENBA001.mdb"));
    // The main menu tried the file again and offers another project.
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
    EXPECT_EQ(selection().toUpper(), selected.toUpper());
}

// ------------------------------------------------------------------ 選択ＤＢ名

TEST_F(DamagedFilesTest, SelectionNamingAnotherFileOfTheDataFolderIsRefused)
{
    for (const char* name : {"TORVEL.MDB", "kyaku.mdb", "passwd"}) {
        SCOPED_TRACE(name);
        FreshStart run([name](qmv::test::TempRoot&) {
            Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString::fromLatin1(name),
                                           kZavuv);
        });
        const QStringList takeOff = DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("Hiroi*"));
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("は工事データベース（GENBA＋番号３桁.mdb）の名前ではありません。"));
        run.start();
        ASSERT_EQ(msgs.texts().size(), 1);
        EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(name)));
        EXPECT_EQ(run.current(), QStringLiteral("KOJSENTK"));
        EXPECT_EQ(run.app.session.CurKojNo, 0);
        // No take-off copy named after the file ("HiroiL.M.mdb"), and the
        // file is not taken for a project database.
        EXPECT_EQ(DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("Hiroi*")), takeOff);
        EXPECT_FALSE(DatabaseRegistry::open(kTorvel)->tableExists(QStringLiteral("zev日付テーブル")));
        EXPECT_FALSE(DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku))->tableExists(QStringLiteral("zev日付テーブル")));
    }
}

TEST_F(DamagedFilesTest, SecondMenuTrimsTheSelectionAsEveryMenuDoes)
{
    // A full-width blank after the name, as a hand-edited file may hold.
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                   QStringLiteral("GENBA001.MDB　"), kZavuv);
    start();
    EXPECT_EQ(app.session.CurKojNo, 1);
    key(VbKey::D0 + 2);
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    ASSERT_TRUE(app.session.dbGenba);
    EXPECT_EQ(QFileInfo(app.session.dbGenba->path()).fileName().toUpper(), QStringLiteral("GENBA001.MDB"));
}

// ------------------------------------------------------------- take-off database

TEST_F(DamagedFilesTest, TakeOffDatabaseInAnyStateLeavesTheStartWorking)
{
    struct Case {
        const char* name;
        Damage damage;
        bool fallsBack;  // the limits fall back to the defaults, with the message
    } cases[] = {
        {"missing", [](qmv::test::TempRoot&) { qmv::test::removeDataFile(kHiroi1); }, false},
        {"zero bytes", [](qmv::test::TempRoot& r) { r.writeFile(kHiroi1, QByteArray()); }, false},
        {"random bytes", [](qmv::test::TempRoot& r) { r.writeFile(kHiroi1, noise()); }, true},
        {"no limits table",
         [](qmv::test::TempRoot&) {
             DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), kHiroi1, false);
             DatabaseRegistry::open(kHiroi1)->dropTable(QStringLiteral("鉄筋基本値"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart run(c.damage);
        const QString selectedBefore = selection();
        msgs.clear();
        if (c.fallsBack)
            msgs.answer(Mb::OK, QStringLiteral("定尺の最小値・最大値を読み込めませんでした。"));
        run.start();
        EXPECT_FALSE(run.ended);
        EXPECT_EQ(msgs.texts().size(), c.fallsBack ? 1 : 0);
        EXPECT_EQ(run.current(), QStringLiteral("MAINMENU"));
        EXPECT_EQ(run.app.session.CurKojNo, 1);
        EXPECT_TRUE(run.app.session.dbGenba);
        EXPECT_EQ(selection(), selectedBefore);
    }
}

TEST_F(DamagedFilesTest, TakeOffDatabaseHeldByAnotherProgramIsStillRead)
{
    DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), kHiroi1, false);
    startWhileHeld(kHiroi1, "BEGIN IMMEDIATE", QString());
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(current(), QStringLiteral("MAINMENU"));
}

// ------------------------------------------------------------------ ZAVUV.INI

TEST_F(DamagedFilesTest, SettingsFileOfRandomBytesAsksForAProject)
{
    env.writeFile(kZavuv, noise());
    const QStringList takeOff = DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("Hiroi*"));
    msgs.setOnUnexpected([](const QString&) {});
    start();
    EXPECT_FALSE(ended);
    EXPECT_EQ(app.session.CurKojNo, 0);
    // Whatever the bytes read as, no take-off file is named after them.
    EXPECT_EQ(DataRoot::glob(QStringLiteral("\\QMV\\DATA\\"), QStringLiteral("Hiroi*")), takeOff);
    for (const QString& t : msgs.texts())
        EXPECT_TRUE(t.contains(QStringLiteral("ZAVUV.INI")) || t.contains(QStringLiteral("工事が選択されていません")))
            << t.toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
