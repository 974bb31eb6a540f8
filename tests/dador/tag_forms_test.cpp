// Dador's tag print by shape (F9) and read-sheet list print (key 0): both
// show the processing list in the preview grid the program lends them, and
// both go back to the start form.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QTest>

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");

class DadorTagFormsTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(DadorTagFormsTest, F9AndZeroShowTheListPreviewAndComeBack)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {{VbKey::F9, "PRTKEIJO"}, {VbKey::D0, "PRTKAKOU4"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), kStart);
        key(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        Form* f = nav.form(QString::fromLatin1(c.form));
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->findChild<DataGrid*>(QStringLiteral("TDBGridDador")));
        EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("picDador")));
        // The paging keys belong to the grid; the form stays on its panel.
        key(VbKey::PageDown);
        key(VbKey::Up);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        key(VbKey::Escape);
        EXPECT_EQ(current(), kStart);
    }
}

TEST_F(DadorTagFormsTest, TheShapeTagPreviewHasTheTagColumnsAndMarksByEnterAndDoubleClick)
{
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No) VALUES (1, 0, 1, 1, 13, 0)"));
    }
    start();
    key(VbKey::F9);
    ASSERT_EQ(current(), QStringLiteral("PRTKEIJO"));
    auto* grid = nav.form(QStringLiteral("PRTKEIJO"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    ASSERT_TRUE(grid);
    // The grid lays out its columns once the form is up.
    for (int i = 0; i < 50 && grid->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(grid->columnCount(), 44);
    const auto mark = [] {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->scalar(QStringLiteral("SELECT エフ印刷マーク FROM 加工テーブル WHERE 行No = 1"))
            .toInt();
    };
    EXPECT_EQ(mark(), 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(mark(), -1);
    ASSERT_TRUE(grid->DblClick);
    grid->DblClick();
    EXPECT_EQ(mark(), 0);
    // The read-sheet list keeps the plain list columns.
    key(VbKey::Escape);
    key(VbKey::D0);
    ASSERT_EQ(current(), QStringLiteral("PRTKAKOU4"));
    auto* list = nav.form(QStringLiteral("PRTKAKOU4"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    for (int i = 0; i < 50 && list->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list->columnCount(), 42);
}

} // namespace
} // namespace qmv::dador::test
