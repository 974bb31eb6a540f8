// The processing-list sheets through the built-in PDF printer, read back
// with poppler: one document of each kind.

#include "shared/reports/ProcessingSheet.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "support/PrintAsserts.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using test::packedText;

namespace {

// Prints a fixed list of 29 lines to PDF, so that the page counts and weights below can be worked
// out by hand.
class SheetPdf : public test::SharedTest {
protected:
    SheetSettings settings;

    void SetUp() override
    {
        test::usePdfPrinter(s);
        s.dbGenba = test::makeDb(QStringLiteral("\\QMV\\DATA\\GENBA003.MDB"), schema::genbaTables());
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        s.SentakuDBMei = QStringLiteral("GENBA003.MDB");
        s.CurKojNa = QStringLiteral("南町倉庫");
        test::insertRow(*s.dbTorvel, "形状テーブル",
                        {{"形状コード", 3}, {"内部コード", 1}, {"形状データ", " LINE  0,0,8000,4000,255,"}});
        // 25 D13 lines on pages 1 and 2, then 3 D19 lines, one ウルボン D16.
        for (int g = 1; g <= 29; ++g) {
            const int futosa = g <= 25 ? 13 : g <= 28 ? 19 : 16;
            test::insertRow(*s.dbGenba, "加工テーブル",
                            {{"行No", g}, {"頁", (g - 1) / 20 + 1}, {"行", (g - 1) % 20 + 1}, {"太さ", futosa},
                             {"伸切寸", 2500}, {"本数", 5}, {"ヶ所", 2}, {"合計", 10}, {"伸本定", 2},
                             {"伸定尺", 6.0}, {"伸総計", 5}, {"圧接", 0}, {"予備2", g == 29 ? 2 : 1},
                             {"名称", QStringLiteral("梁%1").arg(g)}, {"形状No", 3}});
        }
        settings.weights = 1;
    }
    void TearDown() override
    {
        // The printer settings are shared by the whole process, so they are reset before the next
        // test can meet them.
        Printers::resetForTests();
        SharedTest::TearDown();
    }
    QString printed(SheetDocument d, int32_t first = 0, int32_t last = 0)
    {
        SheetChoice c;
        c.document = d;
        c.firstGyoNo = first;
        c.lastGyoNo = last;
        c.longName = false;
        // A failed expectation does not stop here; the caller still gets the text of the last
        // document.
        EXPECT_EQ(printProcessingSheet(s, c, settings), SheetOutcome::Printed);
        return test::pdfText(Printers::lastPdfDocument());
    }
};

bool holds(const QString& text, const char* want)
{
    // Both sides go through packedText, so they are compared in the same form.
    return packedText(text).contains(packedText(QString::fromUtf8(want)));
}

TEST_F(SheetPdf, EachDocumentReadsBack)
{
    const struct {
        SheetDocument document;
        int32_t first, last;
        int pages;
        std::vector<const char*> texts;
    } cases[] = {
        {SheetDocument::WholeList, 0, 0, 2,
         {"鉄　筋　積　算　書", "工事名：南町倉庫", "Page：1", "Page：2", "梁1", "2,500", "取付重量", "500 ㎏",
          "Uはウルボン"}},
        {SheetDocument::PageRange, 21, 29, 1, {"鉄　筋　積　算　書", "Page：2", "梁21", "梁29", "Uはウルボン"}},
        {SheetDocument::PageRangeSlip, 1, 29, 4,
         {"送　　　り　　　状", "Page：4", "Ｄ単重", ".995", "625 ㎏", "746 ㎏", "Ｕ単重", "1.560"}},
        {SheetDocument::PageRowRange, 18, 23, 1, {"頁行", "1/18", "2/ 3", "Page：1", "梁23"}},
        {SheetDocument::PageRowRangeSlip, 24, 29, 3, {"送　　　り　　　状", "頁行", "2/ 9", "Ｄ単重", "2.250"}},
    };
    for (const auto& c : cases) {
        const QString text = printed(c.document, c.first, c.last);
        // An empty text would fail every check below, so the test stops with the likely cause.
        ASSERT_FALSE(text.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
        EXPECT_EQ(test::pdfPages(text), c.pages) << static_cast<int>(c.document);
        for (const char* want : c.texts)
            EXPECT_TRUE(holds(text, want)) << static_cast<int>(c.document) << ": " << want;
    }
}

TEST_F(SheetPdf, NothingToPrintWritesNoFile)
{
    SheetChoice c;
    c.document = SheetDocument::PageRange;
    c.firstGyoNo = 100;
    c.lastGyoNo = 120;
    EXPECT_EQ(printProcessingSheet(s, c, settings), SheetOutcome::NoData);
    EXPECT_TRUE(Printers::lastPdfDocument().isEmpty());
}

} // namespace
