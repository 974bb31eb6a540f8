// dorvan's material table in the 25-column layout 明細画面重量表示 = 1 turns
// on: counts and whole-kilogram weights per diameter, the 13.0 m row kept.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/ZAIMEI.h"
#include "shared/reports/ReportTestSupport.h"

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;
using qmv::test::kg;

// One hand-made tally goes through the material form twice, switch off and then on, and the grid's
// cells are read back each time.
class DorvanZaimeiWeightLayoutTest : public DorvanDataTest {
protected:
    ScriptedMessages msgs;
    Navigator nav;
    DorvanApp app;
};

TEST_F(DorvanZaimeiWeightLayoutTest, TheSwitchGivesTwentyFiveColumnsWithTheThirteenMetreRow)
{
    registerDorvanForms(nav, app, QString());
    TallyResult r;
    // Length slot 18 of diameter 0 comes out at grid row 19, in column 1 for the count and column
    // 2 for the weight.
    r.Syu_TeiHonsu[0][18] = 5;
    r.Syu_TeiJyuuryo[0][18] = kg(36.5);
    r.Syu_TeiJyuuryoKei[0] = kg(37);
    r.Syu_Assetu[0] = 4;
    r.Syu_SDMei[0] = QStringLiteral("SD295");
    app.lastTally = std::make_shared<const TallyResult>(r);
    app.Teijyaku13 = 1;
    for (int show : {0, 1}) {
        app.MeisaiWeightShow = show;
        // The form left by the pass before must go, so that the next show starts afresh under the
        // new switch value.
        nav.unload(QStringLiteral("ZAIMEI"));
        nav.show(QStringLiteral("ZAIMEI"));
        auto* form = qobject_cast<shared::ZAIMEI*>(nav.form(QStringLiteral("ZAIMEI")));
        ASSERT_NE(form, nullptr);
        auto* g = form->control<DataGrid>(QStringLiteral("dbgZaimei"));
        if (show == 0) {
            EXPECT_EQ(g->columnCount(), 13);
            EXPECT_EQ(g->cellText(19, 1), QStringLiteral("5"));
            continue;
        }
        // 13 columns become 25 because each of the twelve after the first gains a weight column
        // beside its count.
        EXPECT_EQ(g->columnCount(), 25);
        EXPECT_EQ(g->Columns(2).Caption(), QStringLiteral("SD295"));
        EXPECT_EQ(g->cellText(19, 1), QStringLiteral("5"));    // 13.0 m count
        EXPECT_EQ(g->cellText(19, 2), QStringLiteral("37"));   // 36.5 kg rounded half up
        EXPECT_EQ(g->cellText(20, 2), QStringLiteral("37"));   // 重 量
        EXPECT_EQ(g->cellText(21, 2), QStringLiteral("4"));    // 圧 接
        // The joint count stands only in the weight column, so its neighbour must stay blank.
        EXPECT_EQ(g->cellText(21, 1), QString());
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'|').toStdString();
}

} // namespace
} // namespace qmv::dorvan::test
