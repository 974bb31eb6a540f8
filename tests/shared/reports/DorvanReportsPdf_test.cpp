// dorvan1's tally reports through the built-in PDF printer, read back with
// poppler: one document per family.

#include "shared/reports/DorvanReports.h"

#include "shared/SharedFixture.h"
#include "support/PrintAsserts.h"
#include "platform/core/IniFile.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

Currency kg(double v)
{
    return Currency::fromRaw(static_cast<int64_t>(v * 10000 + 0.5));
}

class DorvanPdf : public test::SharedTest {
protected:
    HeaderTexts texts{QStringLiteral("丸山建設"), QStringLiteral("北町共同住宅新築工事"), QStringLiteral("北町"),
                      QStringLiteral("生材加工"), QString(), QString(), QStringLiteral("2025"),
                      QStringLiteral("6"), QStringLiteral("1")};
    DorvanReportSettings d;
    TallyResult r;

    void SetUp() override
    {
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
        s.SyukeiPrinterName = QStringLiteral("PDF");
        Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"),
                                       QStringLiteral("鉄筋工業"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
        for (int dia : {0, 1, 3, 6, 7, 8, 11}) {
            r.Syu_TeiHonsu[dia][0] = 1234;
            r.Syu_TeiJyuuryo[dia][0] = kg(1234.5);
            r.Syu_TeiHonsu[dia][18] = 3;
            r.Syu_TeiJyuuryoKei[dia] = kg(1242);
            r.Syu_ToriJyuuryoKei[dia] = kg(1200);
            r.Syu_Assetu[dia] = 12;
            r.Syu_Setudan[dia] = 4;
            r.Syu_SDMei[dia] = QStringLiteral("SD345");
        }
        r.Syu_TeiJyuuryoSou = kg(1242 * 7);
        r.Syu_ToriJyuuryoSou = kg(1200 * 7);
        r.Syu_SetudanSou = 28;
        r.Syu_UToriJyuuryo[13] = kg(456);
        r.Syu_UToriJyuuryoSou = kg(456);
        r.Syu_UAssetuSou = 3;
        r.Syu_SpiralJyuuryoSou = kg(321);
        d.Teijyaku13Umu = 1;
        d.Suuryou_Title = 3;
        d.Suuryou_TitleText = QStringLiteral("鉄筋数量表");
    }
    void TearDown() override
    {
        Printers::resetForTests();
        SharedTest::TearDown();
    }
    // The text of the last document, with its page count.
    QString lastDocument(int* pages = nullptr) const
    {
        const QString text = test::pdfText(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
        if (pages)
            *pages = static_cast<int>(text.count(QChar('\f')));
        return test::packedText(text);
    }
    void expectAll(const QString& text, std::initializer_list<const char*> wants) const
    {
        for (const char* want : wants)
            EXPECT_TRUE(text.contains(test::packedText(QString::fromUtf8(want)))) << want;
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
    expectAll(lastDocument(&pages), {"U  7", "550 Kg", "456 Kg", "合　　　計"});
    EXPECT_EQ(pages, 1);
}

} // namespace
