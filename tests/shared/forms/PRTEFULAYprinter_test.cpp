// The tag printer of the layout choice: F1 opens the printer list while
// 登録(F1) is hidden and registers once it shows; the next tag print takes
// the printer registered there.

#include "shared/forms/tags/TagForms.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::forms;

namespace {

const QString kLay = QStringLiteral("PRTEFULAY");
const QString kAsk = QStringLiteral("プリンタドライバを登録してもよろしいですか？");

class PrtefulayPrinterTest : public test::ReportTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    // Collects the printer name each time a print backend is asked for, which shows where the
    // output would have gone.
    QStringList printedOn;
    void SetUp() override
    {
        ReportTest::SetUp();
        // The program's printer differs from both tag printers, so a print sent to the wrong one
        // shows up by name.
        Printers::setInstalledForTests({"Canon LBP", "EPSON VP-4200", "EPSON VP-4300"}, "Canon LBP");
        Printers::setCurrent("Canon LBP");
        Printers::setBackendFactory([this](const QString& printer) {
            printedOn << printer;
            return std::make_unique<test::ForwardingBackend>(rec, 0, killed);
        });
        // Has to name the same file as the database made below, or the print finds no rows.
        s.SentakuDBMei = "GENBA001.MDB";
        s.CurKojNo = 1;
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "工事テーブル", {{"番号", 1}});
        auto db = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        // A single row is enough for the print to have something to put out.
        test::insertRow(*db, "加工テーブル",
                        {{"行No", 1}, {"頁", 1}, {"行", 1}, {"形状No", 0}, {"太さ", 13}, {"伸切寸", 1000}, {"合計", 2}});
        // Lets go of the test's own handle before the forms open the database themselves.
        db.reset();
        nav.setOnAllClosed([] {});
    }
    void TearDown() override
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join("\n").toStdString();
        ReportTest::TearDown();
    }
    Form* lay() const { return nav.form(kLay); }
    QString message() const { return lay()->control<QLabel>("lblMes")->text(); }
};

TEST_F(PrtefulayPrinterTest, F1OpensTheListThenRegistersAndThePrintTakesIt)
{
    TagFormContext ctx(s);
    ctx.returnForm.clear();
    // The lambda keeps a copy, so changes to ctx have to be made before this point.
    registerTagForms(nav, [ctx] { return ctx; });
    nav.show("PRTEFU");
    msgs.answer(Mb::Yes, "エフの全ページを印刷します。");
    nav.form("PRTEFU")->sendKey(VbKey::F1);
    ASSERT_TRUE(nav.isLoaded(kLay));
    auto* box = lay()->control<TextBox>("EFUPRTNAM");
    auto* list = lay()->control<QListWidget>("PRTLST");
    // Nothing is registered yet, and this installed printer is offered rather than the program's
    // current one.
    EXPECT_EQ(box->text(), "EPSON VP-4200");
    EXPECT_TRUE(list->isHidden());
    // Kept to check later that refusing the registration brings the usual message back.
    const QString normal = message();
    lay()->sendKey(VbKey::F1);  // the button is hidden: the list opens
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(message(), "エフを印刷するプリンターをクリックして 登録ボタンをクリック");
    // The one box so far is the question about printing all pages.
    EXPECT_EQ(msgs.shown().size(), 1);  // no question yet
    // The list follows the order of Printers::names(), so an index there is also a row here.
    list->setCurrentRow(int(Printers::names().indexOf("EPSON VP-4300")));
    // No undoes the whole attempt: the former name returns to the box, and the list and its
    // message go away.
    msgs.answer(Mb::No, kAsk);
    lay()->sendKey(VbKey::F1);
    EXPECT_EQ(box->text(), "EPSON VP-4200");
    EXPECT_EQ(message(), normal);
    EXPECT_TRUE(list->isHidden());
    // A click on the box opens the list just as F1 does.
    QTest::mouseClick(box, Qt::LeftButton);
    // The row chosen before may still be current, and Qt sends no change signal for selecting the
    // same row again. Moving to row 0 first makes sure the next line counts as a change.
    list->setCurrentRow(0);
    list->setCurrentRow(int(Printers::names().indexOf("EPSON VP-4300")));
    EXPECT_EQ(box->text(), "EPSON VP-4300");
    msgs.answer(Mb::Yes, kAsk);
    // The button takes the same path as F1 with the list open, including the question.
    lay()->control<QPushButton>("PRTCHN")->click();
    EXPECT_EQ(Settings::GetSetting("Dador", "プリンタ", "エフ用ドライバ名", ""), "EPSON VP-4300");
    EXPECT_TRUE(nav.isLoaded(kLay));  // registering leaves the choice open
    // Makes the choice, which closes it and lets the waiting print run.
    lay()->sendKey(VbKey::F5);  // the A4 sheet
    EXPECT_FALSE(nav.isLoaded("PRTEFU"));
    // Exactly one backend was made, for the registered printer.
    EXPECT_EQ(printedOn, QStringList{"EPSON VP-4300"});
    // The tag printer is used for that print only; afterwards the program's own printer is current
    // again.
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

} // namespace
