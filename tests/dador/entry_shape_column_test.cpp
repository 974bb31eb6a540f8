// The entry grid's shape column in Dador: a line with a shape shows its
// picture, a line without a shape number (a weight-entry line, an inserted
// empty line) shows nothing, however often the entry is opened.

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "support/FormSteps.h"

namespace qmv::dador::test {

using qmv::test::settle;

namespace {

class EntryShapeColumnTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
    static std::shared_ptr<Database> genba()
    {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    }
    shared::DADOR* entry() const { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    void leave()
    {
        entry()->grid()->setCol(shared::DADOR::PosPageRow);
        entry()->grid()->flush();
        nav.current()->Form_KeyDown(VbKey::Escape, 0);
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
};

// Three openings from the start form, which numbers the picture codes of
// every line as it comes back: a line is added each time, so the codes of
// the lines without a shape grow by one, and their cells stay empty.
TEST_F(EntryShapeColumnTest, ALineWithoutAShapeShowsNothingThereAtEveryOpening)
{
    shared::list::ListRepository repo(*genba());
    for (int n = 1; n <= 6; ++n) {
        shared::list::ListLine l = qmv::test::entryFixtureLine(n);
        if (n == 3) {
            // As the weight entry types it: no shape number, no dimensions.
            l.keijoNo.reset();
            l.sunpo.fill(std::nullopt);
        }
        repo.insert(l);
    }
    start();
    QList<int> codes;
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        key(VbKey::F1);
        settle();
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
        DataGrid* g = entry()->grid();
        const int gyoNo = g->columnByField(QStringLiteral("行No"))->ColIndex();
        for (int p = 0; p < g->rowCount(); ++p) {
            const QVariant shape = entry()->dataControl()->valueAt(p, QStringLiteral("形状No"));
            SCOPED_TRACE(g->cellValue(p, gyoNo).toInt());
            EXPECT_EQ(g->cellText(p, shared::DADOR::PosShape), QString());
            EXPECT_EQ(g->cellPicture(p, shared::DADOR::PosShape) != nullptr, !shape.isNull());
            if (g->cellValue(p, gyoNo).toInt() == 3)
                codes << g->cellValue(p, shared::DADOR::PosShape).toInt();
        }
        if (opening == 1) {
            // An empty line inserted before line 5 in editing mode.
            keyInto(QStringLiteral("txtBui"), VbKey::F1);
            settle();
            g->setCol(shared::DADOR::PosPageRow);
            for (int p = 0; p < g->rowCount(); ++p)
                if (g->cellValue(p, gyoNo).toInt() == 5)
                    g->setBookmark(g->bookmarkAt(p));
            g->flush();
            entry()->Form_KeyDown(VbKey::Insert, 0);
            settle();
            ASSERT_EQ(g->rowCount(), 7);
        } else {
            repo.insert(qmv::test::entryFixtureLine(6 + opening));
        }
        leave();
        if (HasFatalFailure())
            return;
    }
    // The codes the start form gave the line without a shape.
    EXPECT_EQ(codes, (QList<int>{4, 5, 6}));
}

} // namespace
} // namespace qmv::dador::test
