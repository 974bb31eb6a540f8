// The member, name and mark lists beside the line boxes: each shows its
// master as the box that opens it looks numbers up, the page keys scroll it,
// and it keeps the row of the number in its box in view.

#include "DadorFormTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "support/EntryTesting.h"

#include <QLabel>

namespace qmv::shared::test {
namespace {

std::shared_ptr<Database> torvel()
{
    return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
}

class DadorListsTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(1);
        auto db = torvel();
        db->exec(QStringLiteral("UPDATE 部位名テーブル SET 部位名 = ? WHERE 番号 = 3"), {QStringLiteral("柱")});
        db->exec(QStringLiteral("UPDATE 名称名テーブル SET 名称名 = ? WHERE 番号 = 45"), {QStringLiteral("帯筋")});
        db->exec(QStringLiteral("UPDATE 符号名テーブル SET 符号名 = ? WHERE 番号 = 62"), {QStringLiteral("C2")});
    }
    TextBox* tb(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    DataGrid* list(const char* name) const { return dador()->control<DataGrid>(QString::fromUtf8(name)); }
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(tb(name), text, vbKey);
        settle();
    }
    void press(int vbKey)
    {
        deliverKey(focused(), vbKey);
        settle();
    }
    // The 番号 of the list's first shown row and of its current row.
    static int firstShown(DataGrid* g) { return g->positionOf(g->FirstRow()); }
    static int current(DataGrid* g) { return g->cellValue(g->currentPosition(), 0).toInt(); }
    // The row of the list numbered n, as shown.
    static QStringList shownRow(DataGrid* g, int n)
    {
        for (int p = 0; p < g->rowCount(); ++p)
            if (g->cellValue(p, 0).toInt() == n)
                return {g->cellText(p, 0), g->cellText(p, 1)};
        return {};
    }
};

TEST_F(DadorListsTest, EachBoxShowsItsMasterInNumberOrderAndItsNumberPicksWhatTheListShows)
{
    openDador();
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    DataGrid* bui = list("dbgBui");
    EXPECT_TRUE(bui->isVisible());
    ASSERT_EQ(bui->rowCount(), 11);  // members 0 to 10
    EXPECT_EQ(bui->Columns(0).Caption(), QStringLiteral("番号"));
    EXPECT_EQ(bui->Columns(1).Caption(), QStringLiteral("部位名"));
    for (int p = 0; p < bui->rowCount(); ++p)
        EXPECT_EQ(bui->cellValue(p, 0).toInt(), p);
    EXPECT_EQ(shownRow(bui, 3), (QStringList{QStringLiteral("3"), QStringLiteral("柱")}));

    type("txtBui", "3");
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblBui"))->text(), QStringLiteral("柱"));
    EXPECT_FALSE(bui->isVisible());
    type("txtKai", "2");

    DataGrid* meisyo = list("dbgMeisyo");
    EXPECT_TRUE(meisyo->isVisible());
    EXPECT_EQ(meisyo->rowCount(), 100);
    EXPECT_EQ(meisyo->Columns(1).Caption(), QStringLiteral("名称名"));
    EXPECT_EQ(shownRow(meisyo, 45), (QStringList{QStringLiteral("45"), QStringLiteral("帯筋")}));
    type("txtMeisyoNo", "45");
    EXPECT_EQ(tb("txtMeisyo")->text(), QStringLiteral("帯筋"));
    EXPECT_FALSE(meisyo->isVisible());

    DataGrid* fugo = list("dbgFugo");
    EXPECT_TRUE(fugo->isVisible());
    EXPECT_EQ(fugo->rowCount(), 1000);
    EXPECT_EQ(fugo->Columns(1).Caption(), QStringLiteral("符号名"));
    EXPECT_EQ(shownRow(fugo, 62), (QStringList{QStringLiteral("62"), QStringLiteral("C2")}));
    type("txtFugoNo", "62");
    EXPECT_EQ(tb("txtFugo")->text(), QStringLiteral("C2"));
    EXPECT_FALSE(fugo->isVisible());
    EXPECT_EQ(focusName(), QStringLiteral("txtTori1"));
}

TEST_F(DadorListsTest, PageKeysScrollTheListsAndTheListFollowsTheBoxsNumber)
{
    openDador();
    DataGrid* bui = list("dbgBui");
    // The page keys leave the member box with its text (the list of eleven
    // members has nothing to scroll; the processing-date list below has).
    const QString member = tb("txtBui")->text();
    press(VbKey::PageDown);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    EXPECT_EQ(tb("txtBui")->text(), member);
    // Typing a number puts its row current in the list.
    tb("txtBui")->selectAll();
    QTest::keyClicks(tb("txtBui"), "7");
    settle();
    EXPECT_EQ(current(bui), 7);
    type("txtBui", "7");
    type("txtKai", "1");

    // The name list pages by 20 rows.
    DataGrid* meisyo = list("dbgMeisyo");
    tb("txtMeisyoNo")->clear();
    settle();
    const int top = firstShown(meisyo);
    press(VbKey::PageDown);
    EXPECT_EQ(firstShown(meisyo), top + 20);
    press(VbKey::PageDown);
    EXPECT_EQ(firstShown(meisyo), top + 40);
    press(VbKey::PageUp);
    EXPECT_EQ(firstShown(meisyo), top + 20);
    EXPECT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    QTest::keyClicks(tb("txtMeisyoNo"), "88");
    settle();
    EXPECT_EQ(current(meisyo), 88);
    EXPECT_LE(firstShown(meisyo), 88);
    EXPECT_GT(firstShown(meisyo) + meisyo->VisibleRows(), 88);
    type("txtMeisyoNo", "88");

    // The mark list too; ← drops a number typed and not confirmed, and the
    // row of the number confirmed is in view when the user comes back to the
    // box.
    DataGrid* fugo = list("dbgFugo");
    EXPECT_TRUE(fugo->isVisible());
    tb("txtFugoNo")->clear();
    settle();
    const int markTop = firstShown(fugo);
    press(VbKey::PageDown);
    EXPECT_EQ(firstShown(fugo), markTop + 20);
    QTest::keyClicks(tb("txtFugoNo"), "62");
    settle();
    EXPECT_EQ(current(fugo), 62);
    press(VbKey::Left);
    ASSERT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    EXPECT_NE(tb("txtFugoNo")->text(), QStringLiteral("62"));
    type("txtMeisyoNo", "88");
    type("txtFugoNo", "62");
    ASSERT_EQ(focusName(), QStringLiteral("txtTori1"));
    press(VbKey::Left);
    ASSERT_EQ(focusName(), QStringLiteral("txtFugoNo"));
    EXPECT_EQ(tb("txtFugoNo")->text(), QStringLiteral("62"));
    EXPECT_EQ(current(fugo), 62);
    EXPECT_LE(firstShown(fugo), 62);
    EXPECT_GT(firstShown(fugo) + fugo->VisibleRows(), 62);
}

TEST_F(DadorListsTest, ProcessingDateModeListsTheSecondMemberTable)
{
    auto db = torvel();
    for (int n = 0; n <= 99; ++n)
        db->exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 部位名, 記号, 職長名) VALUES (?, ?, ?, ?)"),
                 {n, QStringLiteral("部位%1").arg(n), QStringLiteral("　"), QStringLiteral("　")});
    app.session.ShukkabiMode = 2;
    openDador();
    DataGrid* bui = list("dbgBui");
    EXPECT_EQ(bui->rowCount(), 100);
    EXPECT_EQ(shownRow(bui, 42), (QStringList{QStringLiteral("42"), QStringLiteral("部位42")}));
    // Ten rows a page in the member list.
    const int top = firstShown(bui);
    press(VbKey::PageDown);
    EXPECT_EQ(firstShown(bui), top + 10);
    type("txtBui", "42");
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblBui"))->text(), QStringLiteral("部位42"));
}

} // namespace
} // namespace qmv::shared::test
