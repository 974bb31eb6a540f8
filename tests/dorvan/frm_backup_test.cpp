// The CSV export dialog: its file names, an export to the folder open in its
// list (from the save dialog, memo lines included), and the answers and
// failures that write nothing.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanMain.h"
#include "dorvan/forms/FrmBackUp.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "shared/tally/SavedTallyTables.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;

TEST(CsvFileNames, ProjectKindAndTimeWithoutWhatAFileNameCannotHold)
{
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

class FrmBackUpTest : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    DorvanApp app;
    QTemporaryDir target;

    void SetUp() override
    {
        DorvanDataTest::SetUp();
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.CurKojNa = QStringLiteral("北町");
        registerDorvanForms(nav, app, QString());
        TallyResult r;
        r.Syu_TeiHonsu[1][5] = 12;
        app.lastTally = std::make_shared<const TallyResult>(r);
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }
    FrmBackUp* dialog() const { return qobject_cast<FrmBackUp*>(nav.form(QStringLiteral("FrmBackUp"))); }
    void click(const char* name) { dialog()->control<QPushButton>(QString::fromLatin1(name))->click(); }
    QString written() const { return QDir(target.path()).filePath(QStringLiteral("北町一括集計20260304050607.csv")); }
    void expectAllAnswered() const
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
    }
};

TEST_F(FrmBackUpTest, ExportFromTheSaveDialogWritesTheFileWithItsMemoLines)
{
    nav.show(QStringLiteral("ZAIMEI"));
    nav.current()->sendKey(VbKey::F5);
    Form* save = nav.form(QStringLiteral("SaveFiles"));
    ASSERT_NE(save, nullptr);
    save->control<QCheckBox>(QStringLiteral("SaveMemoChk"))->setChecked(true);
    save->control<TextBox>(QStringLiteral("txtMemo(0)"))->setText(QStringLiteral("一工区"));
    save->sendKey(VbKey::F2);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(save->isVisible());
    // Cancel at the question: nothing written, the dialog stays.
    dialog()->openFolder(target.path());
    msgs.answer(Mb::Cancel, QStringLiteral("ファイル名：北町一括集計20260304050607.csv"));
    click("btnSave");
    EXPECT_FALSE(QFile::exists(written()));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("FrmBackUp")));

    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QStringLiteral("] に書き出しました"));
    click("btnSave");
    expectAllAnswered();
    QFile f(written());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = vb::FromCp932(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"工事No\",1,,\"工事名\",\"北町\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"6.0 m\",0,0,12,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"メモ1\",,\"一工区\"\r\n\"メモ2\",,\"\"\r\n\"メモ3\",,\"\"\r\n")));
    // The dialog is hidden and keeps the folder for the next export.
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(QDir::cleanPath(dialog()->folder()), QDir::cleanPath(target.path()));
}

TEST_F(FrmBackUpTest, AFolderThatCannotBeWrittenIsNamedAndTheDialogStays)
{
    nav.showModal(QStringLiteral("FrmBackUp"));
    ASSERT_NE(dialog(), nullptr);
    const QString gone = QDir(target.path()).filePath(QStringLiteral("gone"));
    dialog()->openFolder(gone);
    msgs.answer(Mb::OK, QStringLiteral("CSVファイルを保存しますか？"));
    msgs.answer(Mb::OK, QDir(gone).filePath(QStringLiteral("北町一括集計20260304050607.csv")));
    click("btnSave");
    expectAllAnswered();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrmBackUpTest, RegisteredNamesFromTheTakeOffDatabase)
{
    app.SyukeiKubun = 6;
    nav.showModal(QStringLiteral("FrmBackUp"));
    dialog()->openFolder(target.path());
    // No take-off names: said, and no file.
    msgs.answer(Mb::OK, QStringLiteral("データがありません"));
    click("btnSave");
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());

    auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
    for (const TableDef& t : schema::hiroiTables())
        if (!hiroi->tableExists(t.name))
            hiroi->createTable(t);
    hiroi->exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (?, ?, ?)"),
                {2, QStringLiteral("柱"), 1});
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
    app.lastTally.reset();
    nav.showModal(QStringLiteral("FrmBackUp"));
    dialog()->openFolder(target.path());
    msgs.answer(Mb::OK, QStringLiteral("データがありません"));
    click("btnSave");
    expectAllAnswered();
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace qmv::dorvan::test
