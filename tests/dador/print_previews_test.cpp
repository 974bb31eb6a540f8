// The list previews of Dador's four print forms (F6 the list print, F7 the
// detail print, F8 the bar tags, F9 the tags by shape): every row in view
// shows its shape's drawing in the 形状 column, never the number behind it,
// and the list opens on its first row.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

namespace qmv::dador::test {
namespace {

constexpr int kShapeColumn = 4;

class DadorPrintPreviewTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }

    // 31 lines, two pages: shapes 1, 2 and 3 in turn with two dimensions.
    void thirtyOneLines()
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        for (int gyo = 1; gyo <= 31; ++gyo) {
            const int page = (gyo - 1) / 20 + 1, row = (gyo - 1) % 20 + 1;
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 頁行, 太さ, 形状No, 伸切寸, 合計, 寸法1, "
                                       "寸法2) VALUES (?, 0, ?, ?, ?, 13, ?, 2000, 4, 1000, 500)"),
                        {gyo, page, row, QStringLiteral("%1/%2").arg(page).arg(row), 1 + gyo % 3});
        }
    }
    DataGrid* openPreview(int vbKey)
    {
        key(vbKey);
        Form* f = nav.current();
        auto* grid = f ? f->findChild<DataGrid*>(QStringLiteral("TDBGridDador")) : nullptr;
        for (int i = 0; i < 50 && grid && grid->columnCount() == 0; ++i)
            QApplication::processEvents();
        QApplication::processEvents();
        return grid;
    }
    // The rows in view whose shape column shows no drawing: a number, a
    // blank picture or nothing at all.
    static QStringList rowsWithoutDrawing(DataGrid* g)
    {
        QStringList out;
        const int first = g->positionOf(g->FirstRow());
        for (int p = first; p < first + g->VisibleRows(); ++p) {
            const QPixmap* pic = g->cellPicture(p, kShapeColumn);
            const QString text = g->cellText(p, kShapeColumn);
            if (!pic || !drawn(pic->toImage()) || !text.isEmpty())
                out << QStringLiteral("%1 \"%2\"").arg(g->cellText(p, 1), text);
        }
        return out;
    }
    static bool drawn(const QImage& img)
    {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    return true;
        return false;
    }
};

TEST_F(DadorPrintPreviewTest, EveryRowInViewShowsItsShapeAndTheListOpensOnItsFirstRow)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {
        {VbKey::F6, "PRTKAKOU"}, {VbKey::F7, "PRTMESAI"}, {VbKey::F8, "PRTEFU"}, {VbKey::F9, "PRTKEIJO"}};
    thirtyOneLines();
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        DataGrid* g = openPreview(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        ASSERT_TRUE(g);
        ASSERT_GT(g->VisibleRows(), 9);  // more rows in view than the opening pictures at either end
        // The first row is current and at the top.
        EXPECT_EQ(g->currentPosition(), 0);
        EXPECT_EQ(g->positionOf(g->FirstRow()), 0);
        EXPECT_EQ(g->cellText(0, 1), QStringLiteral("1/1"));
        EXPECT_TRUE(rowsWithoutDrawing(g).isEmpty()) << rowsWithoutDrawing(g).join(u',').toStdString();
        // Scrolled to the middle of the list, the rows now in view are drawn too.
        g->view()->verticalScrollBar()->setValue(12);
        QApplication::processEvents();
        EXPECT_EQ(g->positionOf(g->FirstRow()), 12);
        EXPECT_TRUE(rowsWithoutDrawing(g).isEmpty()) << rowsWithoutDrawing(g).join(u',').toStdString();
        key(VbKey::Escape);
        QApplication::processEvents();
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::dador::test
