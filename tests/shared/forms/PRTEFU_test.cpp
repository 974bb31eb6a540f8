// The bulk tag print form driven by its keys and controls: the panels, the
// range boxes and their refusals, the grid marks, the name-line cycle, the
// dispatch to the tag printer and the free-layout hand-off.

#include "shared/forms/tags/TagForms.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "shared/DiameterColors.h"
#include "shared/forms/TagFormTestSupport.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagKeys.h"
#include "support/FileProblemAsserts.h"
#include "support/KilledLocks.h"
#include "support/OpenElsewhere.h"
#include "support/Unprivileged.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kForm = QStringLiteral("PRTEFU");
const QString kRangeError = QStringLiteral("入力された頁もしくは行が不正です。");

class PrtefuTest : public test::TagFormTest {
protected:
    PrtefuTest() : TagFormTest(kForm) {}

    std::optional<FreeLayoutChoice> freeChoice;

    void SetUp() override
    {
        ReportTest::SetUp();
        auto db = makeProject(1);
        for (int i = 1; i <= 45; ++i) {
            const int page = (i - 1) / 20 + 1;
            test::insertRow(*db, "加工テーブル",
                            {{"行No", i}, {"頁", page}, {"行", i - (page - 1) * 20}, {"形状No", 0}, {"太さ", 13},
                             {"伸切寸", 1000 + i}, {"合計", 2}, {"加工機ID", i % 2 ? QVariant("A") : QVariant()}});
        }
        db.reset();
        wireContext();
        tag.chooseFreeLayout = [this](const TagFormContext::FreeLayoutAnswer& answer) { answer(freeChoice); };
    }
    Form* open(TagFormContext ctx)
    {
        registerTagForms(nav, [ctx] { return ctx; });
        Form* shown = nav.show(kForm);
        qmv::test::waitActiveOnDesktop(shown);
        return shown;
    }
    Form* open() { return open(tag); }
    int marked()
    {
        auto db = DatabaseRegistry::open(genbaPath());
        return db->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済'").toInt();
    }
};

TEST_F(PrtefuTest, PageRangePrintsTheRangeOnA4AndEnds)
{
    open();
    EXPECT_TRUE(shown("picSelectYusen"));
    EXPECT_FALSE(shown("picInputPage"));
    form()->sendKey(VbKey::F5);
    EXPECT_TRUE(shown("picInputPage"));
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "3", "1", "5"});
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_EQ(markedGyo(), QList<int>({3, 4, 5}));
    EXPECT_EQ(Printers::current(), "Canon LBP");  // restored
}

TEST_F(PrtefuTest, LayoutChoiceAnsweredWhenItsDialogCloses)
{
    TagFormContext::LayoutAnswer pending;
    tag.chooseLayout = [&pending](const TagFormContext::LayoutAnswer& answer) { pending = answer; };
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    ASSERT_TRUE(pending);
    EXPECT_TRUE(nav.isLoaded(kForm));  // waiting for the choice
    EXPECT_EQ(marked(), 0);
    pending(0);  // Esc in the dialog: nothing printed, the form ends
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(PrtefuTest, WithoutItsOwnChoiceTheLayoutDialogIsAsked)
{
    tag.chooseLayout = nullptr;
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    Form* lay = nav.form("PRTEFULAY");
    ASSERT_NE(lay, nullptr);
    lay->sendKey(VbKey::F5);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo(), QList<int>({1, 2}));
    EXPECT_EQ(rec.beginPaper(), Paper::A4);
}

TEST_F(PrtefuTest, BackwardsRangeIsRefusedForPrintAndMarks)
{
    open();
    form()->sendKey(VbKey::F5);
    msgs.answer(Mb::Cancel, kRangeError);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "5", "1", "3"});
    EXPECT_TRUE(nav.isLoaded(kForm));
    EXPECT_EQ(box("txtstartpage")->text(), "");
    EXPECT_EQ(box("txtEndGyo")->text(), "");
    form()->sendKey(VbKey::Left);  // first box: back to the main panel
    EXPECT_TRUE(shown("picSelectYusen"));
    form()->sendKey(VbKey::F7);
    msgs.answer(Mb::Cancel, kRangeError);
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"2", "1", "1", "9"});
    EXPECT_EQ(DatabaseRegistry::open("\\QMV\\DATA\\GENBA001.MDB")
                  ->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク = -1")
                  .toInt(),
              0);
    EXPECT_EQ(rec.pages(), 0);
}

TEST_F(PrtefuTest, MarkedRowsAccumulateAndPrintOnce)
{
    open();
    msgs.answer(Mb::OK, "印字対象となる行が選択されていません！！");
    form()->sendKey(VbKey::F9);
    EXPECT_TRUE(nav.isLoaded(kForm));
    form()->sendKey(VbKey::F7);
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"1", "2", "1", "4"});
    EXPECT_EQ(box("txtStapg")->text(), "");  // emptied for the next range
    fill({"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}, {"1", "4", "2", "1"});
    form()->sendKey(VbKey::F9);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo(), QList<int>({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(rec.findTexts("Ｄ13").size(), 20);
}

TEST_F(PrtefuTest, MachineFilterNarrowsTheRows)
{
    tag.jidouKikaiUmu = 1;
    open();
    EXPECT_TRUE(shown("EfuKKjidou"));
    EXPECT_FALSE(shown("cmdBangouPrint"));
    form()->sendKey(VbKey::F3);
    EXPECT_EQ(machineFilter, 2);
    EXPECT_TRUE(shown("cmdBangouPrint"));
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "6"});
    EXPECT_EQ(markedGyo(), QList<int>({1, 3, 5}));
}

TEST_F(PrtefuTest, ContinuousAndBandedTagsTakeTheRunsPrinterOffsetAndColours)
{
    // The one-column form on the printer model that needs the 250-twip offset.
    Printers::setInstalledForTests({"Canon LBP", "EPSON VP-4200", "EPSON VP-4300"}, "Canon LBP");
    // The tag printer as 登録 stores it; each print reads it afresh.
    Settings::SaveSetting("Dador", "プリンタ", "エフ用ドライバ名", "EPSON VP-4300");
    shared::tags::writeContinuousColumns(shared::tags::ContinuousColumns::One);
    shared::tags::writePrintStyle(shared::tags::PrintStyle::Standard);
    kind = 11;
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    EXPECT_TRUE(test::hasTextAt(rec, 1, {250 + 500, 200, "中央ビル", 18, true}));
    EXPECT_EQ(rec.pages(), 1);
    // B6: the band colours of the settings and the diameter's colour.
    rec.clearOps();
    shared::tags::writeThreeTier(shared::tags::ThreeTier::B6);
    shared::tags::writeBandColorRight(0x0000FF);
    shared::tags::writeBandColorLeft(0xFF0000);
    shared::DiameterColors colours{};
    colours[1] = 0x00FF00;  // D13 green
    shared::writeDiameterColors(colours);
    kind = 41;
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "1"});
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    const auto boxes = rec.ofKind(PrintOp::FilledBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].color, qRgb(0, 0, 255));
    EXPECT_EQ(boxes[1].color, qRgb(255, 0, 0));
    ASSERT_TRUE(rec.findText("Ｄ13"));
    EXPECT_EQ(rec.findText("Ｄ13")->color, qRgb(0, 255, 0));
}

TEST_F(PrtefuTest, AllPagesAsksFirstAndLeavesEitherWay)
{
    open();
    msgs.answer(Mb::No, "エフの全ページを印刷します。");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(marked(), 0);
    // Kind 31 with margin prints the older ten-up layout from all pages.
    open();
    msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(marked(), 45);
    EXPECT_EQ(rec.pages(), 5);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    // Kind 22 prints the B5 landscape layout, six tags a sheet, on the tag
    // printer's B5 paper, and puts the report printer back.
    rec.clearOps();
    kind = 22;
    open();
    msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
    form()->sendKey(VbKey::F1);
    EXPECT_EQ(rec.beginPaper(), Paper::B5);
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_EQ(rec.pages(), 8);
    EXPECT_EQ(rec.findTexts("Ｄ13").size(), 45);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(PrtefuTest, NameLineCycleAndShortStandardBox)
{
    open();
    auto* inji = form()->control<QPushButton>("SSCommand1");
    EXPECT_EQ(inji->text(), "取引先名を表示");
    inji->click();
    EXPECT_EQ(inji->text(), "自社名を表示");
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "エフ印字", "", schema::kZavuvIni), "自社名を表示");
    form()->control<QCheckBox>("TeiPrtChk")->setChecked(true);
    EXPECT_EQ(Ini::GetPrivateProfileString("zev", "エフ定尺印字有無", "", schema::kZavuvIni), "1");
    form()->sendKey(VbKey::F5);
    EXPECT_FALSE(inji->isEnabled());
    form()->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));
}

TEST_F(PrtefuTest, PrinterFaultMarksNothing)
{
    failAt = 20;
    open();
    form()->sendKey(VbKey::F5);
    msgs.answer(Mb::OK, "印刷できませんでした。");
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "2", "20"});
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(killedDocs(), 1);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(PrtefuTest, FreeLayoutHandsTheRowsToTheTagPrinter)
{
    useTheTagPrinter();
    freeChoice = FreeLayoutChoice{12, 3};
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    EXPECT_EQ(markedGyo(), QList<int>({1, 2}));
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts().front().commandLine, "\\qmv\\efu\\Davura.exe 12,3");
    EXPECT_EQ(rec.pages(), 0);
    // Esc in the position form: nothing written, marked or started.
    freeChoice.reset();
    runner.clear();
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "3", "1", "4"});
    EXPECT_EQ(markedGyo(), QList<int>({1, 2}));
    EXPECT_TRUE(runner.starts().isEmpty());
}

TEST_F(PrtefuTest, FreeLayoutSaysWhatKeepsTheTagDataFileFromBeingWrittenAndHandsNothingOver)
{
    QMV_RUN_UNPRIVILEGED();
    useTheTagPrinter();
    freeChoice = FreeLayoutChoice{12, 3};
    const QString file = env.native(schema::kEfuKakou);
    for (const test::UnopenableWay& way : test::kUnopenableWays) {
        SCOPED_TRACE(way.what);
        env.writeFile(schema::kEfuKakou, "tags of the last run");
        if (!test::makeUnopenable(file, way.how))
            continue;
        msgs.clear();
        msgs.answer(Mb::OK, "エフデータを書き込めませんでした。");
        open();
        form()->sendKey(VbKey::F5);
        fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
        EXPECT_EQ(msgs.pending(), 0);
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(test::isUnopenableFileBox(msgs.texts().front(), "EFUkakou.mdb", way));
        EXPECT_FALSE(msgs.texts().front().contains(test::kHeldWords)) << msgs.texts().front().toStdString();
        EXPECT_TRUE(markedGyo().isEmpty());
        EXPECT_TRUE(runner.starts().isEmpty());
        if (way.how == test::Unopenable::AFolder)
            QDir(file).removeRecursively();
        QFile::remove(file);
    }
}

TEST_F(PrtefuTest, FreeLayoutReplacesATagDataFileThatIsNoDatabase)
{
    // Every run makes the file anew: what was there before is not kept.
    useTheTagPrinter();
    freeChoice = FreeLayoutChoice{12, 3};
    env.writeFile(schema::kEfuKakou, "tags of the last run");
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_EQ(markedGyo(), QList<int>({1, 2}));
    ASSERT_EQ(runner.starts().size(), 1);
    auto db = DatabaseRegistry::open(schema::kEfuKakou);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 2);
}

} // namespace

// ---------------------------------------------------------------- an entry elsewhere

namespace {

const QString kFolder = QStringLiteral("\\QMV\\DATA\\GENBA001");
const QString kInEntry = QStringLiteral("工事[ 中央ビル ]（GENBA001.MDB） は、いま入力中です。\r"
                                        "入力を終了してから、もう一度エフ印刷して下さい。");

// Another program's entry has the list open, a correction typed there not
// yet stored: each print path refuses before its first question and marks
// nothing; once the entry has ended it prints and marks what the list holds.
TEST_F(PrtefuTest, EachPrintPathWaitsForAnEntryElsewhere)
{
    QDir().mkpath(DataRoot::resolve(kFolder));
    const auto range = [this] {
        fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "3", "1", "5"});
    };
    struct PathCase {
        const char* name;
        std::function<void()> open;  // to the path, before anything is asked
        std::function<void()> print; // the path's print, question answered
        int marks;
    };
    const PathCase paths[] = {
        {"all pages", [] {},
         [this] {
             msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
             form()->sendKey(VbKey::F1);
         },
         45},
        {"page range", [this] { form()->sendKey(VbKey::F5); }, range, 3},
    };
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.name);
        DatabaseRegistry::open(genbaPath())->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL");
        open();
        c.open();
        {
            const auto entry = test::listOpenElsewhere(kFolder, QStringLiteral("GENBA001.MDB"));
            msgs.answer(Mb::OK, kInEntry);
            if (std::string(c.name) == "all pages")
                form()->sendKey(VbKey::F1);
            else
                c.print();
            EXPECT_TRUE(nav.isLoaded(kForm));
            EXPECT_EQ(marked(), 0);
            EXPECT_EQ(msgs.pending(), 0);
        }
        c.print();
        EXPECT_FALSE(nav.isLoaded(kForm));
        EXPECT_EQ(marked(), c.marks);
    }
}

// An opening's lock in the project folder left by a program never judged
// from here (in a container of this machine before it was started again,
// or on another machine): the whole list's print refuses before its
// question, saying which computer has the list in an entry since when and
// which file to remove once that computer no longer runs the suite, and
// marks nothing; once that file is removed, the print goes through.
TEST_F(PrtefuTest, TheWholeListsPrintBesideAnEntryLockOfAComputerNeverJudgedFromHereSaysThatComputer)
{
    QDir().mkpath(DataRoot::resolve(kFolder));
    const QString lock = DataRoot::resolve(kFolder) + QStringLiteral("/NewLines0123456789abcdef0123456789abcdef.lock");
    for (const auto& [what, lines] : test::linesOfHoldersElsewhere(QStringLiteral("Dador"))) {
        SCOPED_TRACE(what);
        DatabaseRegistry::open(genbaPath())->exec("UPDATE 加工テーブル SET エフ印刷指示F = NULL");
        open();
        const QDateTime since = test::leaveLockOfAHolderElsewhere(lock, lines);
        msgs.answer(Mb::OK, test::listTypedElsewhereWords(QStringLiteral("工事[ 中央ビル ]（GENBA001.MDB）"), lines,
                                                          since, lock, QStringLiteral("エフ印刷")));
        form()->sendKey(VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(nav.isLoaded(kForm));
        EXPECT_EQ(marked(), 0);
        EXPECT_TRUE(QFileInfo::exists(lock));
        ASSERT_TRUE(QFile::remove(lock));
        msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
        form()->sendKey(VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_FALSE(nav.isLoaded(kForm));
        EXPECT_EQ(marked(), 45);
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Another program's entry has the list open: each print key refuses as its
// first box, before the all-pages question, the range panel or the count of
// the marked lines, and the form stays on its first panel.
TEST_F(PrtefuTest, EachPrintKeyRefusesFirstWhileAnEntryElsewhereHasTheList)
{
    QDir().mkpath(DataRoot::resolve(kFolder));
    open();
    for (const int printKey : {VbKey::F1, VbKey::F5, VbKey::F9}) {
        SCOPED_TRACE(printKey);
        test::refusedAsItsOneBox(msgs, kFolder, QStringLiteral("GENBA001.MDB"), kInEntry,
                                 [&] { form()->sendKey(printKey); });
        EXPECT_TRUE(nav.isLoaded(kForm));
        EXPECT_TRUE(shown("picSelectYusen"));
        EXPECT_FALSE(shown("picInputPage"));
        EXPECT_EQ(marked(), 0);
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// F9 with no line marked says so and the form stays: the list is let go
// before the box, so another program's entry opens while it is up and after.
TEST_F(PrtefuTest, NothingMarkedLeavesTheListToAnEntryElsewhere)
{
    QDir().mkpath(DataRoot::resolve(kFolder));
    open();
    bool opensWhileSaid = false;
    msgs.answerOnScreen(
        [&](QWidget* box) {
            opensWhileSaid = test::entryElsewhereOpens(kFolder, QStringLiteral("GENBA001.MDB"));
            ASSERT_TRUE(test::waitActive(box));
            ASSERT_TRUE(test::keyToFocusWindow(VbKey::Return));
        },
        QStringLiteral("印字対象となる行が選択されていません！！"));
    form()->sendKey(VbKey::F9);
    EXPECT_TRUE(opensWhileSaid);
    EXPECT_TRUE(nav.isLoaded(kForm));
    EXPECT_TRUE(test::entryElsewhereOpens(kFolder, QStringLiteral("GENBA001.MDB")));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A print waiting for its layout has the list in hand: no entry opens it
// until the print has marked its lines and the form has ended.
TEST_F(PrtefuTest, AnEntryElsewhereWaitsForThePrint)
{
    QDir().mkpath(DataRoot::resolve(kFolder));
    TagFormContext::LayoutAnswer pending;
    tag.chooseLayout = [&pending](const TagFormContext::LayoutAnswer& answer) { pending = answer; };
    open();
    form()->sendKey(VbKey::F5);
    fill({"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}, {"1", "1", "1", "2"});
    ASSERT_TRUE(pending);
    EXPECT_FALSE(test::entryElsewhereOpens(kFolder, QStringLiteral("GENBA001.MDB")));
    pending(31);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(markedGyo(), QList<int>({1, 2}));
    EXPECT_TRUE(test::entryElsewhereOpens(kFolder, QStringLiteral("GENBA001.MDB")));
}

} // namespace
