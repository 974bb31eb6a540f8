// vosterk1's reports through the built-in PDF printer, read back with
// poppler: one document per layout.

#include "shared/reports/Vosterk1Reports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;

namespace {

using test::kg;

// The sample tally with cuts, couplers and an ウルボン size.
class Vosterk1ReportPdf : public test::PdfReportTest {
protected:
    Vosterk1ReportSettings v;

    void SetUp() override
    {
        // The base runs first: it points the session at the PDF printer and writes the company
        // name that the pages print.
        PdfReportTest::SetUp();
        for (int d : {0, 1, 3, 6, 7, 8, 11}) {
            r.Syu_Setudan[d] = 4;
            r.Syu_Nejisu[d] = 6;
        }
        // The totals agree with the cells: seven diameters with 4 cuts and 6 couplers each make 28
        // and 42.
        r.Syu_SetudanSou = 28;
        r.Syu_NejisuSou = 42;
        r.Syu_UToriJyuuryo[13] = kg(456);
        r.Syu_UAssetu[13] = 3;
        v.today = QDate(2026, 12, 18);
    }
};

TEST_F(Vosterk1ReportPdf, PortraitLayoutsReadBack)
{
    int pages = 0;
    vosterk1::Print_ZaimeiHyo_A4T(s, r, texts, v);
    const QString first = lastDocument(&pages);
    // An empty text means nothing could be read back, so the test stops here instead of reporting
    // every wanted string as absent.
    ASSERT_FALSE(first.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    // Seven times 1,242 kg gives 8,694 kg, printed as 8 t 694 Kg; the cell's 1,234.5 kg rounds up
    // to 1,235 beside the 1,234 bars.
    expectAll(first, {"合  計  数  量  表", "丸山建設", "北町共同住宅新築工事", "8 t 694 Kg", "切断", "D 51", "SD345",
                      "1,235", "1,234", "鉄筋工業"});
    // Six diameters fill a portrait page, so the seventh, D51, needs a second one; lastDocument
    // counts one form feed for each page.
    EXPECT_EQ(pages, 2);

    v.Suuryou_Title = 2;
    vosterk1::Print_ZaimeiHyo_A4T2(s, r, texts, v);
    const QString second = lastDocument(&pages);
    expectAll(second, {"材  料  明  細  表", "本　数", "D 10", "1,242", "鉄筋工業"});
    EXPECT_EQ(pages, 2);
}

TEST_F(Vosterk1ReportPdf, LandscapeLayoutsReadBack)
{
    int pages = 0;
    v.ToriJyuuryo_Inji = 1;
    vosterk1::Print_ZaimeiHyo_A4Y(s, r, texts, v);
    const QString first = lastDocument(&pages);
    ASSERT_FALSE(first.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    expectAll(first, {"合  計  数  量  表", "取付総重量", "取重", "ｶﾌﾟﾗ", "切断", "D 51", "重 量", "鉄筋工業"});
    EXPECT_EQ(pages, 1);

    // The switch is turned off again because v outlives the first print; the check below then
    // finds no 取重.
    v.ToriJyuuryo_Inji = 0;
    v.Memo_InsatuIchi = QStringLiteral("1");
    texts.memo2 = QStringLiteral("第二工区");
    vosterk1::Print_ZaimeiHyo_A4Y2(s, r, texts, v);
    const QString second = lastDocument(&pages);
    expectAll(second, {"本 数", "D 51", "1,234", "第二工区", "ｶﾌﾟﾗ", "切断"});
    EXPECT_FALSE(second.contains(QStringLiteral("取重")));
    EXPECT_EQ(pages, 1);
}

TEST_F(Vosterk1ReportPdf, UrubonTableReadsBack)
{
    int pages = 0;
    vosterk1::Print_UrubonHyo(s, r, texts, v);
    const QString text = lastDocument(&pages);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    expectAll(text, {"ウ ル ボ ン 重 量 表", "取   付   重   量", "U  7", "456 Kg", "合　　　計", "鉄筋工業"});
    EXPECT_EQ(pages, 1);
}

} // namespace
