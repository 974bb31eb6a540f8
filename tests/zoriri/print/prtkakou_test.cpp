// The processing-list print form driven by its keys and controls: panels,
// the run button's own keys, the range boxes and their refusals, the
// whole-list question, the machine filter, the delivery-note hand-off and
// what the form hands the sheet printer.

#include "PrintFormFixture.h"

#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/PrintProgress.h"
#include "shared/reports/ReportTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

using shared::reports::SheetDocument;
using shared::reports::SheetOutcome;

const QString kForm = QStringLiteral("PRTKAKOU");
const QString kHalvex = QStringLiteral("\\QMV\\Dador\\Halvex.exe");
const QString kRangeError = QStringLiteral("入力された頁もしくは行が不正です。\r\r入力し直して下さい。");

// One printer installed on the machine, for the prints that run the sheet
// printer of the form itself.
struct OnePrinterInstalled {
    OnePrinterInstalled() { Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP")); }
    ~OnePrinterInstalled() { Printers::resetForTests(); }
};

class PrtkakouTest : public PrintFormTest {
protected:
    // The form opened from the second menu with its own sheet printer, and
    // the whole list printed with F1 and a yes; back at the menu after.
    void printWholeList()
    {
        nav.hide(current());
        nav.show(QStringLiteral("SUBMENU"));
        key(VbKey::F2);
        ASSERT_EQ(current(), kForm);
        settle();
        msgs.answer(Mb::Yes, QStringLiteral("zevの全ページを印刷します。"));
        key(VbKey::F1);
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    }
    // The same on the machine's printer, its pages kept by `rec`.
    void printWholeListOnTheMachinePrinter(RecordingBackend& rec)
    {
        Printers::setBackendFactory(
            [&rec, this](const QString&) { return std::make_unique<qmv::test::ForwardingBackend>(rec, 0, m_killed); });
        app.session.SyukeiPrinterName = QStringLiteral("Canon LBP");
        printWholeList();
    }
    int m_killed = 0;
    void SetUp() override
    {
        PrintFormTest::SetUp();
        addLines(45);  // pages 1 and 2 full, page 3 rows 1..5
    }
    QPushButton* button(const char* name) const { return form()->control<QPushButton>(QString::fromLatin1(name)); }
    // The range panel opened with F5 or F7 and a range typed.
    void rangeOf(int openKey, const QString& sp, const QString& sg, const QString& ep, const QString& eg)
    {
        key(openKey);
        fillRange(sp, sg, ep, eg);
    }
};

TEST_F(PrtkakouTest, OpensWithTheProjectTheMainPanelAndTheLongNameTicked)
{
    openPrint();
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("建築・zev印字"));
    EXPECT_EQ(text(kForm, QStringLiteral("lblKojNo")), QStringLiteral("001"));
    EXPECT_EQ(text(kForm, QStringLiteral("lblKojNa")), app.session.CurKojNa);
    EXPECT_TRUE(form()->control<QCheckBox>(QStringLiteral("chkLongName"))->isChecked());
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_FALSE(shown("SSPanel2"));
    for (const char* name : {"cmdDadorIkatuPrint", "cmdDadorPagePrint", "Command1", "cmdExit"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta", "KNNJUPrt", "Label10", "Text1", "Text2"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(button("cmdDadorIkatuPrint")->text(), QStringLiteral("zev・一括印字（F1）"));
    EXPECT_EQ(button("cmdDadorPagePrint")->text(), QStringLiteral("zev・頁別印字（F5）"));
    EXPECT_EQ(button("Command1")->text(), QStringLiteral("送り状・頁別印字（F7）"));
    EXPECT_EQ(button("cmdExit")->text(), QStringLiteral("終了（ESC）"));
    EXPECT_TRUE(app.session.dbGenba);

    // Esc leaves for the second menu; the next opening starts afresh.
    key(VbKey::F5);
    fillRange("1", "1", "1", "2");
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_FALSE(nav.isLoaded(kForm));
    openPrint();
    EXPECT_EQ(boxTexts(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_EQ(form()->okuriflg, 0);
    EXPECT_TRUE(msgs.shown().isEmpty());

    // The project number always in three digits.
    key(VbKey::Escape);
    app.session.CurKojNo = 7;
    nav.hide(QStringLiteral("SUBMENU"));
    nav.show(kForm);
    EXPECT_EQ(text(kForm, QStringLiteral("lblKojNo")), QStringLiteral("007"));
}

TEST_F(PrtkakouTest, WholeListAsksFirstAndReturnsToTheMenuAfterPrinting)
{
    app.KakouchoJyuuryo = 2;
    app.TooriKaiInji = 1;
    openPrint();
    app.session.PageRangeMode = -1;

    msgs.answer(Mb::No);
    key(VbKey::F1);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("zevの全ページを印刷します。\r\n本当に良いですか?"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("印刷の確認"));
    EXPECT_EQ(msgs.shown()[0].style, Mb::YesNo | Mb::DefaultButton2);
    EXPECT_TRUE(sheets.calls.empty());
    EXPECT_EQ(current(), kForm);
    EXPECT_EQ(app.session.PageRangeMode, -1);

    form()->control<QCheckBox>(QStringLiteral("chkLongName"))->setChecked(false);
    msgs.answer(Mb::Yes);
    key(VbKey::F1);
    ASSERT_EQ(sheets.calls.size(), 1u);
    const auto& call = sheets.calls[0];
    EXPECT_EQ(call.choice.document, SheetDocument::WholeList);
    EXPECT_FALSE(call.choice.longName);
    EXPECT_EQ(call.choice.machineFilter, 0);
    EXPECT_EQ(call.settings.weights, 2);
    EXPECT_EQ(call.settings.tooriKai, 1);
    EXPECT_EQ(app.session.PageRangeMode, 0);
    // PRINTDLG showed each page and went with the print.
    EXPECT_EQ(call.progressSeen, QStringList({"印刷|1", "印刷|2"}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<shared::PRINTDLG*>(w)) << "the progress window stayed";
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

// The window a PDF print leaves, while it shows.
QWidget* pdfNotice()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PDFDONE") && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(PrtkakouTest, APrintToTheBuiltInPdfPrinterNamesTheFileWritten)
{
    const OnePrinterInstalled installed;
    // A printer of this machine prints without a word.
    RecordingBackend rec;
    printWholeListOnTheMachinePrinter(rec);
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(pdfNotice(), nullptr);

    // The built-in PDF printer: the window after the print names the file.
    Printers::setBackendFactory({});
    app.session.SyukeiPrinterName = QStringLiteral("PDF");
    printWholeList();
    settle();
    const QString file = Printers::lastPdfDocument();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    QWidget* notice = pdfNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("lblMes"))->text(), QStringLiteral("PDFファイルに印刷しました。"));
    const QString named = notice->findChild<QLabel*>(QStringLiteral("lblFile"))->text();
    EXPECT_EQ(named, QDir::toNativeSeparators(file));
    EXPECT_TRUE(named.contains(QStringLiteral("PRINTS")));
    // It takes nothing from the menu that printed: the keys go on there.
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    notice->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_EQ(pdfNotice(), nullptr);
    EXPECT_EQ(msgs.pending(), 0);
}

// A name and a mark another program stored with a leading byte-order mark
// print as stored, mark and all.
TEST_F(PrtkakouTest, TextsStoredWithAByteOrderMarkPrintAsStored)
{
    const OnePrinterInstalled installed;
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
        ->exec(QStringLiteral("UPDATE 加工テーブル SET 名称 = CAST(x'efbbbfe6a281' AS TEXT), 符号 = CAST(x'efbbbf4331' AS TEXT) "
                              "WHERE 行No = 3"));
    RecordingBackend rec;
    printWholeListOnTheMachinePrinter(rec);
    EXPECT_TRUE(rec.ended());
    EXPECT_FALSE(rec.textsContaining(QChar(0xFEFF) + QStringLiteral("梁")).isEmpty());
    EXPECT_FALSE(rec.textsContaining(QChar(0xFEFF) + QStringLiteral("C1")).isEmpty());
}

// The PDF window is one of its program's windows, never above every other
// program's: it stays with the screen the print went back to, and goes when
// the clerk's work moves on from there (another screen, the weight tally
// program run from the menu, which hides it meanwhile) or the program ends.
TEST_F(PrtkakouTest, ThePdfWindowGoesWithTheScreenThePrintWentBackTo)
{
    const OnePrinterInstalled installed;
    Printers::setBackendFactory({});
    app.session.SyukeiPrinterName = QStringLiteral("PDF");
    runner.setInstalled(QStringLiteral("\\QMV\\dorvan1.exe"));
    const struct {
        const char* what;
        std::function<void()> moveOn;
    } ways[] = {
        {"the weight tally program run (F1)", [this] { key(VbKey::F1); }},
        {"back to the main menu (Esc)", [this] { key(VbKey::Escape); }},
        {"the program's end", [this] { nav.endProgram(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        printWholeList();
        settle();
        auto* notice = qobject_cast<shared::PDFDONE*>(pdfNotice());
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(notice->owner(), nav.form(QStringLiteral("SUBMENU")));
        way.moveOn();
        settle();
        EXPECT_EQ(pdfNotice(), nullptr);
    }
    EXPECT_EQ(startsOf(QStringLiteral("\\QMV\\dorvan1.exe")).size(), 1);
}

// A stored length another program left as a text or out of range is no
// length on the sheet: the whole list prints to its end.
TEST_F(PrtkakouTest, AStoredLengthThatIsNoAmountPrintsAsNone)
{
    const OnePrinterInstalled installed;
    updateLine(3, QStringLiteral("伸定尺"), QStringLiteral("abc"));
    updateLine(4, QStringLiteral("伸定尺"), 1e300);
    RecordingBackend rec;
    printWholeListOnTheMachinePrinter(rec);
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(PrtkakouTest, EmptyBoxesInTheRangePanelStillMeanTheWholeEstimateSheet)
{
    openPrint();
    key(VbKey::F7);
    ASSERT_TRUE(shown("SSPanel2"));
    msgs.answer(Mb::Yes);
    key(VbKey::F1);
    ASSERT_EQ(sheets.calls.size(), 1u);
    EXPECT_EQ(sheets.calls[0].choice.document, SheetDocument::WholeList);
}

TEST_F(PrtkakouTest, RangePrintsHandTheRightDocumentAndBounds)
{
    struct Case {
        int openKey;
        const char* how;  // which key or click runs it
        SheetDocument document;
    } cases[] = {
        {VbKey::F5, "F1 box", SheetDocument::PageRange},
        {VbKey::F5, "F2 run", SheetDocument::PageRowRange},
        {VbKey::F7, "F1 run", SheetDocument::PageRangeSlip},
        {VbKey::F7, "click rows", SheetDocument::PageRowRangeSlip},
        {VbKey::F5, "click run", SheetDocument::PageRange},
        {VbKey::F7, "Enter run", SheetDocument::PageRangeSlip},
    };
    openPrint();
    for (const Case& c : cases) {
        sheets.calls.clear();
        rangeOf(c.openKey, "1", "5", "2", "3");
        const QString how = QString::fromLatin1(c.how);
        if (how == "F1 box") {
            key(VbKey::F1);
        } else if (how == "Enter run") {
            button("cmDoPage")->setFocus();
            key(VbKey::Return);
        } else if (how.endsWith("run") && how.startsWith('F')) {
            button("cmDoPage")->setFocus();
            key(how.startsWith("F1") ? int(VbKey::F1) : int(VbKey::F2));
        } else {
            button(how == "click run" ? "cmDoPage" : "cmDoPGPage")->click();
        }
        ASSERT_EQ(sheets.calls.size(), 1u) << c.how;
        const auto& choice = sheets.calls[0].choice;
        EXPECT_EQ(choice.document, c.document) << c.how;
        EXPECT_EQ(choice.firstGyoNo, 5) << c.how;
        EXPECT_EQ(choice.lastGyoNo, 23) << c.how;
        EXPECT_EQ(app.session.PageRangeFirstGyoNo, 5);
        EXPECT_EQ(app.session.PageRangeLastGyoNo, 23);
        EXPECT_EQ(app.session.PageRangeMode, -1);
        EXPECT_EQ(focused(), button("cmdEndInput")) << c.how;
        EXPECT_EQ(boxTexts(), QStringList({"1", "5", "2", "3"})) << c.how;
        EXPECT_TRUE(shown("SSPanel2"));
        // Enter on the panel's end button goes back to the main panel.
        key(VbKey::Return);
        EXPECT_TRUE(shown("SSPanel3"));
    }
    EXPECT_TRUE(msgs.shown().isEmpty());

    // F1 on the main panel with the boxes still filled prints that range again
    // in the layout chosen last, without a question.
    sheets.calls.clear();
    key(VbKey::F7);
    key(VbKey::Left);  // ← in the start box: back, boxes kept
    EXPECT_TRUE(shown("SSPanel3"));
    key(VbKey::F1);
    ASSERT_EQ(sheets.calls.size(), 1u);
    EXPECT_EQ(sheets.calls[0].choice.document, SheetDocument::PageRangeSlip);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PrtkakouTest, RefusedRangesEmptyEveryBoxAndPrintNothing)
{
    struct Case {
        const char* name;
        QStringList range;
    } cases[] = {
        {"no such end row", {"1", "1", "3", "6"}},
        {"start after end", {"2", "1", "1", "20"}},
        {"an empty box", {"1", "", "1", "3"}},
        {"no such start page", {"9", "1", "1", "3"}},
    };
    openPrint();
    app.session.PageRangeFirstGyoNo = 77;
    for (const Case& c : cases) {
        msgs.clear();
        rangeOf(VbKey::F5, c.range[0], c.range[1], c.range[2], c.range[3]);
        button("cmDoPage")->setFocus();
        msgs.answer(Mb::Continue);
        key(VbKey::F2);
        ASSERT_EQ(msgs.shown().size(), 1) << c.name;
        EXPECT_EQ(msgs.shown()[0].text, kRangeError) << c.name;
        EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("入力エラー"));
        EXPECT_EQ(msgs.shown()[0].style, Mb::CancelTryContinue);
        EXPECT_EQ(boxTexts(), QStringList({"", "", "", ""})) << c.name;
        EXPECT_EQ(focused(), box("txtStartPage")) << c.name;
        EXPECT_TRUE(sheets.calls.empty()) << c.name;
        EXPECT_EQ(app.session.PageRangeFirstGyoNo, 77) << c.name;
    }
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(PrtkakouTest, NoDataAndFailedPrintsAreSaid)
{
    openPrint();
    sheets.outcome = SheetOutcome::NoData;
    sheets.pages = 0;
    rangeOf(VbKey::F5, "1", "1", "1", "2");
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("印字データはありません"));
    EXPECT_EQ(msgs.shown()[0].style, Mb::OKOnly);

    msgs.clear();
    sheets.outcome = SheetOutcome::Printed;
    sheets.pages = 1;
    sheets.failure = QStringLiteral("プリンタ X に印刷できません。");
    msgs.answer(Mb::OK);
    key(VbKey::F1);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.shown()[0].text.startsWith(QStringLiteral("印刷できませんでした。")));
    EXPECT_TRUE(msgs.shown()[0].text.contains(sheets.failure));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("印刷エラー"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<shared::PRINTDLG*>(w)) << "the progress window stayed";
    EXPECT_EQ(current(), kForm);  // the form goes on
}

TEST_F(PrtkakouTest, RangeBoxesTakeDigitsUpToTheirLengthAndNoPaste)
{
    openPrint();
    key(VbKey::F5);
    EXPECT_EQ(focused(), box("txtStartPage"));
    type("txtStartPage", QStringLiteral("1a2-3 4567"));
    EXPECT_EQ(box("txtStartPage")->text(), QStringLiteral("12345"));
    type("txtStartGyo", QStringLiteral("x987"));
    EXPECT_EQ(box("txtStartGyo")->text(), QStringLiteral("98"));

    QApplication::clipboard()->setText(QStringLiteral("77"));
    struct Case {
        const char* box;
        int key;
        int shift;
    } pastes[] = {
        {"txtEndPage", 'V', VbKey::CtrlMask},
        {"txtEndPage", VbKey::Insert, VbKey::ShiftMask},
        {"txtEndGyo", 'V', VbKey::CtrlMask},
    };
    for (const Case& c : pastes) {
        box(c.box)->setFocus();
        box(c.box)->clear();
        key(c.key, c.shift);
        EXPECT_EQ(box(c.box)->text(), QString()) << c.box << " " << c.key;
    }
}

TEST_F(PrtkakouTest, BoxKeysWalkThePanel)
{
    openPrint();
    key(VbKey::F5);
    fillRange("1", "2", "3", "4");
    const char* order[] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
    for (int i = 0; i < 3; ++i) {
        key(VbKey::Return);
        EXPECT_EQ(focused(), box(order[i + 1]));
        EXPECT_EQ(box(order[i + 1])->selectedText(), box(order[i + 1])->text());
    }
    key(VbKey::Return);  // the end-row box: focus on 実行 without pressing it
    EXPECT_EQ(focused(), button("cmDoPage"));
    EXPECT_TRUE(sheets.calls.empty());

    box("txtEndGyo")->setFocus();
    key(VbKey::F2);  // F2 in the end-row box: focus on 実行(頁行あり)
    EXPECT_EQ(focused(), button("cmDoPGPage"));
    EXPECT_TRUE(sheets.calls.empty());

    box("txtEndGyo")->setFocus();
    for (int i = 3; i > 0; --i) {
        key(VbKey::Left);
        EXPECT_EQ(focused(), box(order[i - 1]));
    }
    key(VbKey::Right);
    EXPECT_EQ(focused(), box("txtStartGyo"));
    key(VbKey::Left);
    key(VbKey::Left);  // ← in the start page: the main panel, values kept
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_FALSE(shown("SSPanel2"));
    key(VbKey::F5);
    EXPECT_EQ(boxTexts(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(box("txtStartPage")->selectedText(), QStringLiteral("1"));

    // Esc on 実行 returns to the main panel; Esc in a box leaves the form.
    button("cmDoPage")->setFocus();
    key(VbKey::Escape);
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_EQ(current(), kForm);
    key(VbKey::F5);
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(PrtkakouTest, MachineFilterButtonsAndTheirKeys)
{
    app.AutoDadorUmu = 1;
    openPrint();
    EXPECT_TRUE(shown("EfuKKipan"));
    EXPECT_TRUE(shown("EfuKKjidou"));
    EXPECT_TRUE(shown("EfuKKta"));
    EXPECT_FALSE(shown("cmdDadorIkatuPrint"));
    EXPECT_EQ(button("EfuKKjidou")->text(), QStringLiteral("自動機加工分のみ    (F3)"));

    struct Case {
        int key;
        int16_t mode;
    } cases[] = {{VbKey::F3, 2}, {VbKey::F4, 3}, {VbKey::F2, 1}};
    for (const Case& c : cases) {
        nav.activate(kForm);  // each activation puts the filter buttons back
        ASSERT_TRUE(shown("EfuKKipan"));
        key(c.key);
        EXPECT_EQ(app.EfuKKMode, c.mode);
        EXPECT_FALSE(shown("EfuKKipan"));
        EXPECT_TRUE(shown("cmdDadorIkatuPrint"));
        // With the print buttons back, F2 to F4 choose nothing.
        key(VbKey::F3);
        EXPECT_EQ(app.EfuKKMode, c.mode);
    }
    // The print keys work before a filter button is pressed, with the last choice.
    nav.activate(kForm);
    rangeOf(VbKey::F5, "1", "1", "1", "3");
    key(VbKey::F1);
    ASSERT_EQ(sheets.calls.size(), 1u);
    EXPECT_EQ(sheets.calls[0].choice.machineFilter, 1);
    EXPECT_EQ(sheets.calls[0].settings.autoMachine, 1);
}

TEST_F(PrtkakouTest, DeliveryNotesGoToHalvexAndWait)
{
    app.NouhinUchiwakeUmu = 1;
    runner.setInstalled(kHalvex);
    bool enabledDuringRun = true;
    runner.onRun(kHalvex, [&](const ProcessStart&) { enabledDuringRun = form()->isEnabled(); });
    openPrint();
    EXPECT_TRUE(shown("KNNJUPrt"));
    key(VbKey::F9);
    rangeOf(VbKey::F5, "1", "3", "3", "5");
    key(VbKey::F9);  // in a box: all pages again
    button("cmDoPage")->setFocus();
    key(VbKey::F9);  // on 実行: the range
    EXPECT_EQ(focused(), button("cmDoPage"));
    button("KNNJUPrtPg")->click();
    const auto starts = startsOf(kHalvex);
    ASSERT_EQ(starts.size(), 4);
    const QStringList args[] = {{"1,1,99"}, {"1,1,99"}, {"1,1,99,1,3,3,5"}, {"1,1,99,1,3,3,5"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(starts[i].parsed.program.toLower(), kHalvex.toLower());
        EXPECT_EQ(starts[i].parsed.args, args[i]) << i;
        EXPECT_EQ(starts[i].mode, WaitMode::Wait);
        EXPECT_EQ(starts[i].windowStyle, 1);
    }
    EXPECT_TRUE(sheets.calls.empty());
    EXPECT_FALSE(enabledDuringRun);  // the form takes no input meanwhile
    EXPECT_TRUE(form()->isEnabled());

    // A refused range starts nothing.
    fillRange("1", "3", "9", "9");
    msgs.answer(Mb::Continue);
    button("KNNJUPrtPg")->click();
    EXPECT_EQ(startsOf(kHalvex).size(), 4);
    EXPECT_EQ(boxTexts(), QStringList({"", "", "", ""}));
}

TEST_F(PrtkakouTest, DeliveryNotesNotInUseOrNotInstalled)
{
    openPrint();
    key(VbKey::F9);  // not in use: nothing
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_TRUE(msgs.shown().isEmpty());

    app.NouhinUchiwakeUmu = 1;
    msgs.answer(Mb::OK);
    key(VbKey::F9);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].text, ProcessRunner::notInstalledMessage(kHalvex));
    EXPECT_EQ(current(), kForm);
    EXPECT_TRUE(form()->isEnabled());
}

TEST_F(PrtkakouTest, ReaderNoticeOnlyAfterTheReaderRan)
{
    Settings::SaveSetting(QStringLiteral("dador"), QStringLiteral("ルクソン"), QStringLiteral("読取最終頁"),
                          QStringLiteral("12"));
    Settings::SaveSetting(QStringLiteral("dador"), QStringLiteral("ルクソン"), QStringLiteral("読取最終行"),
                          QStringLiteral("7"));
    openPrint();  // zoriri never runs the reader
    EXPECT_FALSE(shown("Label10"));
    key(VbKey::Escape);

    app.ReaderRunFlg = 1;
    openPrint();
    for (const char* name : {"Label10", "Text1", "Label3", "Text2", "Label4"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("12"));
    EXPECT_EQ(box("Text2")->text(), QStringLiteral("7"));
    EXPECT_EQ(app.ReaderLastPage, 12);
    key(VbKey::Escape);

    Settings::SaveSetting(QStringLiteral("dador"), QStringLiteral("ルクソン"), QStringLiteral("読取最終行"),
                          QStringLiteral("0"));
    openPrint();
    EXPECT_FALSE(shown("Label10"));
    EXPECT_FALSE(shown("Text1"));
}

} // namespace
} // namespace qmv::zoriri::test
