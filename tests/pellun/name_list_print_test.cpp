// The printed list of registered names through the recording backend, and
// one PDF read back.

#include "pellun/reports/NameListPrint.h"
#include "platform/print/PrintContext.h"
#include "shared/reports/ReportTestSupport.h"
#include "support/PrintAsserts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qmv::test {
namespace {

using shared::registered::RegisteredName;
namespace pr = pellun::reports;

// Prints made-up name lists and checks the text drawn at exact positions, the page count, the date
// styles and the handling of a fault. names() numbers its entries from 1 and gives odd ones a
// second weight of 0 and even ones 99.5, so blank and filled cells alternate. Most tests read the
// recorder; the last swaps in a PDF backend and searches the extracted text.
std::vector<RegisteredName> names(int n)
{
    std::vector<RegisteredName> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({i, QStringLiteral("名前%1").arg(i), 0, false, vb::Currency::fromDouble(1234.5 * i),
                       vb::Currency::fromDouble(i % 2 ? 0.0 : 99.5)});
    return out;
}

TEST(NameListDate, BothStyles)
{
    // Style 1 prints a two-digit western year, the others the era year: 2026 - 2018 = 8 in 令和. 30
    // April 2019 is the last day of 平成, so it must still give year 31.
    EXPECT_EQ(pr::listDate(QDate(2026, 4, 1), 1), QStringLiteral("26 年 04 月 01 日"));
    EXPECT_EQ(pr::listDate(QDate(2026, 4, 1), 0), QStringLiteral("令和  8 年 04 月 01 日"));
    EXPECT_EQ(pr::listDate(QDate(2019, 4, 30), 2), QStringLiteral("平成 31 年 04 月 30 日"));
}

class NameListPrintTest : public ReportTest {};

TEST_F(NameListPrintTest, ThirtyNamesAPageWithEmptyCellsLeftOut)
{
    // 61 names are two full pages of 30 and one name over, which makes three pages.
    auto list = names(61);
    list[0].name = QStringLiteral("0");
    s.CurKojNa = QStringLiteral("ベンチ工事");
    ASSERT_TRUE(pr::printNameList(s, list, 1, QDate(2026, 4, 1)));
    ASSERT_EQ(rec.pages(), 3);
    // Text of row r stands at top + 460 * r + 110, so row 1 is at 2080 and row 2 at 2540.
    const double top = 1510;
    EXPECT_TRUE(hasTextAt(rec, 1, {1000, 400, QStringLiteral("現場名：ベンチ工事"), 18}));
    EXPECT_TRUE(hasTextAt(rec, 1, {9400, top - 300, QStringLiteral("Page   1"), 12}));
    EXPECT_TRUE(hasTextAt(rec, 1, {6800, top - 300, QStringLiteral("26 年 04 月 01 日"), 12}));
    // Row 1: number, no text for the name "0", the standard weight, no fitted weight.
    EXPECT_TRUE(hasTextAt(rec, 1, {600, top + 460 + 110, QStringLiteral("     1"), 12}));
    EXPECT_EQ(textAt(1, 2000, top + 460 + 110), QString());
    // 1234.5 is printed as 1,235, the half rounded up; rounding to even would give 1,234.
    EXPECT_TRUE(hasTextAt(rec, 1, {8150, top + 460 + 110, QStringLiteral("  1,235 Kg"), 12}));
    EXPECT_EQ(textAt(1, 9650, top + 460 + 110), QString());
    EXPECT_TRUE(hasTextAt(rec, 1, {9650, top + 2 * 460 + 110, QStringLiteral("    100 Kg"), 12}));
    // Name 31 opens page 2, name 61 page 3.
    EXPECT_TRUE(hasTextAt(rec, 2, {2000, top + 460 + 110, QStringLiteral("名前31"), 12}));
    EXPECT_TRUE(hasTextAt(rec, 3, {2000, top + 460 + 110, QStringLiteral("名前61"), 12}));
    EXPECT_TRUE(hasTextAt(rec, 3, {9400, top - 300, QStringLiteral("Page   3"), 12}));
}

TEST_F(NameListPrintTest, PicksOnlyWhenAnyAndNothingForNoNames)
{
    auto list = names(3);
    // One pick narrows the list to the picked names: name 2 moves up to the first row and the
    // second row stays blank. An empty list returns false.
    list[1].picked = true;
    ASSERT_TRUE(pr::printNameList(s, list, 1, QDate(2026, 4, 1)));
    EXPECT_EQ(textAt(1, 2000, 1510 + 460 + 110), QStringLiteral("名前2"));
    EXPECT_EQ(textAt(1, 2000, 1510 + 2 * 460 + 110), QString());
    EXPECT_FALSE(pr::printNameList(s, {}, 1, QDate(2026, 4, 1)));
}

TEST_F(NameListPrintTest, AFaultDiscardsTheJob)
{
    failAt = 5;
    // The exception must reach the caller, and the started document must be killed, not left half
    // printed.
    EXPECT_THROW(pr::printNameList(s, names(3), 1, QDate(2026, 4, 1)), std::exception);
    EXPECT_EQ(killedDocs(), 1);
}

TEST_F(NameListPrintTest, PdfReadsBack)
{
    // The recording setup is cleared first, so that this print goes to the PDF factory set below.
    Printers::resetForTests();
    const QString pdf = env.native(QStringLiteral("list.pdf"));
    Printers::setInstalledForTests({QStringLiteral("EPSON VP-4200")}, QStringLiteral("EPSON VP-4200"));
    Printers::setBackendFactory([pdf](const QString&) { return makePdfBackend(pdf); });
    ASSERT_TRUE(pr::printNameList(s, names(2), 1, QDate(2026, 4, 1)));
    const QString text = pdfText(pdf);
    // Empty text is taken as a missing tool and skips the test; that the print itself ran was
    // asserted before.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(packedText(text).contains(QStringLiteral("登録名一覧")));
    EXPECT_TRUE(packedText(text).contains(QStringLiteral("名前2")));
}

} // namespace
} // namespace qmv::test
