// The entry grid's hand-written name column in Dador, whose start form numbers
// the name code of every line each time it comes back: a line read from a
// hand-written sheet shows its name picture, every other line nothing.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "zoriri/forms/DADOR.h"

#include <QCoreApplication>
#include <QImage>

namespace qmv::dador::test {
namespace {

class EntryNamesColumnTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSetting(QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("1"));
    }
    static std::shared_ptr<Database> genba() { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    DataGrid* grid() const
    {
        auto* f = qobject_cast<zoriri::DADOR*>(nav.form(QStringLiteral("DADOR")));
        return f ? f->grid() : nullptr;
    }
};

TEST_F(EntryNamesColumnTest, OnlyALineWithAHandWrittenNameShowsAnythingThere)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    shared::list::ListRepository repo(*genba());
    for (int n = 1; n <= 6; ++n) {
        shared::list::ListLine l = qmv::test::entryFixtureLine(n);
        if (n == 2)
            l.yobi6 = QStringLiteral("123456789012345678P0001B");
        repo.insert(l);
    }
    QImage name(60, 20, QImage::Format_RGB32);
    name.fill(Qt::blue);
    ASSERT_TRUE(name.save(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001P0001A.bmp")), "BMP"));
    // Into the entry and back: the start form numbers the codes of every line.
    key(VbKey::F1);
    settle();
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    grid()->setCol(zoriri::DADOR::PosPageRow);
    grid()->flush();
    nav.current()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT 名称Cd FROM 加工テーブル WHERE 行No = 1")).toInt(), 6);

    key(VbKey::F1);
    settle();
    ASSERT_EQ(current(), QStringLiteral("DADOR"));
    DataGrid* g = grid();
    GridColumn* names = g->columnByField(QStringLiteral("名称Cd"));
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->Visible());
    for (int p = 0; p < g->rowCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(g->cellText(p, names->ColIndex()), QString());
        const bool handWritten = g->cellValue(p, g->columnByField(QStringLiteral("行No"))->ColIndex()).toInt() == 2;
        EXPECT_EQ(g->cellPicture(p, names->ColIndex()) != nullptr, handWritten);
    }
}

} // namespace
} // namespace qmv::dador::test
