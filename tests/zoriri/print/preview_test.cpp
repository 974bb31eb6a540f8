// The print form's preview of the list: the picture keys it stores, its
// columns and formats, the diameter colours, each row's own picture made
// once, the keys it ignores and the selection mark; and the component on
// its own with another order, as the other print forms use it.

#include "PrintFormFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace qmv::zoriri::test {
namespace {

const QString kForm = QStringLiteral("PRTKAKOU");

class PreviewTest : public PrintFormTest {
protected:
    ListPreviewGrid& preview() const { return form()->preview(); }
    QVariant bookmarkOfLine(int gyoNo) const
    {
        DataControl* dc = preview().data();
        for (int p = 0; p < dc->RecordCount(); ++p)
            if (dc->valueAt(p, QStringLiteral("行No")).toInt() == gyoNo)
                return dc->bookmarkAt(p);
        return {};
    }
    bool pictured(int gyoNo) const { return preview().grid()->Columns(shared::ListPreviewGrid::kShapeColumn).rowPicture(bookmarkOfLine(gyoNo)) != nullptr; }
    QImage pictureOf(int gyoNo) const
    {
        const QPixmap* p = grid()->Columns(ListPreviewGrid::kShapeColumn).rowPicture(bookmarkOfLine(gyoNo));
        return p ? p->toImage() : QImage();
    }
    int currentLine() const { return grid()->Columns(grid()->columnByField("行No")->ColIndex()).Value().toInt(); }
    QString cellOfLine(int gyoNo, const QString& field) const
    {
        return grid()->cellText(preview().data()->positionOf(bookmarkOfLine(gyoNo)),
                                grid()->columnByField(field)->ColIndex());
    }
};

TEST_F(PreviewTest, OpeningStoresTheKeysThenShowsThem)
{
    addLines(25);
    // Keys and flags as another form left them.
    for (int n = 1; n <= 25; ++n) {
        updateLine(n, QStringLiteral("形状Cd"), 500);
        updateLine(n, QStringLiteral("表示ﾌﾗｸﾞ"), 1);
    }
    openPrint();
    for (int n : {1, 13, 25}) {
        EXPECT_EQ(line(n).keijoCd, 25 - n + 1) << n;
        EXPECT_FALSE(line(n).shown) << n;
    }
    // The grid read the list after the update.
    EXPECT_EQ(grid()->cellValue(grid()->positionOf(bookmarkOfLine(1)), grid()->columnByField("形状Cd")->ColIndex()).toInt(),
              25);
    // The first row is current and marked, at the top of the list.
    EXPECT_EQ(currentLine(), 1);
    EXPECT_EQ(grid()->FirstRow(), bookmarkOfLine(1));
    ASSERT_EQ(grid()->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid()->SelBookmarks().Item(0), bookmarkOfLine(1));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(PreviewTest, ColumnsAsLaidOut)
{
    addLines(1);
    openPrint();
    ASSERT_EQ(grid()->columnCount(), ListPreviewGrid::kColumnCount);
    EXPECT_FALSE(grid()->Columns(0).Visible());
    struct Col {
        int index;
        const char* caption;
        const char* field;
        GridAlign align;
        int width;
    } cols[] = {
        {1, "頁\r行", "頁行", GridAlign::Center, 1000},     {2, "部・階\r名・符", "部階名符", GridAlign::Left, 1300},
        {4, "形状", "形状Cd", GridAlign::Center, 2000},     {5, "Ｄ", "太さ", GridAlign::Center, 500},
        {6, "切寸法", "伸切寸", GridAlign::Right, 800},     {10, "本／定", "定尺本", GridAlign::Center, 1000},
        {12, "圧\r接", "圧接", GridAlign::Right, 600},
    };
    for (const Col& c : cols) {
        const GridColumn& g = grid()->Columns(c.index);
        EXPECT_TRUE(g.Visible()) << c.index;
        EXPECT_EQ(g.Caption(), QString::fromUtf8(c.caption)) << c.index;
        EXPECT_EQ(g.DataField(), QString::fromUtf8(c.field)) << c.index;
        EXPECT_EQ(g.Alignment(), c.align) << c.index;
        EXPECT_EQ(g.HeadAlignment(), GridAlign::Center) << c.index;
        EXPECT_EQ(g.Width(), c.width) << c.index;
    }
    EXPECT_EQ(grid()->Columns(13).DataField(), QStringLiteral("転日付"));
    EXPECT_EQ(grid()->Columns(41).DataField(), QStringLiteral("予備2"));
    for (int i = 13; i <= 41; ++i)
        EXPECT_FALSE(grid()->Columns(i).Visible()) << i;
    EXPECT_FALSE(grid()->AllowUpdate());
    EXPECT_EQ(grid()->Marquee(), MarqueeStyle::NoMarquee);
}

TEST_F(PreviewTest, QuantitiesFormattedAndBlankForZero)
{
    addLines(1);
    struct Case {
        const char* field;
        QVariant value;
        const char* shown;
    } cases[] = {
        {"伸切寸", 12000, "12,000"}, {"伸切寸", 0, ""},          {"伸切寸", 850, "850"},
        {"合計", 1234567, "1,234,567"}, {"伸総計", 0, ""},        {"伸総計", 25000, "25,000"},
        {"本数", 0, "0"},              {"ヶ所", 12345, "12345"},  {"定尺本", QStringLiteral("2/3"), "2/3"},
    };
    for (const Case& c : cases) {
        updateLine(1, QString::fromUtf8(c.field), c.value);
        nav.hide(current());
        nav.unload(kForm);
        openPrint();
        EXPECT_EQ(cellOfLine(1, QString::fromUtf8(c.field)), QString::fromUtf8(c.shown))
            << c.field << " " << c.value.toString().toStdString();
    }
}

TEST_F(PreviewTest, DiameterCellsBoldInTheColourOfZavuv)
{
    addLines(2);
    updateLine(2, QStringLiteral("太さ"), 22);
    setZavuv(QStringLiteral("zev"), QStringLiteral("径22の色"), QStringLiteral("255"));
    openPrint();
    const int col = ListPreviewGrid::kDiameterColumn;
    const int d13 = preview().data()->positionOf(bookmarkOfLine(1));
    const int d22 = preview().data()->positionOf(bookmarkOfLine(2));
    const CellStyle black = grid()->cellStyle(d13, col);
    const CellStyle red = grid()->cellStyle(d22, col);
    EXPECT_EQ(black.bold, true);
    EXPECT_EQ(black.foreColor, QColor(0, 0, 0));  // no key: black
    EXPECT_EQ(red.bold, true);
    EXPECT_EQ(red.foreColor, QColor(255, 0, 0));
    // The other cells of the row keep the grid's style.
    const CellStyle next = grid()->cellStyle(d22, col + 1);
    EXPECT_NE(next.foreColor.value_or(QColor()), QColor(255, 0, 0));
    EXPECT_FALSE(next.bold.value_or(false));
}

TEST_F(PreviewTest, EndRowsAndRowsInViewPicturedAtOnceTheOthersWhenReached)
{
    addLines(25);
    // A scanned line in the middle shows its scan once it is reached.
    updateLine(10, QStringLiteral("形状No"), 0);
    updateLine(10, QStringLiteral("予備6"), QStringLiteral("C:\\QMV\\DATA\\GENBA1R010"));
    QImage scan(40, 20, QImage::Format_RGB32);
    scan.fill(Qt::green);
    ASSERT_TRUE(scan.save(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001R010.jpg"))));
    openPrint();
    // The first nine and the last nine rows, and the rows in view.
    const int inView = grid()->VisibleRows();
    ASSERT_GT(inView, 0);
    ASSERT_LT(inView, 16);
    for (int n = 1; n <= 25; ++n) {
        if (n <= std::max(9, inView) || n >= 17) {
            EXPECT_TRUE(pictured(n)) << n;
        }
    }
    EXPECT_FALSE(pictured(16));  // neither at an end nor in view yet
    EXPECT_GE(preview().picturesMade(), std::max(9, inView) + 9);
    // Cells with a picture show no number; the others show nothing either.
    EXPECT_EQ(cellOfLine(1, QStringLiteral("形状Cd")), QString());
    EXPECT_EQ(cellOfLine(16, QStringLiteral("形状Cd")), QString());

    // The paging keys from the first row; each row drawn once.
    key(VbKey::PageDown);
    key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 11);
    key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 16);
    // Every row the grid scrolled into view on the way has its picture.
    const int first = grid()->positionOf(grid()->FirstRow());
    for (int p = first; p < first + grid()->VisibleRows(); ++p)
        EXPECT_TRUE(grid()->cellPicture(p, ListPreviewGrid::kShapeColumn)) << p;
    EXPECT_TRUE(pictured(10));
    EXPECT_EQ(pictureOf(10).size(), QSize(40, 20));
    const int made = preview().picturesMade();
    // Past either end the move stops there.
    for (int i = 0; i < 6; ++i)
        key(VbKey::PageUp);
    EXPECT_EQ(currentLine(), 1);
    key(VbKey::Down);
    key(VbKey::Up);
    for (int i = 0; i < 3; ++i)
        key(VbKey::PageDown);
    EXPECT_EQ(preview().picturesMade(), made);  // nothing drawn twice
    for (int i = 0; i < 6; ++i)
        key(VbKey::PageDown);
    EXPECT_EQ(currentLine(), 25);
}

TEST_F(PreviewTest, EachRowShowsItsOwnPicture)
{
    addLines(4);
    addShapes({2});
    // Two lines at one 行No (doubled before a renumbering) share a key, but
    // not a picture; the shapes differ in a dimension.
    updateLine(3, QStringLiteral("寸法1"), 4500);
    updateLine(3, QStringLiteral("行No"), 2);
    updateLine(4, QStringLiteral("形状No"), 2);
    openPrint();
    DataControl* dc = preview().data();
    ASSERT_EQ(dc->RecordCount(), 4);
    QList<QImage> pictures;
    for (int p = 0; p < 4; ++p) {
        const QPixmap* pic = grid()->Columns(ListPreviewGrid::kShapeColumn).rowPicture(dc->bookmarkAt(p));
        ASSERT_NE(pic, nullptr) << p;
        pictures << pic->toImage();
    }
    // Rows 0 and 1 are 行No 1 and the first 行No 2 (4500 against 3000).
    EXPECT_EQ(dc->valueAt(1, QStringLiteral("形状Cd")), dc->valueAt(2, QStringLiteral("形状Cd")));
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_EQ(pictures[0], pictures[1]);  // the same drawing with the same values
    // The picture is the renderer's drawing of the row's own values.
    const QLabel* box = form()->control<QLabel>(QStringLiteral("picDador"));
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(pictures[0].size(), box->size());
}

TEST_F(PreviewTest, RowsWithoutAPictureAreSkippedAndTheRestGoOn)
{
    addLines(7);
    updateLine(7, QStringLiteral("形状No"), 0);                     // a reference too short
    updateLine(7, QStringLiteral("予備6"), QStringLiteral("C:\\QMV\\DATA\\GENBA1"));
    updateLine(1, QStringLiteral("形状No"), QVariant());            // no shape: never drawn
    updateLine(2, QStringLiteral("形状No"), 99);                    // a shape without rows
    updateLine(3, QStringLiteral("形状No"), 0);                     // scanned, file missing
    updateLine(3, QStringLiteral("予備6"), QStringLiteral("C:\\QMV\\DATA\\GENBA1R003"));
    updateLine(4, QStringLiteral("形状No"), 0);                     // scanned, readable
    updateLine(4, QStringLiteral("予備6"), QStringLiteral("C:\\QMV\\DATA\\GENBA1R004"));
    updateLine(5, QStringLiteral("形状No"), 0);                     // a reference that is not a bare name
    updateLine(5, QStringLiteral("予備6"), QStringLiteral("C:\\QMV\\DATA\\GENBA1..\\x"));
    QImage scan(40, 20, QImage::Format_RGB32);
    scan.fill(Qt::red);
    ASSERT_TRUE(scan.save(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001R004.jpg"))));
    openPrint();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_FALSE(pictured(1));
    EXPECT_FALSE(pictured(2));
    EXPECT_FALSE(pictured(3));
    EXPECT_TRUE(pictured(4));
    EXPECT_EQ(pictureOf(4).size(), QSize(40, 20));
    EXPECT_FALSE(pictured(5));
    EXPECT_TRUE(pictured(6));
    EXPECT_FALSE(pictured(7));
    // A row without a picture shows nothing in place of its shape.
    EXPECT_EQ(cellOfLine(1, QStringLiteral("形状Cd")), QString());
}

TEST_F(PreviewTest, ArrowsAcrossAreIgnoredAndTheMarkFollowsTheRow)
{
    addLines(3);
    openPrint();
    grid()->setFocus();
    grid()->setCol(5);
    grid()->sendKey(VbKey::Left);
    EXPECT_EQ(grid()->Col(), 5);
    grid()->sendKey(VbKey::Right);
    EXPECT_EQ(grid()->Col(), 5);

    key(VbKey::Down);
    ASSERT_EQ(grid()->SelBookmarks().Count(), 1);
    EXPECT_EQ(grid()->SelBookmarks().Item(0), bookmarkOfLine(2));
    EXPECT_EQ(preview().data()->property("Caption").toString(), QStringLiteral("データ件数： 3"));
    // Another cell of the same row: no row stays marked.
    grid()->setCol(6);
    grid()->flush();
    EXPECT_EQ(grid()->SelBookmarks().Count(), 0);
}

TEST_F(PreviewTest, EmptyListSaysSoAndStaysOpen)
{
    msgs.answer(Mb::OK, QStringLiteral("データが一つも入っていません"));
    openPrint();
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("データなし"));
    EXPECT_EQ(msgs.shown()[0].style, Mb::OKOnly);
    EXPECT_EQ(current(), kForm);
    EXPECT_EQ(grid()->rowCount(), 0);
    key(VbKey::Down);
    key(VbKey::PageUp);
    EXPECT_EQ(current(), kForm);
}

TEST_F(PreviewTest, TheComponentTakesItsOrder)
{
    // The detail print shows the list in 頁, 行 order.
    addLines(3);
    updateLine(1, QStringLiteral("頁"), 9);
    app.session.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    QWidget host;
    ListPreviewGrid own(&host, app.session, {QStringLiteral("頁"), QStringLiteral("行")}, QStringLiteral("TEST"));
    int prepared = 0;
    own.prepared = [&] { ++prepared; };
    own.open();
    settle();
    ASSERT_EQ(prepared, 1);
    DataControl* dc = own.data();
    ASSERT_EQ(dc->RecordCount(), 3);
    EXPECT_EQ(dc->valueAt(2, QStringLiteral("行No")).toInt(), 1);
    EXPECT_EQ(own.picturesMade(), 3);
    EXPECT_EQ(host.findChild<DataGrid*>(QStringLiteral("TDBGridDador")), own.grid());
}

} // namespace
} // namespace qmv::zoriri::test
