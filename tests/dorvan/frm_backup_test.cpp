// The CSV export dialog: its file names, an export to the folder open in its
// list (from the save dialog, memo lines included), the folder the list
// opens in, and the answers and failures that write nothing.

#include "dorvan/DorvanForms.h"
#include "dorvan/TallyScreenFixture.h"
#include "dorvan/forms/FrmBackUp.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "shared/tally/SavedTallyTables.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;

// The name is the project, the label of the tally kind and the time, with nothing between them.
// Characters such as / * ? < > | " and the colon, full-width ones included, are dropped, not
// replaced: "A/B*C?D" with kind 0 starts "ABCD一括集計". Kind 9 has no label, so "x" is followed
// directly by the time, and an empty project leaves the label in front.
TEST(CsvFileNames, ProjectKindAndTimeWithoutWhatAFileNameCannotHold)
{
    // Month, day, minute and second are single digits here, so the cases also prove the zero
    // padding: 5 March 2024, 14:07:09 becomes 20240305140709.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        const char* project;
        int32_t kind;
        const char* name;
    } cases[] = {
        {"東棟", 4, "東棟階別集計20240305140709.csv"},
        {"A/B*C?D", 0, "ABCD一括集計20240305140709.csv"},
        {"第１期：本体", 1, "第１期本体形状別20240305140709.csv"},
        {"北町<\"棟\">|\\", 3, "北町棟形状別頁行別20240305140709.csv"},
        {"a:b", 2, "ab頁行別20240305140709.csv"},
        {"", 6, "登録名集計20240305140709.csv"},
        {"x", 9, "x20240305140709.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvFileName(QString::fromUtf8(c.project), c.kind, at), QString::fromUtf8(c.name)) << c.project;
}

// Runs the dialog over the base fixture's data with a fixed clock and a small tally in the
// session. Message boxes are answered from a script, so a test queues its answers before the click
// that raises them.
class FrmBackUpTest : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    DorvanApp app;
    QTemporaryDir target;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on tables
        // that could not be prepared.
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        // The file name holds the current time. Fixing it at 2026-03-04 05:06:07 gives the
        // 20260304050607 that written() and the expected messages rely on.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.CurKojNa = QStringLiteral("北町");
        registerDorvanForms(nav, app, QString());
        TallyResult r;
        // The one count in the tally. The export test finds it again as the 12 in the "6.0 m" row.
        r.Syu_TeiHonsu[1][5] = 12;
        // The session gets a constant copy, so a later change to r would not reach the dialog.
        app.lastTally = std::make_shared<const TallyResult>(r);
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so the fixed time is taken back here and does
        // not reach the next test.
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    // Looks the form up by name on each call, so it gives null once the dialog is unloaded but
    // still finds a hidden one.
    FrmBackUp* dialog() const { return qobject_cast<FrmBackUp*>(nav.form(QStringLiteral("FrmBackUp"))); }
    // Uses dialog() without a null check: the dialog must be loaded before a button is clicked.
    void click(const char* name) { dialog()->control<QPushButton>(QString::fromLatin1(name))->click(); }
    // The name for kind 0 with the project and time from SetUp. A test that changes the kind has
    // to build its own name.
    QString written() const { return QDir(target.path()).filePath(QStringLiteral("北町一括集計20260304050607.csv")); }
    void expectAllAnswered() const
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    }
};

TEST_F(FrmBackUpTest, ExportFromTheSaveDialogWritesTheFileWithItsMemoLines)
{
    // The export is reached through two forms: F5 in the material table opens the save dialog, and
    // F2 there opens the export dialog. The memo is typed in the save dialog, so its text has to
    // travel from that form into the file.
    nav.show(QStringLiteral("ZAIMEI"));
    nav.current()->sendKey(VbKey::F5);
    Form* save = nav.form(QStringLiteral("SaveFiles"));
    ASSERT_NE(save, nullptr);
    save->control<QCheckBox>(QStringLiteral("SaveMemoChk"))->setChecked(true);
    save->control<TextBox>(QStringLiteral("txtMemo(0)"))->setText(QStringLiteral("一工区"));
    save->sendKey(VbKey::F2);
    ASSERT_NE(dialog(), nullptr);
    // The save dialog is hidden, not destroyed, so the pointer can still be used.
    EXPECT_FALSE(save->isVisible());
    // Cancel at the question: nothing written, the dialog stays.
    dialog()->openFolder(target.path());
    // The script matches on a part of the message. This answer looks for the file name line, the
    // later one for the question itself.
    msgs.answer(Mb::Cancel, QStringLiteral("ファイル名：北町一括集計20260304050607.csv"));
    click("btnSave");
    EXPECT_FALSE(QFile::exists(written()));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("FrmBackUp")));

    // A successful export shows two messages in this order: the question, then the report of where
    // the file went.
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
    click("btnSave");
    expectAllAnswered();
    QFile f(written());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is written in code page 932, so the bytes are decoded before they are compared with
    // Unicode text.
    const QString text = vb::FromCp932(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"工事No\",1,,\"工事名\",\"北町\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"6.0 m\",0,0,12,")));
    // All three memo lines are written even when only the first is filled, the empty ones as "".
    // Each ends in CR LF, and nothing follows the third.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"メモ1\",,\"一工区\"\r\n\"メモ2\",,\"\"\r\n\"メモ3\",,\"\"\r\n")));
    // The dialog is hidden and keeps the folder for the next export.
    EXPECT_FALSE(dialog()->isVisible());
    // Both paths are cleaned first, so a trailing slash or doubled separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(dialog()->folder()), QDir::cleanPath(target.path()));
}

TEST_F(FrmBackUpTest, AFolderThatCannotBeWrittenIsNamedAndTheDialogStays)
{
    nav.showModal(QStringLiteral("FrmBackUp"));
    ASSERT_NE(dialog(), nullptr);
    // This folder is never created, so opening the file for writing has to fail although the list
    // accepted the folder.
    const QString gone = QDir(target.path()).filePath(QStringLiteral("gone"));
    dialog()->openFolder(gone);
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    // The failure message must hold the full path of the file, folder included, not just its name.
    msgs.answer(Mb::OK, QDir(gone).filePath(QStringLiteral("北町一括集計20260304050607.csv")));
    click("btnSave");
    expectAllAnswered();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrmBackUpTest, RegisteredNamesFromTheTakeOffDatabase)
{
    // Kind 6 takes its rows from the take-off database. The tally from SetUp is still in the
    // session, yet the first click reports no data.
    app.SyukeiKubun = 6;
    nav.showModal(QStringLiteral("FrmBackUp"));
    dialog()->openFolder(target.path());
    // No take-off names: said, and no file.
    msgs.answer(Mb::OK, QStringLiteral("データがありません"));
    click("btnSave");
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());

    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    // Only tables not yet there are created, so this works whether the database was just made or
    // already had some of them.
    for (const TableDef& t : schema::hiroiTables())
        if (!hiroi->tableExists(t.name))
            hiroi->createTable(t);
    // The first column of the exported row is 登録AN, here 2, and not the display number 1. The
    // different values keep the two from being confused.
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, ?)"),
                {2, QStringLiteral("柱"), 1});
    // Gives up the test's own handle before the dialog reads the database.
    hiroi.reset();
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
    click("btnSave");
    expectAllAnswered();
    QFile f(QDir(target.path()).filePath(QStringLiteral("北町登録名集計20260304050607.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(vb::FromCp932(f.readAll()),
              QStringLiteral("\"No\",\"登録名\",\"定尺重量\",\"取付重量\"\r\n2,\"柱\",0,0\r\n"));
}

TEST_F(FrmBackUpTest, NothingToWriteWritesNoFile)
{
    // Without a tally the dialog goes straight to the message. The question whether to save is not
    // scripted, so asking it would count as unexpected.
    app.lastTally.reset();
    nav.showModal(QStringLiteral("FrmBackUp"));
    dialog()->openFolder(target.path());
    msgs.answer(Mb::OK, QStringLiteral("データがありません"));
    click("btnSave");
    expectAllAnswered();
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

// ---- where the folder list opens

// dorvan1 from its menu, in a home folder of its own: the CSV export of the
// whole-list tally reached as the user reaches it (明細表示, 保存, CSV保存).
class FrmBackUpFolder : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        // The old values are kept before they are overwritten, since environment variables belong
        // to the process and outlive the test.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            m_saved.emplace_back(name, qgetenv(name));
        }
        qputenv("HOME", home.path().toLocal8Bit());
        // Qt on Linux looks in the configuration folder for the user's own location of the
        // documents folder. Redirecting HOME alone could still lead to a real one.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents/東棟")));
        bars(1, 13, 6.0, 10);
        start();
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
        DorvanScreenTest::TearDown();
    }
    QString documents() const { return QDir(home.path()).filePath(QStringLiteral("Documents")); }
    // Opens the export dialog from the save dialog of the material table.
    FrmBackUp* openExport()
    {
        // A test may call this again while the tally screen and the material table are still open,
        // so each step runs only if its form is not there yet.
        if (!screen()) {
            nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
            settle();
        }
        if (!nav.form(QStringLiteral("ZAIMEI")))
            key(VbKey::F5);
        if (Form* table = nav.form(QStringLiteral("ZAIMEI")))
            table->sendKey(VbKey::F5);
        settle();
        // If the save dialog did not open, the step is skipped and the result is null, which the
        // callers check with ASSERT_NE.
        if (Form* save = nav.form(QStringLiteral("SaveFiles")))
            save->sendKey(VbKey::F2);
        settle();
        return qobject_cast<FrmBackUp*>(nav.form(QStringLiteral("FrmBackUp")));
    }
    QString openFolder(FrmBackUp* dialog) const
    {
        // The label shows native separators. They are turned into slashes to compare with paths
        // built by QDir.
        return QDir::fromNativeSeparators(dialog->control<QLabel>(QStringLiteral("lblOpenFolder"))->text());
    }
    // Double-clicks a folder of the list.
    static void enter(FrmBackUp* dialog, const QString& name)
    {
        auto* list = dialog->control<QListWidget>(QStringLiteral("Dir1"));
        const auto items = list->findItems(name, Qt::MatchExactly);
        // Guards items.front(), which needs a match. ASSERT returns from this helper only, so the
        // calling test goes on after a failure.
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        emit list->itemDoubleClicked(items.front());
    }

    QTemporaryDir home;

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(FrmBackUpFolder, OpensInTheDocumentsFolderThenWhereTheLastFileWent)
{
    FrmBackUp* dialog = openExport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(openFolder(dialog), documents());
    // Rules out that the list merely opened in the working directory of the process.
    EXPECT_NE(openFolder(dialog), QDir::currentPath());

    // A folder of the documents chosen in the list and written to.
    enter(dialog, QStringLiteral("東棟"));
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
    dialog->control<QPushButton>(QStringLiteral("btnSave"))->click();
    settle();
    const QString chosen = QDir(documents()).filePath(QStringLiteral("東棟"));
    EXPECT_EQ(QDir(chosen).entryList(QDir::Files).size(), 1);

    // Opened afresh (キャンセル unloads it), the list is where the file went.
    nav.unload(QStringLiteral("FrmBackUp"));
    // The save dialog is unloaded as well, so openExport() goes through a new one. The folder must
    // therefore be remembered outside both forms.
    nav.unload(QStringLiteral("SaveFiles"));
    dialog = openExport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(openFolder(dialog), chosen);
    dialog->control<QPushButton>(QStringLiteral("btnEsc"))->click();
    settle();

    // A remembered folder that is gone: the documents folder again.
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    nav.unload(QStringLiteral("SaveFiles"));
    dialog = openExport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(openFolder(dialog), documents());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    // unexpected() shows messages nobody scripted, pending() answers nobody asked for. Both are
    // needed to prove that exactly the scripted messages appeared.
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(FrmBackUpFolder, TitledAsTheCsvExportOfAFolder)
{
    FrmBackUp* dialog = openExport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("CSVファイルの保存"));
    EXPECT_EQ(dialog->control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("保存先のドライブ"));
    EXPECT_EQ(dialog->control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("保存先のフォルダ"));
    dialog->control<QPushButton>(QStringLiteral("btnEsc"))->click();
    settle();
}

// A home folder without a documents folder: マイドキュメントに保存 says so and
// offers the home folder; No writes nothing and the dialog stays, Yes writes
// the file there and says where it went.
TEST_F(FrmBackUpFolder, WithoutADocumentsFolderTheHomeFolderIsOffered)
{
    // Removed before the dialog is opened, because the folder list picks its starting folder on
    // opening.
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    FrmBackUp* dialog = openExport();
    ASSERT_NE(dialog, nullptr);
    // The folder list opens in the home folder.
    EXPECT_EQ(openFolder(dialog), QDir::cleanPath(home.path()));
    // The whole text is compared, with the home path in native separators. The same offer must
    // come on both clicks.
    const QString offer = QStringLiteral("マイドキュメントのフォルダが見つかりません。\r\nホームフォルダ [ ")
                          + QDir::toNativeSeparators(home.path()) + QStringLiteral(" ] に保存しますか？");
    msgs.answer(Mb::No, offer);
    dialog->control<QPushButton>(QStringLiteral("saveMyDoc"))->click();
    settle();
    EXPECT_TRUE(dialog->isVisible());
    // Only CSV files are looked for, since other things may lie in the home folder.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());

    msgs.answer(Mb::Yes, offer);
    // Accepting the offer does not skip the usual question: three messages come in order, the
    // offer, the question and the report naming the home folder.
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral("を　[ ") + QDir::toNativeSeparators(home.path()) + QStringLiteral(" ] に書き出しました"));
    dialog->control<QPushButton>(QStringLiteral("saveMyDoc"))->click();
    settle();
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).size(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::dorvan::test
