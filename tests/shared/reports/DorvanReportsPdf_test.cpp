// dorvan1's tally reports through the built-in PDF printer, read back with
// poppler: one document per family.

#include "shared/reports/DorvanReports.h"

#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

using test::kg;

// The sample tally with the rows only dorvan prints: 13.0 m bars, cuts, an
// ウルボン size and a spiral total.
class DorvanPdf : public test::PdfReportTest {
protected:
    DorvanReportSettings d;

    void SetUp() override
    {
        PdfReportTest::SetUp();
        for (int dia : {0, 1, 3, 6, 7, 8, 11}) {
            r.Syu_TeiHonsu[dia][18] = 3;
            r.Syu_Setudan[dia] = 4;
        }
        r.Syu_SetudanSou = 28;
        r.Syu_UToriJyuuryo[13] = kg(456);
        r.Syu_UToriJyuuryoSou = kg(456);
        r.Syu_UAssetuSou = 3;
        r.Syu_SpiralJyuuryoSou = kg(321);
        d.Teijyaku13Umu = 1;
        d.Suuryou_Title = 3;
        d.Suuryou_TitleText = QStringLiteral("鉄筋数量表");
    }
};

TEST_F(DorvanPdf, MaterialSheetsReadBack)
{
    int pages = 0;
    dorvan::Print_ZaimeiHyo_A4T(s, r, texts, d);
    const QString portrait = lastDocument(&pages);
    ASSERT_FALSE(portrait.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    // Characters of the own title are placed one by one, so each is read alone.
    expectAll(portrait, {"鉄", "数", "丸山建設", "北町共同住宅新築工事", "8 t 694 Kg", "13.0", "切断", "D 51",
                         "SD345", "1,235", "1,234", "鉄筋工業"});
    EXPECT_EQ(pages, 2);

    d.Suuryou_Title = 2;
    d.Insatu_ToriJyuuryo = 1;
    dorvan::Print_ZaimeiHyo_A4Y(s, r, texts, d);
    expectAll(lastDocument(&pages), {"材  料  明  細  表", "取付総重量", "取重", "切断", "13.0", "D 35"});
    EXPECT_EQ(pages, 1);

    d.SyukeiMode = 1;
    dorvan::Print_ZaimeiHyo_A4Y2(s, r, texts, d);
    const QString counts = lastDocument(&pages);
    expectAll(counts, {"材  料  明  細  表", "本 数", "D 51", "1,234"});
    EXPECT_FALSE(counts.contains(QStringLiteral("切断")));
    EXPECT_EQ(pages, 1);
}

TEST_F(DorvanPdf, SummariesAndTheUrubonTableReadBack)
{
    d.Insatu_GoukeiFlag = 1;
    int pages = 0;
    dorvan::Print_TaihiHyo_A4T_A(s, r, texts, d);
    const QString a4t = lastDocument(&pages);
    ASSERT_FALSE(a4t.isEmpty());
    expectAll(a4t, {"重  量  対  比  表", "定　尺　重　量", "ウルボン合計", "456 Kg", "スパイラル合計", "321 Kg",
                    "9 t 471 Kg", "ロス率", "切　　断"});
    EXPECT_EQ(pages, 1);

    d.SyukeiMode = 3;
    dorvan::Print_TaihiHyo_A4Y_B(s, r, texts, d);
    const QString a4y = lastDocument(&pages);
    expectAll(a4y, {"重  量  対  比  表", "定    尺    重    量", "ウルボン合計", "スパイラル合計", "9 t 471 Kg"});
    EXPECT_FALSE(a4y.contains(test::packedText(QStringLiteral("切        断"))));
    EXPECT_EQ(pages, 1);

    dorvan::Print_TaihiHyo_B5Y_C(s, r, texts, d);
    expectAll(lastDocument(&pages), {"取　　付　　重　　量", "9 t 177 Kg", "スパイラル合計"});
    EXPECT_EQ(pages, 1);

    r.Syu_USpiralJyuuryo[13] = kg(44);
    dorvan::Print_UrubonHyo(s, r, texts, d, 10);
    // (456 + 44) × 1.1 in its row, in 合計 and in 総重量, never the stored 456.
    const QString urubon = lastDocument(&pages);
    expectAll(urubon, {"U  7", "550 Kg", "合　　　計"});
    EXPECT_EQ(urubon.count(test::packedText(QStringLiteral("550 Kg"))), 3);
    EXPECT_FALSE(urubon.contains(test::packedText(QStringLiteral("456 Kg"))));
    EXPECT_EQ(pages, 1);
}

} // namespace
