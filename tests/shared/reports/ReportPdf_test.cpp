// The tally reports through the built-in PDF printer, read back with poppler.

#include "shared/reports/ActualWeightPrint.h"
#include "shared/reports/DetailSheet.h"
#include "shared/reports/FloorReports.h"
#include "shared/reports/MaterialTable.h"
#include "shared/reports/ProductionSheets.h"
#include "shared/reports/WeightTables.h"
#include "shared/schema/Schema.h"

#include "shared/reports/ReportTestSupport.h"
#include "support/PrintAsserts.h"
#include "platform/core/IniFile.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "qb/CreateDataFolder.h"
#include "support/ListLines.h"
#include "shared/tally/Tally.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

QString poppler(const QString& file, const QStringList& options)
{
    return test::pdfText(file, options);
}

// The wanted strings are packed as well as the page text, so a difference in spacing alone does
// not fail a test: the sheet pads the month in "2024 年  3 月分", while the test asks for "2024 年 3
// 月分".
QString packed(const QString& t)
{
    return test::packedText(t);
}

// Right ends of the words that read exactly `word`, from pdftotext -bbox.
QList<double> rightEnds(const QString& bbox, const QString& word)
{
    // Stays empty when the word is not found, so callers must check before they take the first
    // entry.
    QList<double> out;
    static const QRegularExpression re(
        QString::fromUtf8(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        // The whole word is compared, so 7 does not match inside 1,237. The captured text is raw
        // markup, so a word with an escaped character such as & would not match its plain form.
        if (m.captured(5) == word)
            out << m.captured(3).toDouble();
    }
    return out;
}

using test::kg;

// The sample tally with a second length: 5 bars of 4.5 m at 7.2 kg.
class ReportPdf : public test::PdfReportTest {
protected:
    // The test framework builds a new fixture for each test, so a setting changed in one does not
    // reach the next.
    ReportSettings settings;

    void SetUp() override
    {
        // The base set-up runs first, so that nothing it prepares can overwrite the entries added
        // below.
        PdfReportTest::SetUp();
        for (int d : {0, 1, 3, 6, 7, 8, 11}) {
            r.Syu_TeiHonsu[d][9] = 5;
            r.Syu_TeiJyuuryo[d][9] = kg(7.2);
        }
    }
};

TEST_F(ReportPdf, PortraitMaterialTableReadsBackWithItsFiguresAligned)
{
    Print_ZaimeiHyo_A4T(s, r, texts, settings);
    // The path is that of the latest document, so it has to be asked for after the print.
    const QString file = Printers::lastPdfDocument();
    ASSERT_FALSE(file.isEmpty());
    const QString text = poppler(file, {QStringLiteral("-layout")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    for (const char* want : {"合  計  数  量  表", "丸山建設", "御中", "北町共同住宅新築工事", "生材加工",
                             "8 t 694 Kg", "D 10", "D 51", "SD345", "1,235", "1,242", "鉄筋工業"})
        EXPECT_TRUE(packed(text).contains(packed(QString::fromUtf8(want)))) << want;
    // pdftotext ends each page with a form feed, so the number of form feeds is the number of
    // pages.
    EXPECT_EQ(text.count(QChar('\f')), 2);  // two pages
    // The weight column of a slot: 1,235 and 7 end at the same x.
    const QString bbox = poppler(file, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1")});
    const auto big = rightEnds(bbox, QStringLiteral("1,235"));
    const auto small = rightEnds(bbox, QStringLiteral("7"));
    ASSERT_FALSE(big.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    // The second length weighs 7.2 kg and prints as 7, but a 7 may also stand elsewhere on the
    // page. It is enough that one of them ends within 0.6 of the right end of 1,235; with
    // left-aligned figures the shorter one would end well before it.
    EXPECT_TRUE(std::any_of(small.begin(), small.end(), [&](double x) { return qAbs(x - big[0]) < 0.6; }))
        << big[0];
}

TEST_F(ReportPdf, LandscapeMaterialTableReadsBack)
{
    // The portrait test leaves the settings at their defaults. With these values the sheet is
    // expected to carry another title, the 取 weights and the second memo.
    settings.Insatu_ToriJyuu = 1;
    settings.Suuryou_Title = 2;
    settings.Memo_InsatuIchi = QStringLiteral("0");
    texts.memo2 = QStringLiteral("第二工区");
    // The caller works out which sizes are used and passes them in; for this tally they must fit
    // on one page.
    Print_ZaimeiHyo_A4Y(s, r, texts, settings, usedSizesLandscape(r));
    const QString text = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(text.isEmpty());
    for (const char* want : {"材  料  明  細  表", "取付総重量", "8 t 400 Kg", "取重", "第二工区", "D 51"})
        EXPECT_TRUE(packed(text).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(text.count(QChar('\f')), 1);
}

TEST_F(ReportPdf, WeightAndUrubonTablesReadBack)
{
    r.Syu_SetudanSou = 77;
    // The rate is stored, not worked out from the weights, and must print as given: the difference
    // of 294 is about 3.4 % of 8,694, not 3.25 %.
    r.Syu_LossRitu = 3.25;
    r.Syu_UToriJyuuryo[13] = kg(456);
    r.Syu_UToriJyuuryoSou = kg(456);
    Print_TaihiHyo_A4T_A(s, r, texts, settings);
    const QString weight = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(weight.isEmpty());
    // The three weights belong together: 8,694 less 8,400 is 294.
    for (const char* want : {"重  量  対  比  表", "取引先  丸山建設", "定　尺　重　量", "D 51", "8,694 Kg",
                             "8,400 Kg", "294 Kg", "ロス率", "3.25 %"})
        EXPECT_TRUE(packed(weight).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(weight.count(QChar('\f')), 1);

    // This print makes a new latest document, which is why the text of the weight table was read
    // before it.
    Print_UrubonHyo(s, r, texts, settings);
    const QString urubon = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    for (const char* want : {"ｳ　ﾙ　ﾎﾞ　ﾝ　重量表", "U  7", "U 16", "456 Kg", "合　　　計"})
        EXPECT_TRUE(packed(urubon).contains(packed(QString::fromUtf8(want)))) << want;
}

TEST_F(ReportPdf, ActualWeightReportReadsBack)
{
    s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
    // The page rows hold a member number, not its name. The print has to find 大梁 through this row,
    // whose number 2 matches Jitu_GyoBui below.
    test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 2}, {"部位名", "大梁"}, {"記号", "G"}});
    shared::tally::ActualWeightReport report;
    report.periodStart = QStringLiteral("25/05/01");
    report.periodEnd = QStringLiteral("25/05/31");
    for (int n = 1; n <= 2; ++n) {
        shared::tally::ActualWeightPage page;
        page.pageNo = n;
        // Only the second page is marked as the last. The flag is set by hand, so it has to agree
        // with the number of pages pushed.
        page.lastPage = n == 2;
        // The rows are dated 25/05/11 and 25/05/12, so finding the latter in the text shows that
        // the second page was printed.
        page.Jitu_GyoKey[0] = QStringLiteral("25/05/1%1").arg(n);
        page.Jitu_GyoBui[0] = 2;
        page.Jitu_GyoKai[0] = 3;
        page.weights[1][0] = kg(2345);
        // The total is handed over ready-made and must match the rows: two pages of 2,345 make
        // 4,690.
        page.Syu_ToriJyuuryoKei[1] = kg(4690);
        report.pages.push_back(page);
    }
    texts.shortName = QStringLiteral("北町");
    Print_JituJyuuryo(s, report, texts, settings);
    const QString text = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(text.isEmpty());
    for (const char* want : {"実重量表", "25/05/01～25/05/31", "工事名  北町", "25/05/12", "大梁", "3Ｆ", "2,345",
                             "現場繰越", "期間内合計", "4,690", "実重総累計"})
        EXPECT_TRUE(packed(text).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(text.count(QChar('\f')), 2);
}

TEST_F(ReportPdf, ProductionSheetsReadBack)
{
    using namespace shared::tally;
    const ProjectSheetTexts sheet{QStringLiteral("7"), QStringLiteral("北町工事"), QStringLiteral("2024"),
                                  QStringLiteral("3"), QStringLiteral("5"), QDate(2024, 4, 5)};
    // One weight appears in two forms: 12345.9 in its day cell of 7 characters, and 12345.945 in
    // the wider total column.
    Print_Nippo(s, dailyReportTable({{QDate(2024, 3, 2), 13, kg(12345.945)}}), sheet);
    const QString daily = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(daily.isEmpty());
    for (const char* want : {"工　事　別　日　報　表", "（No 007) 北町工事", "2024 年 3 月分", "2024年4月5日", "Ｄ １３",
                             " 2 日", "12345.9", "12345.945", "総合計"})
        EXPECT_TRUE(packed(daily).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(daily.count(QChar('\f')), 1);

    // The date in April 2023 lies within the year that closes on 20 March 2024. The heading takes
    // its date from the same texts as the daily sheet, here with a day.
    Print_Geppo(s, monthlyReportTable({{QDate(2023, 4, 1), 10, kg(5)}}, *businessYear(2024, 3, 20)), sheet);
    const QString monthly = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    for (const char* want : {"工　事　別　集　計　表", "2024 年 3 月 5 日", "前 年", "本年度", "月間合計"})
        EXPECT_TRUE(packed(monthly).contains(packed(QString::fromUtf8(want)))) << want;

    std::vector<ProjectSum> sums;
    // One project more than a page holds, each of 1000 kg, so the total is 41 t and 工事41 has to
    // appear on a second page.
    for (int p = 1; p <= 41; ++p)
        sums.push_back({p, 10, Currency::fromLong(1000), true});
    const ProjectTally t = projectTallyOf(sums, [](int32_t p) { return QStringLiteral("工事%1").arg(p); });
    Print_ProjectTally(s, t, monthlyTallyHeading(3, *monthlyPeriod(2024, 3, 20)));
    const QString tally = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    for (const char* want : {"月 報 集 計（3月分）", "総重量 41t 0 Kg", "工事41", "41,000", "総　　合　　計"})
        EXPECT_TRUE(packed(tally).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(tally.count(QChar('\f')), 2);
}

TEST_F(ReportPdf, FloorTablesReadBackInJapanese)
{
    auto k = std::make_unique<shared::tally::FloorTally>();
    // The range runs from floor -1 to floor 1, and each floor in it is expected as a heading, even
    // those without weight.
    k->range = {-1, 1, true, false, false};
    // Floors can be negative, so a floor number must go through fi() before it is used as an
    // index.
    const size_t f1 = shared::tally::FloorTally::fi(1);
    // The cell, its floor total, its member total and the grand total are separate fields. The
    // print is given all four, so they have to agree; with a single weight each is 1234, shown as
    // 1,234 in the table and as 1t234Kg in the heading.
    k->Jyuuryo_BuiKai[2][f1] = 1234;
    k->Jyuuryo_Kai[f1] = 1234;
    k->Jyuuryo_Bui[2] = 1234;
    k->BuiJyuuryoSou = 1234;
    FloorPrintInput in;
    // This is a plain pointer, so the tally must stay alive until the print has returned.
    in.tally = k.get();
    in.texts = texts;
    in.rangeLabel = QStringLiteral("Ｒ階を含む。");
    in.memberNames[2] = QStringLiteral("大梁");
    Print_KaiGoukei(s, in);
    const QString text = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(text.isEmpty());
    for (const char* want : {"階別合計数量表", "丸山建設", "御中", "北町共同住宅新築工事", "1t234Kg", "Ｒ階を含む。",
                             "大梁", "その他", "-1Ｆ", "0Ｆ", "1Ｆ", "Ｒ階", "合計", "1,234", "鉄筋工業"})
        EXPECT_TRUE(packed(text).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(text.count(QChar('\f')), 1);
}

} // namespace

// The detail sheet of a real project through the PDF printer.
class DetailSheetPdf : public test::SharedTest {
protected:
    void SetUp() override
    {
        // The order matters: the session must exist before it is given the PDF printer, and the
        // data folder before its databases are opened.
        SharedTest::SetUp();
        test::usePdfPrinter(s);
        qb::createDataFolder();
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    }
    void TearDown() override
    {
        // The printers are reset while the shared test state is still in place, the reverse of the
        // order in SetUp.
        Printers::resetForTests();
        SharedTest::TearDown();
    }
};

TEST_F(DetailSheetPdf, ShapeWiseSheetReadsBack)
{
    // The lengths run from 1010 to 1000 + 10 × 22 = 1220. The text must hold both the first and
    // the last, so rows lost at either end of the two pages would show.
    for (int n = 1; n <= 22; ++n)
        test::insertRow(*s.dbGenba, QStringLiteral("加工テーブル"),
                        test::listLine(n, 13, 1, 1000 + 10 * n, 10, {{QStringLiteral("伸定尺"), 6.0}}));
    // The lists are rewritten once all rows are in, and before the print data is grouped from the
    // same database.
    shared::tally::rewriteDimensionLists(*s.dbGenba);
    DetailSheetSettings settings;
    settings.TeijyakuCheck = 1;
    settings.KakouchoJyuuryo = 1;
    settings.projectName = QStringLiteral("北町共同住宅新築工事");
    // The outcome is asserted first, because without a printed sheet there would be no new
    // document to read back.
    ASSERT_EQ(Print_DetailSheet(s, Group_PrintData_Keijou2(*s.dbGenba, std::nullopt, 0, 99), settings),
              DetailPrintOutcome::Printed);
    const QString text = poppler(Printers::lastPdfDocument(), {QStringLiteral("-layout")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    for (const char* want : {"加工明細書", "工事名：北町共同住宅新築工事", "本数／定尺", "D13", "1,010", "1,220",
                             "6.0", "取付重量"})
        EXPECT_TRUE(packed(text).contains(packed(QString::fromUtf8(want)))) << want;
    EXPECT_EQ(text.count(QChar('\f')), 2);
}
