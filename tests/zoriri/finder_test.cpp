// The customer finder over the customer master's list.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/CustomerFinder.h"
#include "zoriri/forms/FINDDLG.h"

#include <QLineEdit>
#include <QPushButton>

namespace qmv::zoriri::test {
namespace {

const QString kFind = QStringLiteral("FINDDLG");
const QString kMaster = QStringLiteral("SETKYK");

// Runs the finder as the user reaches it, by keys from the menu, so each test begins with the
// finder in front and the master's list on customer 1. Results are read from the master's data
// control, not from the finder itself.
class FinderTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        // Written before start(), so the program comes up on these names. The update changes
        // existing rows and adds none: names[0] goes to code 1 and names[4] to code 5, the codes
        // the tests expect.
        auto kyaku = DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku));
        const QStringList names = {QStringLiteral("ABC建設"), QStringLiteral("ABC工業"), QStringLiteral("XYZ組"),
                                   QStringLiteral("\"大\"工務店"), QStringLiteral("100%商会")};
        for (int i = 0; i < names.size(); ++i)
            kyaku->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = ?"), {names[i], i + 1});
        start();
        key(VbKey::D0);       // option menu
        key(VbKey::D0);       // customer master
        // A fatal failure here ends SetUp, and gtest then skips the test body, which would
        // otherwise use forms that never opened.
        ASSERT_EQ(current(), kMaster);
        data()->MoveFirst();
        keyTo(kMaster, VbKey::F1);
        ASSERT_EQ(current(), kFind);
    }
    DataControl* data() { return nav.form(kMaster)->findChild<DataControl*>(QStringLiteral("datKyk")); }
    DataGrid* grid() { return nav.form(kMaster)->findChild<DataGrid*>(QStringLiteral("dbgKyk")); }
    int currentCode() { return data()->field(QStringLiteral("会社コード")).toInt(); }
    QLineEdit* box() { return nav.form(kFind)->control<QLineEdit>(QStringLiteral("txtFindMoji")); }
    // Replaces whatever text the box holds, then presses the finder's search key. Repeating a call
    // with the same text is therefore "find next".
    void search(const QString& t)
    {
        box()->setText(t);
        keyTo(kFind, VbKey::F1);
    }
};

TEST(CustomerNameMatches, LiteralAndCaseInsensitive)
{
    EXPECT_TRUE(customerNameMatches(QStringLiteral("ABC建設"), QStringLiteral("abc")));
    EXPECT_TRUE(customerNameMatches(QStringLiteral("ＡＢＣ建設"), QStringLiteral("ａｂｃ")));
    // Taken as a pattern, A*C would match ABC; taken as text it is not in the name.
    EXPECT_FALSE(customerNameMatches(QStringLiteral("ABC建設"), QStringLiteral("A*C")));
    EXPECT_TRUE(customerNameMatches(QStringLiteral("A*C建設"), QStringLiteral("A*C")));
    EXPECT_FALSE(customerNameMatches(QStringLiteral("ABC"), QStringLiteral("A?C")));
    EXPECT_FALSE(customerNameMatches(QVariant(), QStringLiteral("A")));
    // Every string contains the empty one, so a plain substring test would say yes here.
    EXPECT_FALSE(customerNameMatches(QStringLiteral("ABC"), QString()));
}

TEST_F(FinderTest, OpeningDisablesTheMastersButtons)
{
    for (const QString& b : FINDDLG::masterButtons())
        EXPECT_FALSE(enabled(kMaster, b)) << b.toStdString();
    EXPECT_EQ(nav.form(kFind)->focusWidget(), box());
}

// The search begins after the current customer. From 1 the first "abc" finds 2; the second passes
// 3, 4 and 5 and comes round to 1, without a beep.
TEST_F(FinderTest, RepeatedSearchesStepThroughTheMatchesAndWrapAround)
{
    ASSERT_EQ(currentCode(), 1);
    search(QStringLiteral("abc"));
    EXPECT_EQ(currentCode(), 2);
    search(QStringLiteral("abc"));
    EXPECT_EQ(currentCode(), 1);
    EXPECT_EQ(msgs.beeps(), 0);
    // The list follows: the code box shows the customer found.
    EXPECT_EQ(nav.form(kMaster)->control<QLineEdit>(QStringLiteral("txtKykCd"))->text().toInt(), 1);
}

// Moves to customer 3 first, so a failed search that fell back to the first row would show.
TEST_F(FinderTest, NoMatchBeepsAndKeepsTheCurrentCustomer)
{
    search(QStringLiteral("XYZ"));
    ASSERT_EQ(currentCode(), 3);
    search(QStringLiteral("存在しない"));
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(currentCode(), 3);
}

TEST_F(FinderTest, EmptyTextDoesNothing)
{
    search(QString());
    EXPECT_EQ(msgs.beeps(), 0);
    EXPECT_EQ(currentCode(), 1);
}

TEST_F(FinderTest, QuotesAndPatternCharactersAreTakenLiterally)
{
    search(QStringLiteral("\"大\""));
    EXPECT_EQ(currentCode(), 4);
    search(QStringLiteral("%"));
    EXPECT_EQ(currentCode(), 5);
    // As a pattern this would find the two ABC names; as text no name has it, hence the beep.
    search(QStringLiteral("A*"));
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(currentCode(), 5);
}

TEST_F(FinderTest, EnterMovesToTheSearchButtonThenSearches)
{
    box()->setText(QStringLiteral("XYZ"));
    box()->setFocus();
    keyTo(kFind, VbKey::Return);
    EXPECT_EQ(nav.form(kFind)->focusWidget(), nav.form(kFind)->control(QStringLiteral("cmdFind")));
    // The first Enter has moved the focus and searched nothing.
    EXPECT_EQ(currentCode(), 1);
    keyTo(kFind, VbKey::Return);
    EXPECT_EQ(currentCode(), 3);
}

TEST_F(FinderTest, SuccessfulSearchMovesTheSelectionToTheRowFound)
{
    grid()->SelBookmarks().Clear();
    grid()->SelBookmarks().Add(data()->Bookmark());
    search(QStringLiteral("XYZ"));
    // The list's row change added the row found; the finder took the first entry away.
    ASSERT_EQ(grid()->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid()->SelBookmarks()[0], data()->Bookmark());
}

TEST_F(FinderTest, EndEnablesTheButtonsClearsTheTextAndHides)
{
    box()->setText(QStringLiteral("ABC"));
    keyTo(kFind, VbKey::Escape);
    EXPECT_FALSE(nav.form(kFind)->isVisible());
    // Hidden but still loaded, the form would keep its old text, so the box has to be emptied
    // explicitly for the next opening.
    EXPECT_TRUE(nav.isLoaded(kFind));
    EXPECT_EQ(current(), kMaster);
    for (const QString& b : FINDDLG::masterButtons())
        EXPECT_TRUE(enabled(kMaster, b)) << b.toStdString();
    keyTo(kMaster, VbKey::F1);
    EXPECT_EQ(current(), kFind);
    EXPECT_TRUE(box()->text().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
