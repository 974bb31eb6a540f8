// The entry grid's hand-written name column in Dador, whose start form numbers
// the name code of every line each time it comes back: a line read from a
// hand-written sheet shows its name picture, every other line nothing.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/list/ListRepository.h"
#include "shared/reports/ProcessingSheet.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"
#include "zoriri/forms/PRTKAKOU.h"

#include <QImage>

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

class EntryNamesColumnTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        setSetting(QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("1"));
    }
    static std::shared_ptr<Database> genba()
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    }
    DataGrid* grid() const
    {
        auto* f = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
        return f ? f->grid() : nullptr;
    }
};

// Each way back to the start form (which numbers the name codes of every
// line), then into the entry: the column stays empty but for the read line.
TEST_F(EntryNamesColumnTest, OnlyALineWithAHandWrittenNameShowsAnythingThere)
{
    for (const bool printFirst : {false, true}) {
        SCOPED_TRACE(printFirst ? "after a print" : "after the entry");
        if (current() != QStringLiteral("SUBMENU"))
            start();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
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
        if (printFirst) {
            // The whole list printed from the menu's processing-list print.
            key(VbKey::F6);
            settle();
            ASSERT_EQ(current(), QStringLiteral("PRTKAKOU"));
            int printed = 0;
            qobject_cast<zoriri::PRTKAKOU*>(nav.form(QStringLiteral("PRTKAKOU")))
                ->setSheetPrinter([&printed](Session&, const shared::reports::SheetChoice&,
                                             const shared::reports::SheetSettings&,
                                             const shared::reports::PageProgress& progress) {
                    progress(1);
                    ++printed;
                    return shared::reports::SheetOutcome::Printed;
                });
            msgs.answer(Mb::Yes);
            key(VbKey::F1);
            settle();
            EXPECT_EQ(printed, 1);
        } else {
            key(VbKey::F1);
            settle();
            ASSERT_EQ(current(), QStringLiteral("DADOR"));
            grid()->setCol(shared::DADOR::PosPageRow);
            grid()->flush();
            nav.current()->Form_KeyDown(VbKey::Escape, 0);
            settle();
        }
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
        grid()->setCol(shared::DADOR::PosPageRow);
        grid()->flush();
        nav.current()->Form_KeyDown(VbKey::Escape, 0);
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
}

} // namespace
} // namespace qmv::dador::test
