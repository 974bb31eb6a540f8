// The detail-print form's list preview: the list in page and row order with
// the keys it stored, the pictures of the rows at either end made at once
// and the others when reached, this form's own drawing of a row, the number
// formats, and the paging and arrow keys on every panel.

#include "DetailPrintTest.h"

#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "shared/shape/ScreenShapeRenderer.h"
#include "shared/forms/ListPreviewGrid.h"
#include "zoriri/forms/PRTMESAI.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace qmv::zoriri::test {
namespace {

const QString kForm = QStringLiteral("PRTMESAI");

class DetailPreviewTest : public DetailPrintTest {
protected:
    void open()
    {
        nav.show(kForm);
        settle();
    }
    PRTMESAI* form() const { return qobject_cast<PRTMESAI*>(nav.form(kForm)); }
    ListPreviewGrid& preview() const { return form()->preview(); }
    DataGrid* grid() const { return preview().grid(); }
    int positionOf(int gyoNo) const
    {
        DataControl* dc = preview().data();
        for (int p = 0; p < dc->RecordCount(); ++p)
            if (dc->valueAt(p, QStringLiteral("行No")).toInt() == gyoNo)
                return p;
        return -1;
    }
    QVariant bookmarkOf(int gyoNo) const { return preview().data()->bookmarkAt(positionOf(gyoNo)); }
    bool pictured(int gyoNo) const { return preview().grid()->Columns(shared::ListPreviewGrid::kShapeColumn).rowPicture(bookmarkOf(gyoNo)) != nullptr; }
    QImage pictureOf(int gyoNo) const
    {
        const QPixmap* p = grid()->Columns(ListPreviewGrid::kShapeColumn).rowPicture(bookmarkOf(gyoNo));
        return p ? p->toImage() : QImage();
    }
    int currentLine() const { return grid()->Columns(grid()->columnByField("行No")->ColIndex()).Value().toInt(); }
    QString cellOf(int gyoNo, const char* field) const
    {
        return grid()->cellText(positionOf(gyoNo), grid()->columnByField(QString::fromUtf8(field))->ColIndex());
    }
    void shape(int code, const QStringList& rows)
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        torvel->exec(QStringLiteral("DELETE FROM 形状テーブル WHERE 形状コード = ?"), {code});
        for (int i = 0; i < rows.size(); ++i)
            torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, ?, ?)"),
                         {code, i + 1, rows[i]});
    }
    // 30 lines whose page and row run against their 行No: line n stands
    // at page 2 − (n − 1) / 15, so lines 16..30 come first.
    void thirtyLines()
    {
        shape(7, {QStringLiteral(" LINE  0,2000,8000,2000,0,"), QStringLiteral(" SIZE  1,3000,2500")});
        for (int n = 1; n <= 30; ++n)
            line(n, 13, 7, 1000, 1,
                 {{QStringLiteral("頁"), 2 - (n - 1) / 15}, {QStringLiteral("行"), (n - 1) % 15 + 1},
                  {QStringLiteral("形状Cd"), 500}, {QStringLiteral("表示ﾌﾗｸﾞ"), 1},
                  {QStringLiteral("寸法1"), 1000 + n}});
    }
};

TEST_F(DetailPreviewTest, ListInPageRowOrderWithTheKeysItStored)
{
    thirtyLines();
    open();
    ASSERT_EQ(current(), kForm);
    EXPECT_TRUE(msgs.shown().isEmpty());
    DataControl* dc = preview().data();
    ASSERT_EQ(dc->RecordCount(), 30);
    // Page 1 holds lines 16..30, page 2 lines 1..15.
    EXPECT_EQ(dc->valueAt(0, QStringLiteral("行No")).toInt(), 16);
    EXPECT_EQ(dc->valueAt(14, QStringLiteral("行No")).toInt(), 30);
    EXPECT_EQ(dc->valueAt(15, QStringLiteral("行No")).toInt(), 1);
    // Every key stored (30 for 行No 1, counting down) and every flag cleared,
    // and the grid shows them as stored.
    for (int n : {1, 15, 16, 30}) {
        EXPECT_EQ(column(n, "形状Cd").toInt(), 30 - n + 1) << n;
        EXPECT_FALSE(column(n, "表示ﾌﾗｸﾞ").toBool()) << n;
        EXPECT_EQ(dc->valueAt(positionOf(n), QStringLiteral("形状Cd")).toInt(), 30 - n + 1) << n;
    }
    // The first row of the order is current and marked, at the top.
    EXPECT_EQ(currentLine(), 16);
    EXPECT_EQ(grid()->FirstRow(), bookmarkOf(16));
    ASSERT_EQ(grid()->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid()->SelBookmarks().Item(0), bookmarkOf(16));
}

TEST_F(DetailPreviewTest, EndRowsOfTheOrderAndRowsInViewArePicturedAtOnceTheOthersWhenReached)
{
    thirtyLines();
    open();
    // Positions 0..8 (lines 16..24), the rows in view from the top, and
    // 21..29 (lines 7..15).
    const int inView = grid()->VisibleRows();
    ASSERT_GT(inView, 0);
    ASSERT_LT(inView, 15);
    for (int n = 1; n <= 30; ++n) {
        const int pos = positionOf(n);
        if (pos < std::max(9, inView) || pos >= 21) {
            EXPECT_TRUE(pictured(n)) << n;
        }
    }
    EXPECT_FALSE(pictured(1));  // position 15: neither at an end nor in view yet
    EXPECT_GE(preview().picturesMade(), std::max(9, inView) + 9);
    // A row without a picture shows nothing in place of its shape.
    EXPECT_EQ(cellOf(1, "形状Cd"), QString());
    EXPECT_EQ(cellOf(16, "形状Cd"), QString());

    // From the first row (line 16): PgDn to line 21, 26, then line 1 on page 2.
    key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 21);
    key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 26);
    key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 1);
    EXPECT_TRUE(pictured(1));
    // The rows scrolled into view on the way are drawn too, each once.
    const int first = grid()->positionOf(grid()->FirstRow());
    for (int p = first; p < first + grid()->VisibleRows(); ++p)
        EXPECT_TRUE(grid()->cellPicture(p, ListPreviewGrid::kShapeColumn)) << p;
    const int made = preview().picturesMade();
    key(VbKey::Up);
    key(VbKey::Down);
    key(VbKey::PageUp);
    key(VbKey::PageDown);
    EXPECT_EQ(preview().picturesMade(), made);
}

TEST_F(DetailPreviewTest, KeysMoveTheRowOnEveryPanelAndStopAtTheEnds)
{
    thirtyLines();
    open();
    key(VbKey::F5);  // the page panel, its first box focused
    ASSERT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
    for (int i = 0; i < 8; ++i)
        key(VbKey::PageUp);
    EXPECT_EQ(currentLine(), 16);  // the first row of the order
    key(VbKey::Up);
    EXPECT_EQ(currentLine(), 16);
    key(VbKey::Down);
    EXPECT_EQ(currentLine(), 17);
    for (int i = 0; i < 8; ++i)
        key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 15);
    EXPECT_TRUE(visible(kForm, QStringLiteral("SSPanel2")));
    // Left and Right in the grid stay in the column.
    grid()->setFocus();
    grid()->setCol(5);
    grid()->sendKey(VbKey::Left);
    EXPECT_EQ(grid()->Col(), 5);
}

TEST_F(DetailPreviewTest, ARowIsDrawnAsThisFormDrawsItWithItsOwnValues)
{
    // A dotted style, which this form's drawing passes over, and two lines
    // at different dimensions.
    const QStringList rows = {QStringLiteral(" STYL  2"), QStringLiteral(" LINE  0,2000,8000,2000,255,"),
                              QStringLiteral(" SIZE  1,3000,2500")};
    shape(9, rows);
    line(1, 13, 9, 1000, 1, {{QStringLiteral("寸法1"), 2500}});
    line(2, 13, 9, 1000, 1, {{QStringLiteral("寸法1"), 4500}});
    open();
    const QLabel* box = form()->control<QLabel>(QStringLiteral("picDador"));
    EXPECT_TRUE(box->isHidden());
    for (const auto& [n, dim] : {std::pair{1, 2500}, std::pair{2, 4500}}) {
        const QImage expected = shared::shape::renderScreenShape(
            shared::shape::detailPreviewProfile(grid()->RowHeight()), rows, box->size(), {dim});
        EXPECT_EQ(pictureOf(n), expected) << n;
        const QImage styled = shared::shape::renderScreenShape(
            shared::shape::printPreviewProfile(grid()->RowHeight()), rows, box->size(), {dim});
        EXPECT_NE(pictureOf(n), styled) << n;
    }
}

TEST_F(DetailPreviewTest, QuantitiesFormattedAndBlankForZero)
{
    struct Case {
        const char* field;
        QVariant value;
        const char* shown;
    } cases[] = {
        {"伸切寸", 12000, "12,000"}, {"伸切寸", 0, ""},         {"伸切寸", 850, "850"},
        {"合計", 1234567, "1,234,567"}, {"合計", 0, ""},        {"伸総計", 25000, "25,000"},
        {"伸総計", 0, ""},             {"ヶ所", 12345, "12345"}, {"定尺本", QStringLiteral("2/3"), "2/3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        line(n, 13, 1, 1000, 1, {{QString::fromUtf8(c.field), c.value}});
    }
    open();
    n = 0;
    for (const Case& c : cases) {
        ++n;
        EXPECT_EQ(cellOf(n, c.field), QString::fromUtf8(c.shown)) << c.field << " " << c.value.toString().toStdString();
    }
}

} // namespace
} // namespace qmv::zoriri::test
