// dorvan1's floor and member prints through the PDF printer, read back.

#include "shared/reports/FloorReports.h"
#include "shared/reports/MemberReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;

namespace {

// Puts one weight of 1234 kg, for member 2 in size 1 on floor 1, through the floor and member
// prints and reads each PDF back as text, mostly with its page count. SetUp fills the tally and
// print input for the floor test; the member test builds its own tally but borrows the fixture's
// range and texts. Each print is read with lastDocument before the next one runs, so a check sees
// its own document.
class DorvanFloorPdf : public test::PdfReportTest {
protected:
    std::unique_ptr<FloorTally> k = std::make_unique<FloorTally>();
    FloorPrintInput in;

    void SetUp() override
    {
        PdfReportTest::SetUp();
        // Floors 0 to 1, plus floor 76 through the first flag; keep in step with in.floors below.
        k->range = {0, 1, true, false, false};
        const size_t f1 = FloorTally::fi(1);
        // Nothing sums this tally, so the weight is entered by hand in every total; change them
        // together.
        k->Jyuuryo_BuiKai[2][f1] = 1234;
        k->Jyuuryo_Kai[f1] = 1234;
        k->Jyuuryo_Bui[2] = 1234;
        k->BuiJyuuryoSou = 1234;
        k->Jyuuryo_DiaBuiKai[1][2][f1] = 1234;
        k->BuiJyuuryo_DiaKai[1][f1] = 1234;
        k->Jyuuryo_DiaBui[1][2] = 1234;
        k->Jyuuryo_Dia[1] = 1234;
        k->Honsu_DiaTeiKai[1][0][f1] = 10;
        k->Jyuuryo_DiaTeiKai[1][0][f1] = 1234;
        k->Jyuuryo_DiaKai[1][f1] = vb::Currency::fromLong(1234);
        in.tally = k.get();
        in.style = dorvanFloorPrintStyle();
        in.texts = texts;
        in.rangeLabel = QStringLiteral("Ｒ階を含む。");
        in.memberNames[2] = QStringLiteral("大梁");
        in.floors = {0, 1, 76};
    }
};

TEST_F(DorvanFloorPdf, FloorFamiliesReadBack)
{
    int pages = 0;
    Print_KaiGoukei(s, in);
    QString text = lastDocument(&pages);
    expectAll(text, {"階別合計数量表", "丸山建設　御中", "基礎階", "１階", "Ｒ　階", "大梁", "1,234", "鉄筋工業"});
    EXPECT_EQ(pages, 1);

    Print_KaiBuiFuto(s, in);
    text = lastDocument(&pages);
    expectAll(text, {"階・部位・径別合計数量表", "1Ｆ", "大梁", "D13", "1,234", "page:1"});
    EXPECT_FALSE(text.contains(QStringLiteral("基礎")));   // no weight: no block
    EXPECT_EQ(pages, 1);

    // The floor weight splits into tonnes and kilograms, 1234 giving 1t234Kg; length index 0 is
    // the 3.5 row.
    Print_KaiTeijyaku(s, in, 1);
    text = lastDocument(&pages);
    expectAll(text, {"階別合計数量表", "【1階分】", "階重量", "1t234Kg", "D13", "3.5"});
    EXPECT_EQ(pages, 1);
}

TEST_F(DorvanFloorPdf, MemberFamiliesReadBack)
{
    MemberTally m;
    m.Jyuuryo[2][1] = 1234;
    m.TeiHonsu[2][1][0] = 10;
    m.TeiJyuuryo[2][1][0] = 1234;
    // Only cells are set above, so the totals have to be formed here, before the prints.
    m.sumUp();
    MemberPrintInput mi;
    mi.tally = &m;
    mi.range = k->range;
    mi.style = dorvanMemberPrintStyle();
    mi.texts = texts;
    mi.memberNames[2] = QStringLiteral("大梁");
    int pages = 0;
    Print_BuiGoukei(s, mi);
    expectAll(lastDocument(&pages), {"部位別合計数量表", "丸山建設　御中", "大梁", "Ｄ１３", "1,234"});
    EXPECT_EQ(pages, 1);
    Print_AllBuiGoukei(s, mi);
    expectAll(lastDocument(&pages), {"部位別合計数量表", "丸山建設　御中", "大梁", "1,234"});
    Print_BuiTeijyaku(s, mi, 2, {1});
    expectAll(lastDocument(&pages), {"［大梁］分", "丸山建設　御中", "D13", "1,234"});
}

} // namespace
