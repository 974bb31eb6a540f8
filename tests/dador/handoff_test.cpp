// The start form's hand-offs to sibling programs: path, window style, wait
// mode and working folder, installed and not, and what is read back.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/MenuForm.h"

namespace qmv::dador::test {
namespace {

// Sends keys and clicks to the start form and compares what the process runner recorded, or which
// form came up, with what each command should do. A program counts as installed once its path is
// given to the runner, and a callback can play its run. Values pass to and from the programs
// through ini entries and the shared session, so the tests plant them before the key and read them
// back after it.
const QString kStart = QStringLiteral("SUBMENU");

class HandOffTest : public DadorTest {
protected:
    // Only the data folder is made here; each test calls start() itself, so it can first write
    // settings or slots the form should find.
    void SetUp() override { makeDataFolder(); }
};

TEST_F(HandOffTest, EachProgramStartsAsItsCommandSays)
{
    struct Case {
        const char* what;
        int key;
        QString program;
        int style;
        WaitMode mode;
        QString folder;  // "" = the program's own default
    };
    const QString qmv = QStringLiteral("\\qmv\\");
    // Digits are reached by offset, so D0 + 4 is the 4 key; the last digit goes through the
    // numeric pad here and through the main row in the next test.
    const Case cases[] = {
        {"weight tally", VbKey::F2, kWeightTally, 1, WaitMode::Wait, {}},
        {"members print", VbKey::D0 + 4, QStringLiteral("\\qmv\\DADOR\\Yarmid.exe"), 0, WaitMode::Poll, qmv},
        {"pellun", VbKey::D0 + 5, kPellun, 1, WaitMode::Poll, {}},
        {"pages print", VbKey::D0 + 7, QStringLiteral("\\qmv\\DADOR\\Trobel1.exe"), 0, WaitMode::Poll, qmv},
        {"registered-name sheets", VbKey::D0 + 8, QStringLiteral("\\qmv\\Varlin1.exe"), 3, WaitMode::Wait, qmv},
        {"registered-name tags", VbKey::Numpad0 + 9, QStringLiteral("\\qmv\\Varlin2.exe"), 3, WaitMode::Wait, qmv},
        {"shape copy", VbKey::F12, kShapeCopy, 1, WaitMode::Detached, {}},
    };
    for (const Case& c : cases)
        runner.setInstalled(c.program);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the count below would include the starts of earlier rows; the installed
        // programs have to stay known across it.
        runner.clear();
        // Emptied for each row, or the value left by an earlier print program would satisfy the
        // check below.
        setZivarir(QStringLiteral("CALL PRG"), QString());
        key(c.key);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(runner.starts().size(), 1);
        const ProcessStart& s = runner.starts().front();
        EXPECT_EQ(s.parsed.program.toLower(), c.program.toLower());
        EXPECT_EQ(s.windowStyle, c.style);
        EXPECT_EQ(s.mode, c.mode);
        // Rows with an empty folder skip both checks, so neither the working folder nor CALL PRG
        // is tested for them.
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(s.workingDirectory, DataRoot::resolve(c.folder));
            // The print programs are told where to come back to.
            EXPECT_EQ(zivarir(QStringLiteral("CALL PRG")), kCallPrgSelf);
        }
        // The start form is back, its menu unlocked.
        EXPECT_EQ(current(), kStart);
        EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    }
}

TEST_F(HandOffTest, AProgramThatIsNotInstalledIsReportedAndTheFormStays)
{
    start();
    for (int k : std::initializer_list<int>{VbKey::F2, VbKey::D0 + 4, VbKey::D0 + 5, VbKey::D0 + 7, VbKey::D0 + 8, VbKey::D0 + 9, VbKey::F12}) {
        SCOPED_TRACE(k);
        // One OK is queued per key; pending() at 0 afterwards shows that a box came up and took
        // it.
        msgs.answer(Mb::OK);
        key(k);
        EXPECT_EQ(current(), kStart);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    }
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(HandOffTest, TheTallyMenuStandsInForTheTallyProgramAtOneCompany)
{
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QStringLiteral("株式会社沙霧興業"),
                                   QString::fromLatin1(schema::kZavuvIni));
    start();
    key(VbKey::F2);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("k"));
}

TEST_F(HandOffTest, PellunGetsTheProcessingDateAndForeman)
{
    runner.setInstalled(kPellun);
    start();
    // Set after start() and straight in the shared entry state, so the key press has to pass on
    // the values held at that moment.
    app.shared.entry.DadorBiText = QStringLiteral("24/02/03");
    app.shared.entry.DadorSyokuNo = 12;
    key(VbKey::D0 + 5);
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("加工日")), QStringLiteral("24/02/03"));
    // A sign position before the digits, as the file holds it.
    EXPECT_TRUE(env.readFile(QString::fromLatin1(schema::kZavuvIni)).contains("No= 12"));
}

TEST_F(HandOffTest, TheReaderRunsAndItsRunIsNotedForThePrintForms)
{
    runner.setInstalled(kReaderProgram);
    setSetting(QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("2"));
    start();
    ASSERT_TRUE(visible(QStringLiteral("SSCommand1")));
    key(VbKey::D0 + 1);
    ASSERT_EQ(startsOf(kReaderProgram).size(), 1);
    EXPECT_EQ(startsOf(kReaderProgram).front().mode, WaitMode::Poll);
    EXPECT_EQ(app.shared.ReaderRunFlg, 1);
    // The count covers the whole day log, so any other line written to it during this test would
    // break it.
    const QByteArray log = env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240131.txt"));
    // The start and the end of the reading, each on its own line.
    EXPECT_EQ(log.count("\r\n"), 2);
}

TEST_F(HandOffTest, CustomerSelectionChangesTheProjectWhollyAndActsOnItsAnswer)
{
    runner.setInstalled(kCustomerSelection);
    setSlot(2, QStringLiteral("工事名"), QStringLiteral("南棟"));
    start();
    // The callback stands in for the program's run: its checks see what the form prepared, and its
    // writes are what the form reads back.
    runner.onRun(kCustomerSelection, [this](const ProcessStart&) {
        // Whatever an earlier run left was cleared before the start.
        EXPECT_TRUE(zivarir(QStringLiteral("PrgNo")).isEmpty());
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA002.MDB"), QString::fromLatin1(schema::kZavuvIni));
        setZivarir(QStringLiteral("PrgNo"), QStringLiteral("10"));
    });
    // A stale answer, planted so that the check inside the callback can prove it is cleared.
    setZivarir(QStringLiteral("PrgNo"), QStringLiteral("3"));
    static_cast<zoriri::MenuForm*>(nav.form(kStart))->click(QStringLiteral("cmdToriKojisel"));
    EXPECT_EQ(app.shared.session.SentakuDBMei, QStringLiteral("GENBA002.MDB"));
    // The number follows the chosen file: GENBA002.MDB gives project 2, whose name was put in slot
    // 2 above.
    EXPECT_EQ(app.shared.session.CurKojNo, 2);
    EXPECT_EQ(label(QStringLiteral("lblKojNa")), QStringLiteral("南棟"));
    // "10": weight entry by diameter, without the question.
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.shared.session.JR_InputMode, 6);
}

TEST_F(HandOffTest, ASelectionWithoutARegisterRowKeepsTheWholeProject)
{
    runner.setInstalled(kCustomerSelection);
    start();
    runner.onRun(kCustomerSelection, [](const ProcessStart&) {
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA777.MDB"), QString::fromLatin1(schema::kZavuvIni));
    });
    static_cast<zoriri::MenuForm*>(nav.form(kStart))->click(QStringLiteral("cmdToriKojisel"));
    // File name and number must stay a pair: taking GENBA777.MDB while keeping number 1 would mix
    // two projects.
    EXPECT_EQ(app.shared.session.SentakuDBMei, QStringLiteral("GENBA001.MDB"));
    EXPECT_EQ(app.shared.session.CurKojNo, 1);
    EXPECT_EQ(current(), kStart);
}

} // namespace
} // namespace qmv::dador::test
