// pellun's detail and tag print screen driven by its controls: the date in
// each era, the print run with the detail sheet, the tag data and the tag
// printer, the read-sheet run with its list file and program, and the close
// that clears the picks and gives the list its buttons back.

#include "PellunTestSupport.h"

#include "pellun/forms/PRTWexhal.h"
#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ReadSheetHandOff.h"
#include "support/OpenElsewhere.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kForm = QStringLiteral("PRTWexhal");

// Four stored rows under two names, which the run brings down to three lines. Each test opens the
// screen from the list, drives it by its controls, and then looks at the requests, the project
// rows, the recorded pages and the recorded program starts.
class PellunPrintScreen : public PellunTest {
protected:
    RecordingBackend rec;
    // Handed to the recording printers in SetUp, yet a test sets it later and it still counts, so
    // the printers must see this variable and not a copy. The same holds for killed, which the
    // tests read back.
    int failAt = 0;
    int killed = 0;

    // The clock and the printers are set before anything can use them, and the form is shown last,
    // once its names and rows exist.
    void SetUp() override
    {
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        qmv::test::useRecordingPrinters(rec, failAt, killed);
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addName(2, QStringLiteral("２階 梁"));
        addLine(1, 13, 6.0, 2000, 3, 1);
        addLine(1, 13, 6.0, 2500, 2, 1);
        addLine(2, 10, 4.0, 1000, 4, 1);
        addLine(2, 10, 4.0, 1000, 4, 1);   // the same bar: one line
        // addLine leaves these columns out, so each row gets the same shape, part and floor here.
        // That leaves name, size, cut and date to tell the lines apart.
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 11, 部位 = 1, 階 = 2, 伸本定 = 1"));
        // Only the first row gets a processing date, so the two rows of name 1 differ in date as
        // well as in cut.
        genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 予備7 = '24/05/01' WHERE 行No = 1"));
        start();
    }
    void TearDown() override
    {
        // A message box that no test scripted fails the test here, even when all its other checks
        // passed.
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        // The printers and the clock are set through static calls, outside the fixture, so they
        // are put back here or the next test would inherit them.
        Printers::resetForTests();
        SystemInfo::setFixedNow(QDateTime());
    }
    std::shared_ptr<Database> genba() { return DatabaseRegistry::open(kGenba); }
    std::shared_ptr<Database> requests() { return DatabaseRegistry::open(QString::fromUtf8(schema::kPrintRequests)); }
    // Picks the first `names` rows of the list, then opens the screen.
    PRTWexhal* open(int names = 2)
    {
        // The list's signal is raised directly, so no mouse position or visible row is needed.
        for (int r = 0; r < names; ++r)
            emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(r, 0);
        click(QStringLiteral("Wexhal"));
        QApplication::processEvents();
        // Null when the screen did not come up, which is why the tests assert on the result before
        // they touch a control.
        return qobject_cast<PRTWexhal*>(nav.form(kForm));
    }
    // box and check use the form without testing it, so the screen must be open when they are
    // called.
    TextBox* box(const char* name) { return nav.form(kForm)->control<TextBox>(QString::fromLatin1(name)); }
    QCheckBox* check(const char* name) { return nav.form(kForm)->control<QCheckBox>(QString::fromLatin1(name)); }
    // Only fills the boxes. The date is judged when the run starts, so a wrong one can be typed
    // here freely.
    void typeDate(const char* era, const char* y, const char* m, const char* d)
    {
        box("SDadorG")->setText(QString::fromLatin1(era));
        box("SDadorY")->setText(QString::fromLatin1(y));
        box("SDadorM")->setText(QString::fromLatin1(m));
        box("SDadorD")->setText(QString::fromLatin1(d));
    }
    int requestCount() { return requests()->scalar(QStringLiteral("SELECT COUNT(*) FROM PRTWXLkakouCT")).toInt(); }
    QString lastRequestDate()
    {
        // The highest rowid is the newest request, so rows left by earlier rounds of a loop do not
        // disturb the answer.
        return requests()->scalar(QStringLiteral("SELECT 日付 FROM PRTWXLkakouCT ORDER BY rowid DESC LIMIT 1")).toString();
    }
    // Read from the database and not from the list's display, so it can be asked after the screen
    // has closed.
    int picked() { return static_cast<int>(shared::registered::pickedNames(*app.dbHiroi).size()); }
    // One button, sakujyo, speaks for the list's buttons.
    bool listEnabled()
    {
        return nav.form(QStringLiteral("TOUROKUKAKOU"))->control(QStringLiteral("sakujyo"))->isEnabled();
    }
};

TEST_F(PellunPrintScreen, TheDateOfEachEraGoesIntoTheRequests)
{
    struct Case {
        const char *era, *year, *month, *day, *text;
    };
    // H adds 1988 to the year, so 30 is 2018 and is stored as 18; R adds 2018, so 2 is 2020. D
    // takes the year as typed and pads it, so 5 becomes 05. With D and nothing typed, ten nines
    // stand in place of a date.
    const Case cases[] = {{"H", "30", "5", "1", "18/05/01"}, {"R", "2", "5", "1", "20/05/01"},
                          {"D", "95", "5", "1", "95/05/01"}, {"D", "90", "5", "1", "90/05/01"},
                          {"D", "5", "5", "1", "05/05/01"},  {"D", "", "", "", "9999999999"}};
    for (const Case& c : cases) {
        ASSERT_NE(open(1), nullptr) << c.text;
        // With the sheet and the tags both off the run needs neither the layout choice nor the tag
        // printer, and F1 leads straight back to the list.
        check("DadorMchk")->setChecked(false);
        check("DadorEfchk")->setChecked(false);
        typeDate(c.era, c.year, c.month, c.day);
        // A date that marks nothing ends with the sheet's word.
        if (QString::fromLatin1(c.text) != QStringLiteral("9999999999"))
            msgs.answer(Mb::OK, QStringLiteral("印字データはありません"));
        // The answer is queued before the key because the box comes up while F1 is still being
        // handled.
        key(VbKey::F1);
        EXPECT_EQ(lastRequestDate(), QString::fromLatin1(c.text)) << c.text;
        // The run has closed the screen, so each round picks its name and opens it again.
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU")) << c.text;
        EXPECT_EQ(msgs.pending(), 0) << c.text;
    }
}

TEST_F(PellunPrintScreen, ADateThatIsNoDateStopsTheRunWithItsMessage)
{
    // The first lacks a month. The second is 1988 + 32 = 2020, past the end of that era in 2019.
    // The third has a day February never reaches.
    const std::array<std::array<const char*, 4>, 3> cases{{{"D", "24", "", "1"}, {"H", "32", "5", "1"}, {"D", "24", "2", "30"}}};
    for (const auto& c : cases) {
        ASSERT_NE(open(), nullptr);
        typeDate(c[0], c[1], c[2], c[3]);
        key(VbKey::F1);
        EXPECT_EQ(current(), kForm);
        EXPECT_EQ(nav.form(kForm)->control<QLabel>(QStringLiteral("lblMsg1"))->text(), PRTWexhal::dateErrorMessage());
        // No request was written, so the date is checked before the run stores anything.
        EXPECT_EQ(requestCount(), 0);
        // Closes the screen so the next round opens it afresh from the list.
        key(VbKey::Escape);
    }
}

TEST_F(PellunPrintScreen, ThePrintRunPrintsTheSheetWritesTheTagsAndStartsTheTagPrinter)
{
    // Without this the run would end in the message that the program is not installed.
    runner.setInstalled(PRTWexhal::tagPrinterProgram());
    ASSERT_NE(open(), nullptr);
    // The list's buttons are off while the screen is open; the same check after the run shows them
    // back on.
    EXPECT_FALSE(listEnabled());
    box("MemoTxt")->setText(QStringLiteral("一工区"));
    key(VbKey::F1);
    // The tag layout choice is up; its F1 takes the continuous form.
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("PRTEFULfr")));
    // Sent to the layout form itself, since the screen that asked for it is still loaded behind
    // it.
    nav.form(QStringLiteral("PRTEFULfr"))->sendKey(VbKey::F1);

    // Three lines, each on a page of its own: name 1 without and with a
    // processing date, then name 2.
    EXPECT_EQ(rec.pages(), 3);
    // The highest tag number is 3 over four rows, because the two equal rows of name 2 share one
    // tag. The tag file agrees with three rows.
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT MAX(エフNo) FROM 加工テーブル")).toInt(), 3);
    auto tags = DatabaseRegistry::open(QString::fromUtf8(schema::kEfuKakou));
    EXPECT_EQ(tags->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 3);
    EXPECT_EQ(tags->scalar(QStringLiteral("SELECT メモ FROM 加工テーブル WHERE 行No = 1")).toString(), QStringLiteral("一工区"));
    // The test's own handle goes first, so that release is not asked to give up a database this
    // test still holds.
    tags.reset();
    DatabaseRegistry::release(QString::fromUtf8(schema::kEfuKakou));
    ASSERT_EQ(runner.starts().size(), 1);
    const ProcessStart& st = runner.starts()[0];
    EXPECT_EQ(st.commandLine, QStringLiteral("\\qmv\\efu\\Davura.exe 7,1"));
    EXPECT_EQ(st.windowStyle, 3);
    // The run does not wait for the tag printer, unlike the read-sheet program, which is started
    // with Wait.
    EXPECT_EQ(st.mode, WaitMode::Detached);
    EXPECT_EQ(st.workingDirectory, DataRoot::resolve(QStringLiteral("\\qmv\\")));
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(picked(), 0);
    EXPECT_TRUE(listEnabled());
    // Two requests still open, matching the two picked names and not the three printed lines.
    EXPECT_EQ(requests()->scalar(QStringLiteral("SELECT COUNT(*) FROM PRTWXLkakouCT WHERE 完了F = 0")).toInt(), 2);
}

TEST_F(PellunPrintScreen, APrinterFaultDiscardsTheSheetSaysSoAndEndsTheRun)
{
    // Set after SetUp has installed the printers and before the run begins to print.
    failAt = 5;
    ASSERT_NE(open(), nullptr);
    msgs.answer(Mb::OK, QStringLiteral("印刷できませんでした。"));
    key(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(killed, 1);
    // The fault ends the run before the tags: no layout choice comes up and no program starts. The
    // screen still closes and the picks are still cleared.
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTEFULfr")));
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(picked(), 0);
}

TEST_F(PellunPrintScreen, WithoutSheetOrTagsTheRowsAreStillMarkedAndTheTagDataWritten)
{
    ASSERT_NE(open(), nullptr);
    check("DadorMchk")->setChecked(false);
    check("DadorEfchk")->setChecked(false);
    key(VbKey::F1);
    EXPECT_EQ(rec.pages(), 0);
    EXPECT_TRUE(runner.starts().isEmpty());
    // The mark is set on each stored row, so the count is 4 although equal rows are joined in
    // print.
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1")).toInt(), 4);
    // The tag box governs only the printing of tags; the tag file is written with it off as well.
    EXPECT_TRUE(DataRoot::isFile(QString::fromUtf8(schema::kEfuKakou)));
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunPrintScreen, ATagPrinterNotInstalledIsSaidAfterTheDataAndTheLayoutEscStartsNothing)
{
    ASSERT_NE(open(), nullptr);
    check("DadorMchk")->setChecked(false);
    key(VbKey::F1);
    // Queued only now because the box comes from the layout form's F1, when the tag data has
    // already been written.
    msgs.answer(Mb::OK, ProcessRunner::notInstalledMessage(PRTWexhal::tagPrinterProgram()));
    nav.form(QStringLiteral("PRTEFULfr"))->sendKey(VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(DataRoot::isFile(QString::fromUtf8(schema::kEfuKakou)));
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));

    // Installed for the second half, so that an empty list of starts can only be due to the Escape
    // and not to a missing program.
    runner.setInstalled(PRTWexhal::tagPrinterProgram());
    ASSERT_NE(open(), nullptr);
    check("DadorMchk")->setChecked(false);
    key(VbKey::F1);
    nav.form(QStringLiteral("PRTEFULfr"))->sendKey(VbKey::Escape);
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

// The caption of the print window while it shows, else empty.
QString printWindowCaption()
{
    // The window is searched for by object name among all widgets, and a hidden one counts as
    // away, so a window that is kept but not shown gives an empty caption.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("PRINTDLG") && w->isVisible())
            return w->findChild<QLabel*>(QStringLiteral("Label2"))->text();
    return QString();
}

// Notes what the print window says when each box comes up.
class CaptionAtMessage : public ScriptedMessages {
public:
    int msgBox(const QString& text, int style, const QString& title) override
    {
        // Noted before the box is answered, while the print window still stands as the run left
        // it.
        captions << printWindowCaption();
        return ScriptedMessages::msgBox(text, style, title);
    }
    QStringList captions;
};

TEST_F(PellunPrintScreen, ThePrintWindowNamesTheTagDataAndTheTagSteps)
{
    runner.setInstalled(PRTWexhal::tagPrinterProgram());
    // A value no caption has, so a start that never happened is told apart from a start with the
    // window away, which would leave an empty text.
    QString whileStarting = QStringLiteral("-");
    // Called at the moment of the start, the only point where the caption of this step can be
    // read; it is gone again once F1 returns.
    runner.onRun(PRTWexhal::tagPrinterProgram(), [&](const ProcessStart&) { whileStarting = printWindowCaption(); });
    ASSERT_NE(open(), nullptr);
    key(VbKey::F1);
    // While the layout is chosen, the window is away.
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("PRTEFULfr")));
    EXPECT_EQ(printWindowCaption(), QString());
    nav.form(QStringLiteral("PRTEFULfr"))->sendKey(VbKey::F1);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(whileStarting, QStringLiteral("（エフ）"));
    EXPECT_EQ(printWindowCaption(), QString());
}

TEST_F(PellunPrintScreen, TheTagDataStepStaysNamedWhenItFails)
{
    // With the template gone the tag file cannot be made, which brings the failure after the sheet
    // has been printed.
    ASSERT_TRUE(QFile::remove(DataRoot::resolve(QString::fromUtf8(schema::kEfuKakouTemplate))));
    // Nothing hands this object to the run: constructing it is enough for it to receive the boxes
    // in place of msgs.
    CaptionAtMessage seen;
    seen.answer(Mb::OK, QStringLiteral("エフ用のひな形"));
    ASSERT_NE(open(), nullptr);
    key(VbKey::F1);
    EXPECT_EQ(seen.pending(), 0);
    EXPECT_TRUE(seen.unexpected().isEmpty());
    // The sheet's window, now naming the tag data.
    EXPECT_EQ(seen.captions, QStringList{QStringLiteral("（エフデータ）")});
    // All three pages are out, so a failure in the tag data does not take back the sheet.
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(printWindowCaption(), QString());
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunPrintScreen, TheReadSheetRunWritesTheListAndWaitsForItsProgram)
{
    runner.setInstalled(PRTWexhal::readSheetProgram());
    ASSERT_NE(open(), nullptr);
    nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdDadorReadPrt"))->click();
    QFile f(DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line for each printed line, not for each stored row: the two equal rows of name 2 are
    // joined here too.
    EXPECT_EQ(f.readAll().count("\r\n"), 3);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts()[0].commandLine, QStringLiteral("\\qmv\\Wexhal.exe "));
    EXPECT_EQ(runner.starts()[0].windowStyle, 1);
    EXPECT_EQ(runner.starts()[0].mode, WaitMode::Wait);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(picked(), 0);

    // Nothing marked: said, and the screen closes.
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 合計 = 0"));
    ASSERT_NE(open(), nullptr);
    msgs.answer(Mb::OK, QStringLiteral("データはありません"));
    nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdDadorReadPrt"))->click();
    EXPECT_EQ(msgs.pending(), 0);
    // Still the one start from the first run, so the empty run started nothing.
    EXPECT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunPrintScreen, TextTheListFileCannotHoldIsRefusedBeforeAnythingIsWrittenOrStarted)
{
    runner.setInstalled(PRTWexhal::readSheetProgram());
    const QString listFile = DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList));
    // Typed into the memo box, a character CP932 lacks is refused at once.
    ASSERT_NE(open(), nullptr);
    {
        QInputMethodEvent typed;
        // Committed as one piece, as an input method does. Only the é is dropped: the three
        // letters before it stay, with a single beep.
        typed.setCommitString(QStringLiteral("café"));
        QCoreApplication::sendEvent(box("MemoTxt"), &typed);
    }
    EXPECT_EQ(box("MemoTxt")->text(), QStringLiteral("caf"));
    EXPECT_EQ(msgs.beeps(), 1);
    nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdExit"))->click();

    // A project name another program stored with one: the hand-off names the
    // character, writes no list file and starts no program.
    DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
        ->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE データパス = ?"),
               {QStringLiteral("Café 北町"), QStringLiteral("GENBA001.MDB")});
    // The project name is held in the session, so the form is loaded again to take up the changed
    // one. The assert below makes sure the session has it before the run is tried.
    nav.unload(QStringLiteral("TOUROKUKAKOU"));
    start();
    ASSERT_EQ(app.session.CurKojNa, QStringLiteral("Café 北町"));
    ASSERT_NE(open(), nullptr);
    msgs.answer(Mb::OK, QStringLiteral("PRTkakou.csv に書けない文字「é」があります：Café 北町"));
    nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdDadorReadPrt"))->click();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(QFile::exists(listFile));
    EXPECT_TRUE(runner.starts().empty());
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunPrintScreen, TheWeightBoxWritesItsSettingAtOnceAndF3DoesNothing)
{
    // Stored before the screen opens, because the box takes its first state from the setting.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("加工明細重量印字有無"), QStringLiteral("0"));
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(check("PrtJF")->isChecked());
    check("PrtJF")->click();
    // The fallback is an empty text, so a setting that was never written fails here and does not
    // pass as a default.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("加工明細重量印字有無"), QString()),
              QStringLiteral("1"));
    key(VbKey::F3);
    EXPECT_EQ(current(), kForm);
    EXPECT_EQ(requestCount(), 0);
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// With 重量を印字する off the lines print no weights, and each page still
// ends with its installed weight.
TEST_F(PellunPrintScreen, WithWeightsOffEachPageStillPrintsItsInstalledWeight)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("加工明細重量印字有無"), QStringLiteral("0"));
    ASSERT_NE(open(), nullptr);
    // Without tags the run ends after the sheet, and no layout choice has to be answered.
    check("DadorEfchk")->setChecked(false);
    key(VbKey::F1);
    ASSERT_EQ(rec.pages(), 3);
    // 2.5 m × 2 and 2.0 m × 3 of D13, 1.0 m × 8 of D10.
    const QStringList totals{QStringLiteral("      5"), QStringLiteral("      6"), QStringLiteral("      4")};
    // At the usual 0.995 kg/m for D13 and 0.56 kg/m for D10 the lengths weigh 4.975, 5.97 and 4.48
    // kg, which print as 5, 6 and 4, right-aligned in seven places.
    for (int page = 1; page <= 3; ++page) {
        const auto ops = rec.textsContaining(QStringLiteral("ﾍﾟｰｼﾞ取付重量"));
        const auto at = std::find_if(ops.begin(), ops.end(), [page](const PrintOp& o) { return o.page == page; });
        ASSERT_NE(at, ops.end()) << page;
        EXPECT_EQ(at->text, QStringLiteral("ﾍﾟｰｼﾞ取付重量") + totals[page - 1] + QStringLiteral(" Kg"));
    }
    // The label of the line weights must not appear on any page, while the page totals above
    // remain.
    EXPECT_TRUE(rec.textsContaining(QStringLiteral("取付㎏")).isEmpty());
}

// The read-sheet list through the screen, byte for byte: each number after
// its blank, the diameter bare, the figures of each line's own stock
// length (the rows' own 6.0 m and 4.0 m with 定尺チェック on).
TEST_F(PellunPrintScreen, TheReadSheetListFileHasTheLayoutTheOutsidePrinterReads)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺チェック"), QStringLiteral("定尺"), QStringLiteral("1"));
    runner.setInstalled(PRTWexhal::readSheetProgram());
    ASSERT_NE(open(), nullptr);
    nav.form(kForm)->control<QPushButton>(QStringLiteral("cmdDadorReadPrt"))->click();
    const Session& s = app.session;
    // The grades are taken from the same session the screen uses, so the expected text follows the
    // project's settings and does not fix them here.
    const auto header =
        shared::tags::currentReadSheetHeader(app.session, QString(), shared::tags::ReadSheetNumbers::AfterBlank);
    const QString grade = header.gradeOf(13);
    const QString grade10 = header.gradeOf(10);
    // The placeholders are filled lowest first: project number, then project name, list name and
    // date together, then diameter and grade. The figures of the line follow, then the shape
    // number, ten zeros and two blanks.
    const auto line = [&](const char* name, const char* date, int futosa, const QString& g, const char* figures) {
        QString l = QStringLiteral("\" %1\",\"%2\",\" %3\",\"　\",\"%4\",\" 999\",\" 1\",\" 2\",%5,\"%6\",")
                        .arg(s.CurKojNo)
                        .arg(s.CurKojNa, QString::fromLatin1(name), QString::fromLatin1(date))
                        .arg(futosa)
                        .arg(g)
                    + QString::fromLatin1(figures) + QStringLiteral(",\" 11\"");
        for (int i = 0; i < 10; ++i)
            l += QStringLiteral(",\" 0\"");
        return l + QStringLiteral(",\" \",\" \"\r\n");
    };
    // The figures agree by division: 6.0 m holds two cuts of 2500, so 2 pieces take 1 bar; 4.0 m
    // holds four of 1000, so 8 pieces take 2 bars. The last two are the weights of the pieces and
    // of the whole bars, 5 and 6 for the first line. The undated line comes before the dated one,
    // and a missing date is eight blanks wide.
    const QString want =
        line("1", "        ", 13, grade, "\" 2500\",\" 2\",\" 6\",\" 2\",\" 1\",\" 5\",\" 6\"")
        + line("1", "24/05/01", 13, grade, "\" 2000\",\" 3\",\" 6\",\" 3\",\" 1\",\" 6\",\" 6\"")
        + line("2", "        ", 10, grade10, "\" 1000\",\" 8\",\" 4\",\" 4\",\" 2\",\" 4\",\" 4\"");
    QFile f(DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray got = f.readAll();
    // Compared as CP932 bytes, so a wrong encoding or line end fails too; the text is decoded only
    // for the failure message.
    EXPECT_EQ(got, vb::ToCp932(want)) << vb::FromCp932(got).toStdString();
}

} // namespace
} // namespace qmv::pellun::test

namespace qmv::pellun::test {
namespace {

// Another program's entry has the list open: the run refuses before it
// asks or marks anything, and the screen stays; once the entry has ended
// the run marks the rows it hands to the tags.
TEST_F(PellunPrintScreen, TheRunWaitsForAnEntryElsewhere)
{
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    // The folder must exist on disk before the list can be held open from elsewhere.
    QDir().mkpath(DataRoot::resolve(folder));
    ASSERT_NE(open(), nullptr);
    check("DadorMchk")->setChecked(false);
    check("DadorEfchk")->setChecked(false);
    {
        // Holds the list open until the end of this block, which is what lets the second F1 go
        // through.
        const auto entry = qmv::test::listOpenElsewhere(folder, QStringLiteral("GENBA001.MDB"));
        msgs.answer(Mb::OK, QStringLiteral("は、いま入力中です。\r入力を終了してから、もう一度エフ印刷して下さい。"));
        key(VbKey::F1);
        EXPECT_EQ(current(), kForm);
        EXPECT_EQ(requestCount(), 0);
        EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1")).toInt(), 0);
        EXPECT_EQ(msgs.pending(), 0);
    }
    // The same screen is used again without being reopened, so the refusal must have left its
    // picks and boxes as they were.
    key(VbKey::F1);
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 表示ﾌﾗｸﾞ = 1")).toInt(), 4);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // The run must also have let go of the list itself, or an entry elsewhere could not open it
    // now.
    EXPECT_TRUE(qmv::test::entryElsewhereOpens(folder, QStringLiteral("GENBA001.MDB")));
}

} // namespace
} // namespace qmv::pellun::test
