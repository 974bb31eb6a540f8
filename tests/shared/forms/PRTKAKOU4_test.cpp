// The read-sheet list print form driven by its keys and controls: the reader
// line, the filter buttons and keys, the range boxes and their refusals, the
// two runs and where each leaves the form.

#include "shared/forms/tags/PRTKAKOU4.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kForm = QStringLiteral("PRTKAKOU4");
const QString kAll = QStringLiteral("zevの全ページを印刷します。");
const QString kRangeError = QStringLiteral("入力された頁もしくは行が不正です。");

// Each test runs against a fresh project database of 40 rows with scripted message answers and a
// recording runner, so no dialog opens and no program really starts. The context points at the
// counters held here, which lets a test read back what the form wrote.
class Prtkakou4Test : public test::SharedTest {
protected:
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    Navigator nav;
    int16_t filter = 0;
    int16_t lastPage = 0, lastGyo = 0;
    ReadSheetFormContext ctx{s};

    void SetUp() override
    {
        s.SentakuDBMei = "GENBA012.MDB";
        s.CurKojNo = 12;
        s.CurKojNa = "中央ビル";
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        auto db = test::makeDb("\\QMV\\DATA\\GENBA012.MDB", schema::genbaTables());
        for (int i = 1; i <= 40; ++i) {
            // Twenty rows to a page: i = 20 gives page 1 row 20, and i = 21 gives page 2 row 1.
            // The expected line counts below rest on this layout.
            const int page = (i - 1) / 20 + 1;
            test::insertRow(*db, "加工テーブル",
                            {{"行No", i}, {"追加No", 0}, {"頁", page}, {"行", i - (page - 1) * 20}, {"太さ", 13},
                             {"伸切寸", 1000 + i}, {"合計", 2}, {"形状No", 1},
                             {"加工機ID", i % 2 ? QVariant("A") : QVariant()}});
        }
        db.reset();
        auto t = test::makeDb(schema::kPrintRequestsTemplate, schema::printRequestTables());
        // The template is only needed as a file on disk, so both this handle and the registry's
        // hold on it are dropped before a form runs.
        t.reset();
        DatabaseRegistry::release(schema::kPrintRequestsTemplate);
        runner.setInstalled("\\qmv\\Wexhal4.exe");
        ctx.jidoukiFilter = &filter;
        ctx.readerLastPage = &lastPage;
        ctx.readerLastGyo = &lastGyo;
        ctx.returnForm.clear();
        nav.setOnAllClosed([] {});
        // A message with no scripted answer fails the test. Runs without a preceding answer call
        // therefore also prove that nothing was asked.
        msgs.setOnUnexpected([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        // The reverse check: an answer still queued here means an expected message never appeared.
        EXPECT_EQ(msgs.pending(), 0);
        SharedTest::TearDown();
    }
    Form* open()
    {
        // The context is copied at registration, so a change to ctx reaches the form only through
        // the next open(). The pointers inside the copy still lead to the fixture's counters.
        const ReadSheetFormContext c = ctx;
        registerReadSheetForm(nav, [c] { return c; });
        return nav.show(kForm);
    }
    Form* form() const { return nav.form(kForm); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    // isHidden() reports the control's own hidden state, not that of its parents, so a control on
    // a hidden panel can still count as shown.
    bool shown(const char* name) const { return !form()->control<QWidget>(QString::fromLatin1(name))->isHidden(); }
    void type(const char* name, const QString& text)
    {
        box(name)->setFocus();
        box(name)->setText(text);
    }
    // Counts the newlines in the hand-over list, one per row handed over; -1 means the file could
    // not be opened, which differs from an empty list's 0.
    int lines()
    {
        QFile f(DataRoot::resolve(schema::kReadSheetList));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(f.readAll().count('\n'));
    }
};

TEST_F(Prtkakou4Test, OpensOnTheButtonPanelWithTheReaderLine)
{
    Settings::SaveSetting("Dador", "ルクソン", "読取最終頁", "3");
    Settings::SaveSetting("Dador", "ルクソン", "読取最終行", "5");
    open();
    EXPECT_EQ(form()->control<QLabel>("lblKojNo")->text(), "012");
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_FALSE(shown("SSPanel2"));
    EXPECT_FALSE(shown("Text1"));  // no reading since the program started
    form()->sendKey(VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kForm));

    ctx.readerRunFlg = 1;
    open();
    for (const char* name : {"Label10", "Text1", "Label3", "Text2", "Label4"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(box("Text1")->text(), "3");
    EXPECT_EQ(box("Text2")->text(), "5");
    EXPECT_EQ(lastPage, 3);
    EXPECT_EQ(lastGyo, 5);
    form()->sendKey(VbKey::Escape);

    // A last row of 0 counts as no reading, even with the run flag still set and page 3 stored.
    Settings::SaveSetting("Dador", "ルクソン", "読取最終行", "0");
    open();
    EXPECT_FALSE(shown("Text1"));
}

TEST_F(Prtkakou4Test, FilterButtonsAndTheirKeys)
{
    // With the automatic machine present the form opens on the filter buttons, and the print
    // button stays hidden until a filter is chosen.
    ctx.jidouKikaiUmu = 1;
    open();
    EXPECT_TRUE(shown("EfuKKjidou"));
    EXPECT_FALSE(shown("cmdDadorIkatuPrint"));
    form()->sendKey(VbKey::F3);
    EXPECT_EQ(filter, 2);
    EXPECT_TRUE(shown("cmdDadorIkatuPrint"));
    EXPECT_FALSE(shown("EfuKKjidou"));
    form()->sendKey(VbKey::F4);  // the buttons are gone: nothing
    EXPECT_EQ(filter, 2);
    // The all-pages run hands over the machine's rows only.
    msgs.answer(Mb::Yes, kAll);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(lines(), 20);
}

TEST_F(Prtkakou4Test, AllPagesAskFirst)
{
    open();
    // Answers are queued before the key or click, because the question is asked and answered
    // inside that call.
    msgs.answer(Mb::No, kAll);
    form()->control<QPushButton>("cmdDadorIkatuPrint")->click();
    EXPECT_TRUE(nav.isLoaded(kForm));
    // Declining leaves no trace: the request database is not even created and no program starts.
    EXPECT_FALSE(QFile::exists(DataRoot::resolve(schema::kPrintRequests)));
    EXPECT_TRUE(runner.starts().isEmpty());
    msgs.answer(Mb::Yes, kAll);
    form()->sendKey(VbKey::F1);
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_EQ(lines(), 40);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts().front().commandLine, "\\qmv\\Wexhal4.exe ");
    EXPECT_EQ(s.PageRangeMode, 0);
}

TEST_F(Prtkakou4Test, RangeBoxesMoveAndTheRangeRunStays)
{
    open();
    form()->sendKey(VbKey::F5);
    EXPECT_TRUE(shown("SSPanel2"));
    EXPECT_FALSE(shown("SSPanel3"));
    EXPECT_EQ(form()->focusWidget(), box("txtstartpage"));
    type("txtstartpage", "1");
    form()->sendKey(VbKey::Return);
    EXPECT_EQ(form()->focusWidget(), box("txtStartGyo"));
    form()->sendKey(VbKey::Right);
    EXPECT_EQ(form()->focusWidget(), box("txtendpage"));
    form()->sendKey(VbKey::Left);
    // The first Left goes from the end page to the start row, the second to the start page.
    form()->sendKey(VbKey::Left);
    EXPECT_EQ(form()->focusWidget(), box("txtstartpage"));
    form()->sendKey(VbKey::Left);  // back to the buttons, the boxes kept
    EXPECT_TRUE(shown("SSPanel3"));
    EXPECT_EQ(box("txtstartpage")->text(), "1");
    form()->sendKey(VbKey::F5);
    type("txtStartGyo", "5");
    type("txtendpage", "2");
    type("txtEndGyo", "3");
    form()->sendKey(VbKey::Right);  // nothing past the last box
    EXPECT_EQ(form()->focusWidget(), box("txtEndGyo"));
    form()->sendKey(VbKey::Return);
    EXPECT_EQ(form()->focusWidget(), form()->control<QWidget>("cmDoPage"));
    // On the range panel F1 starts the range run, not the all-pages one, and no question is
    // scripted because none is expected.
    form()->sendKey(VbKey::F1);
    EXPECT_TRUE(nav.isLoaded(kForm));
    // 16 rows from page 1 and 3 from page 2 make 19.
    EXPECT_EQ(lines(), 19);  // page 1 rows 5..20 and page 2 rows 1..3
    EXPECT_EQ(form()->focusWidget(), form()->control<QWidget>("cmdEndInput"));
    EXPECT_EQ(box("txtendpage")->text(), "2");

    // A second run with other boxes resolves them afresh, without F5.
    type("txtendpage", "1");
    // The start boxes still hold page 1 row 5, so the range is now rows 5 to 6 of page 1.
    type("txtEndGyo", "6");
    form()->control<QPushButton>("cmDoPage")->click();
    // The list is rewritten on each run; appending would give 19 + 2 = 21.
    EXPECT_EQ(lines(), 2);
    // Backwards or missing: refused, the boxes emptied, nothing handed over.
    for (const std::array<QString, 4>& bad :
         {std::array<QString, 4>{"2", "1", "1", "1"}, std::array<QString, 4>{"9", "1", "9", "2"}}) {
        // The first set ends on an earlier page than it starts; the second names page 9, while the
        // data has only pages 1 and 2.
        const char* names[] = {"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"};
        for (size_t i = 0; i < 4; ++i)
            type(names[i], bad[i]);
        msgs.answer(Mb::Cancel, kRangeError);
        form()->sendKey(VbKey::F1);
        for (const char* name : names)
            EXPECT_TRUE(box(name)->text().isEmpty()) << name;
        EXPECT_EQ(form()->focusWidget(), box("txtstartpage"));
    }
    // Only the two accepted ranges started the program; the refusals added nothing.
    EXPECT_EQ(runner.starts().size(), 2);
}

TEST_F(Prtkakou4Test, NoRowsAndMissingProgram)
{
    runner.setInstalled("\\qmv\\Wexhal4.exe", false);
    open();
    msgs.answer(Mb::Yes, kAll);
    // Two messages belong to this run: the all-pages question and then the notice naming the
    // program that is not installed.
    msgs.answer(Mb::OK, "Wexhal4.exe");
    form()->sendKey(VbKey::F1);
    EXPECT_TRUE(nav.isLoaded(kForm));  // the run ended with its message
    EXPECT_EQ(lines(), -1);
    runner.setInstalled("\\qmv\\Wexhal4.exe", true);
    {
        // The inner scope lets go of this handle before the form reads the table again.
        auto db = DatabaseRegistry::open("\\QMV\\DATA\\GENBA012.MDB");
        // A total of 0 on all rows leaves nothing to print, although the 40 rows still exist.
        db->exec("UPDATE 加工テーブル SET 合計 = 0");
    }
    msgs.answer(Mb::Yes, kAll);
    msgs.answer(Mb::OK, "データはありません");
    form()->sendKey(VbKey::F1);
    // Finding no rows closes the form, whereas the missing program above left it open.
    EXPECT_FALSE(nav.isLoaded(kForm));
    EXPECT_TRUE(runner.starts().isEmpty());
}

} // namespace
