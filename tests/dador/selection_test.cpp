// Dador's project selection and the project search: Enter only moves the
// list, F3 selects and returns to the start form, F4 brings the databases up
// to date and asks the entry mode, F10 searches, Esc keeps the project.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/engine/ProjectSearch.h"
#include "dador/forms/KTSearch.h"
#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "qb/CreateDataFolder.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "support/ListLines.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>

namespace qmv::dador::test {
namespace {

// Runs the project selection from the start form and follows one project, slot 7, through it while
// slot 1 is the current one. A typed number changes what the form shows; the session and the ini
// file follow when F3 or F4 takes the project. F3 leads to the start form and F4 through the mode
// question to JR, whose Esc comes back to the selection. The last test calls the search directly
// on a database, without any form.
const QString kSel = QStringLiteral("KOJSENTK");

class SelectionTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        // The two name columns serve different places: the selection form shows the long name,
        // while the session takes the short one. Slot 7 gets different texts in both so that the
        // tests can tell them apart.
        setSlot(1, QStringLiteral("長い工事名"), QStringLiteral("北棟新築工事"));
        setSlot(7, QStringLiteral("工事名"), QStringLiteral("南棟"));
        setSlot(7, QStringLiteral("長い工事名"), QStringLiteral("南棟増築工事"));
        // Registered: its project database is made with it.
        ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate),
                                       QStringLiteral("\\QMV\\DATA\\GENBA007.MDB"), false));
        // The slots and the database of project 7 must be in place before the program starts and
        // the selection lists them.
        start();
        key(VbKey::F11);
        ASSERT_EQ(current(), kSel);
    }
    void typeNumber(int n)
    {
        Form* f = nav.form(kSel);
        auto* box = f->control<TextBox>(QStringLiteral("txtKojNo"));
        box->setFocus();
        box->setText(QString::number(n));
        // The Return goes to the number box itself, as it would from a user typing there; setting
        // the text alone does not move the list.
        deliverKey(box, VbKey::Return);
    }
    QString selLabel(const char* name) const { return nav.form(kSel)->control<QLabel>(QString::fromLatin1(name))->text(); }
};

TEST_F(SelectionTest, EnterMovesTheListOnlyAndF3Selects)
{
    EXPECT_EQ(selLabel("lblKoujiMei"), QStringLiteral("北棟新築工事"));
    typeNumber(7);
    EXPECT_EQ(selLabel("lblKojNo"), QStringLiteral("007"));
    EXPECT_EQ(selLabel("lblKoujiMei"), QStringLiteral("南棟増築工事"));
    // Still the old project.
    EXPECT_EQ(app.shared.session.CurKojNo, 1);
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA001.MDB"));
    // Up to here the session and the ini file still name project 1. F3 changes both together, so
    // the next program reads the same project the session holds.
    key(VbKey::F3);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(app.shared.session.CurKojNo, 7);
    EXPECT_EQ(app.shared.session.CurKojNa, QStringLiteral("南棟"));
    EXPECT_EQ(zavuv(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名")), QStringLiteral("GENBA007.MDB"));
}

TEST_F(SelectionTest, ACustomerCodeWithoutARowGivesF3OneBlankAndF4ThePreviousName)
{
    auto kyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku));
    // Code 900 must have no row, and code 3 is cleared first so that the insert leaves just the
    // one name for it.
    kyaku->exec(QStringLiteral("DELETE FROM T_取引先 WHERE 会社コード IN (3, 900)"));
    kyaku->exec(QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (3, '山本鉄筋')"));
    struct Case {
        int customer;
        int key;
        // The keys differ for a code without a row: F3 sets a single blank, F4 leaves the name
        // that was there. With code 3 both take the name from the table.
        const char* name;
    } cases[] = {{900, VbKey::F3, " "}, {900, VbKey::F4, "前の取引先"}, {3, VbKey::F3, "山本鉄筋"}, {3, VbKey::F4, "山本鉄筋"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer * 100 + c.key);
        setSlot(7, QStringLiteral("取引先コード"), c.customer);
        // Back to the selection the way the user comes: Esc from the entry,
        // F11 from the start form.
        if (current() == QStringLiteral("JR"))
            key(VbKey::Escape);
        if (current() == QStringLiteral("SUBMENU"))
            key(VbKey::F11);
        ASSERT_EQ(current(), kSel);
        // A known earlier name makes the difference visible: for code 900 it must survive F4 and
        // be gone after F3.
        app.shared.session.CurTorihikiNa = QStringLiteral("前の取引先");
        typeNumber(7);
        // F3 asks nothing, so an answer queued for it would stay pending and fail the check at the
        // end of the round.
        if (c.key == VbKey::F4)
            msgs.answer(Mb::Yes, kEntryModeQuestion);
        key(c.key);
        EXPECT_EQ(app.shared.session.CurTorihikiCd, c.customer);
        EXPECT_EQ(app.shared.session.CurTorihikiNa, QString::fromUtf8(c.name));
        EXPECT_EQ(msgs.pending(), 0);
    }
}

// A project without a customer gets its one blank from F3, and a name of
// blanks is no customer: the weight tables' heads print neither "取引先"
// nor the rule under it.
TEST_F(SelectionTest, AProjectWithoutACustomerPrintsNoCustomerOnTheWeightTables)
{
    Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QStringLiteral("株式会社沙霧興業"),
                                   QString::fromLatin1(schema::kZavuvIni));
    RecordingBackend rec;
    int killed = 0;
    Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                   QStringLiteral("Canon LBP"));
    // Each backend the factory makes forwards to the same recorder, so the operations can still be
    // read after a print is over.
    Printers::setBackendFactory(
        [&](const QString&) { return std::make_unique<qmv::test::ForwardingBackend>(rec, 0, killed); });
    // Declared after the recorder and the counter, so it is destroyed before them: the factory
    // holding references to both is dropped while they still exist, also when an assertion leaves
    // the test early.
    struct Reset {
        ~Reset() { Printers::resetForTests(); }
    } reset;
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA007.MDB"));
    const QVariantMap line = qmv::test::listLine(1, 13, 1, 2000, 10, {{QStringLiteral("伸定尺"), 6.0}});
    QStringList names, marks;
    // Columns and placeholders are built from the map itself. Its iteration and its values() both
    // run in key order, so each value meets its own column.
    for (auto it = line.begin(); it != line.end(); ++it) {
        names << Database::quote(it.key());
        marks << QStringLiteral("?");
    }
    genba->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
                line.values());

    // Customer code 0 means no customer.
    setSlot(7, QStringLiteral("取引先コード"), 0);
    typeNumber(7);
    key(VbKey::F3);
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(app.shared.session.CurTorihikiNa, QStringLiteral(" "));
    key(VbKey::F2);
    ASSERT_EQ(current(), QStringLiteral("JSMENU"));
    key(VbKey::F1);
    // Lets queued events run before the current form is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(current(), QStringLiteral("JS"));
    // The ウルボン table from the bottom bar, then the A4 portrait summary
    // from the print panel with the date as proposed.
    const struct {
        // 0 stands for the table printed by F3 from the bottom bar; another value is the key
        // pressed in the print panel that F1 opens. The two x values are the ends of the rule
        // under the customer, 6200 long on both papers.
        int paperKey;
        double leftX, ruleX2;
    } papers[] = {{0, 1800, 8000}, {VbKey::F3, 500, 6700}};
    for (const auto& c : papers) {
        SCOPED_TRACE(c.paperKey);
        rec.clearOps();
        if (c.paperKey == 0) {
            key(VbKey::F3);
        } else {
            key(VbKey::F1);
            for (int i = 0; i < 3; ++i)
                key(VbKey::Return);
            key(c.paperKey);
        }
        ASSERT_TRUE(rec.ended());
        // The project heading must be there: it proves that the head was printed, so the missing
        // customer is not just an empty page.
        EXPECT_FALSE(rec.textsContaining(QStringLiteral("工事名")).isEmpty());
        EXPECT_TRUE(rec.textsContaining(QStringLiteral("取引先")).isEmpty());
        int rules = 0;
        // Counts horizontal lines with exactly the ends of the customer's rule; other lines of the
        // table do not matter.
        for (const PrintOp& op : rec.ofKind(PrintOp::Line))
            if (qAbs(op.x1 - c.leftX) < 0.01 && qAbs(op.x2 - c.ruleX2) < 0.01 && op.y1 == op.y2)
                ++rules;
        EXPECT_EQ(rules, 0);
    }
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(SelectionTest, EscKeepsTheProjectAndShowsTheStartForm)
{
    typeNumber(7);
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(app.shared.session.CurKojNo, 1);
}

// Enter leaves the keyboard on 選択確定 (F3); after the registration F5
// opened, the number box has it again for the next slot.
TEST_F(SelectionTest, AfterTheRegistrationTheNumberBoxHasTheKeyboard)
{
    typeNumber(7);
    Form* f = nav.form(kSel);
    // Checked beforehand so that the focus on the number box at the end is a real change and not
    // where it had been all along.
    ASSERT_EQ(f->focusWidget(), f->control(QStringLiteral("cmdContinue")));
    key(VbKey::F5);
    ASSERT_EQ(current(), QStringLiteral("KOJTOURK"));
    key(VbKey::F1);
    ASSERT_EQ(current(), kSel);
    EXPECT_EQ(f->focusWidget(), f->control(QStringLiteral("txtKojNo")));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(SelectionTest, F5WithANumberNoSlotCarriesBeeps)
{
    Form* f = nav.form(kSel);
    // No Return follows, so F5 has to take the number from the box itself. 777 matches no slot:
    // one beep, and the form stays.
    f->control<TextBox>(QStringLiteral("txtKojNo"))->setText(QStringLiteral("777"));
    key(VbKey::F5);
    EXPECT_EQ(current(), kSel);
    EXPECT_EQ(msgs.beeps(), 1);
}

TEST_F(SelectionTest, F4AsksTheModeAndTheEntryComesBackHere)
{
    typeNumber(7);
    // No chooses mode 7, where Yes gives 6.
    msgs.answer(Mb::No, kEntryModeQuestion);
    key(VbKey::F4);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.shared.session.JR_InputMode, 7);
    EXPECT_EQ(app.shared.session.CurKojNo, 7);
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("s"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kSel);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(SelectionTest, SearchHandsTheNumberBackForEnter)
{
    key(VbKey::F10);
    ASSERT_EQ(current(), QStringLiteral("KTSearch"));
    auto* search = static_cast<KTSearch*>(nav.form(QStringLiteral("KTSearch")));
    // The blanks around the text are trimmed before the search, so it still finds 南棟 in slot 7.
    search->control<TextBox>(QStringLiteral("SrKojinam"))->setText(QStringLiteral(" 南 "));
    key(VbKey::F1);
    auto* list = search->control<QTableWidget>(QStringLiteral("dbgKoj"));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(search->control<QLabel>(QStringLiteral("Meslbl"))->text(), kSearchDone);
    // Picking a row fills the number box and goes back, but does not select the project; Enter and
    // F3 still have to follow.
    search->pick(0);
    EXPECT_EQ(current(), kSel);
    EXPECT_EQ(nav.form(kSel)->control<TextBox>(QStringLiteral("txtKojNo"))->text(), QStringLiteral("7"));
}

TEST(ProjectSearchRules, LiteralCaseInsensitiveTrimmed)
{
    // Comes first, because the data folder made next belongs in this temporary root.
    qmv::test::TempRoot env;
    qb::createDataFolder();
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    const auto name = [&](int n, const QString& v) {
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = ?"), {v, n});
    };
    name(1, QStringLiteral("ABC棟"));
    name(2, QStringLiteral("a%c棟"));
    name(3, QStringLiteral("x_y"));
    const auto numbers = [&](const QString& text) {
        QList<int> out;
        for (const auto& s : searchProjects(*torvel, text))
            out << s.number;
        return out;
    };
    EXPECT_EQ(numbers(QStringLiteral("abc")), QList<int>{1});
    // As a wildcard, % would find all three names and _ as well; taken literally, each finds the
    // one name containing it.
    EXPECT_EQ(numbers(QStringLiteral("%")), QList<int>{2});
    EXPECT_EQ(numbers(QStringLiteral("_")), QList<int>{3});
    // Blanks trim to an empty text, which finds each of the three named projects.
    EXPECT_EQ(numbers(QStringLiteral("  ")).size(), 3);
}

} // namespace
} // namespace qmv::dador::test
