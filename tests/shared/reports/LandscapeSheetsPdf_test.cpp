// Every sheet of the suite laid out across the page, printed as a new
// machine prints it: neither the report printer nor the tag printer of the
// settings is installed, so everything goes to the built-in PDF printer.
// Each file is read back with poppler: its pages are the sheet the layout is
// drawn for, and the text standing furthest right on the recorded page is on
// the printed one, where the layout puts it.

#include "shared/reports/ActualWeightPrint.h"
#include "shared/reports/DorvanReports.h"
#include "shared/reports/FloorReports.h"
#include "shared/reports/MaterialTable.h"
#include "shared/reports/MemberReports.h"
#include "shared/reports/ProductionSheets.h"
#include "shared/reports/Vosterk1Reports.h"
#include "shared/reports/WeightTables.h"

#include "shared/ReportPrinter.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/Session.h"
#include "shared/tags/ShapeTags.h"
#include "shared/tags/TagPrint.h"
#include "shared/tags/TagTestSupport.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/ProductionTables.h"
#include "shared/tally/ReportPeriods.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qmv;
using namespace qmv::shared::reports;
using namespace qmv::shared::tally;
using qmv::shared::list::ListLine;
using vb::Currency;

namespace {

using test::kg;

// A printed sheet in millimetres, as it lies on the table.
struct Sheet {
    double width, height;
};
// The B5 here is the JIS sheet of 182 by 257 mm. The ISO one, 176 by 250, would fall outside the
// one-point tolerance of the page check.
constexpr Sheet kA4Across{297, 210}, kB5Across{257, 182}, kA3Across{420, 297};
// The B6 tag sheet: a B6 paper turned, so that three tags stand one under
// the other.
constexpr Sheet kB6Tags{128, 182};

// 72 points and 25.4 mm to the inch: 297 mm is about 841.9 points.
constexpr double kPointsPerMm = 72 / 25.4;
// Recorded positions count from the printable area and positions in the PDF from the sheet's edge,
// so this is added before the two are compared.
constexpr double kMarginPoints = 18;  // the built-in printer's printable area

struct Layout {
    const char* name;
    Sheet sheet;
    // Called twice per check, once for the recording and once for the PDF, so it must draw the
    // same sheet each time.
    std::function<void(Session&)> print;
};

// The text furthest right on a recorded page: its first word and where that
// word starts and the text ends, in points across the sheet. (Rows are not
// compared: the recording's line pitch is not the fonts'.)
struct Rightmost {
    // Pages count from 1; 0 means that no text was found.
    int page = 0;
    QString word;
    double start = 0, end = 0;
};

// checkLayout() prints each sheet twice under the same printer settings. The first run goes to rec
// and gives the expected page count and rightmost text; the second goes to the built-in printer,
// and its file is compared with them. The inputs below are shared by all sheets, so a print must
// leave them unchanged.
class LandscapeSheetsPdf : public test::SharedTest {
protected:
    // The forwarding backend is given rec, failAt and killed, so they live in the fixture, longer
    // than any print.
    RecordingBackend rec;
    int failAt = 0, killed = 0;

    // The inputs the sheets print.
    TallyResult r = test::sampleTally();
    HeaderTexts texts = test::sampleTexts(QStringLiteral("生材加工"));
    ReportSettings settings;
    DorvanReportSettings d;
    Vosterk1ReportSettings v;
    std::unique_ptr<FloorTally> floors = std::make_unique<FloorTally>();
    FloorPrintInput floorIn;
    MemberTally members;
    MemberPrintInput memberIn;
    ActualWeightReport actual;

    void SetUp() override
    {
        SharedTest::SetUp();
        test::writeOwnCompany(QStringLiteral("鉄筋工業"));
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 1}, {"部位名", "柱"}, {"記号", "C"}});
        // A fixed date, set before settings is handed on to floorIn and memberIn below.
        settings.today = QDate(2025, 6, 1);
        // One ウルボン size with a weight, and the sum kept equal to it.
        r.Syu_UToriJyuuryo[13] = kg(456);
        r.Syu_UToriJyuuryoSou = kg(456);
        d.Suuryou_Title = 2;

        // floorIn holds the address of the tally that the fixture owns; the arrays may therefore
        // still be filled afterwards.
        floorIn.tally = floors.get();
        floorIn.texts = texts;
        floorIn.settings = settings;
        floorIn.rangeLabel = QStringLiteral("【1階～3階】");
        floorIn.gradeNames[1] = QStringLiteral("SD295A");
        for (int m = 1; m <= 10; ++m)
            floorIn.memberNames[size_t(m)] = QStringLiteral("部位%1").arg(m);
        floors->range = {1, 3};
        // The first two sizes and the last, on floors 1 and 3 of a range of three, so floor 2
        // prints empty. Six cells of 100 give a total of 600, or 300 for each floor used.
        for (int size : {0, 1, 11})
            for (int floor : {1, 3}) {
                const size_t f = FloorTally::fi(floor);
                floors->Honsu_DiaTeiKai[size_t(size)][0][f] = 10;
                floors->Jyuuryo_DiaTeiKai[size_t(size)][0][f] = 100;
                floors->Jyuuryo_DiaKai[size_t(size)][f] = Currency::fromLong(100);
                floors->Honsu_DiaTei[size_t(size)][0] += 10;
                floors->Jyuuryo_DiaTei[size_t(size)][0] += Currency::fromLong(100);
                // The totals are kept by hand in step with the cells above.
                floors->Jyuuryo_Dia[size_t(size)] += 100;
                floors->Jyuuryo_Kai[f] += 100;
                floors->JyuuryoSou += 100;
            }

        // Also only an address: members is filled below, before anything prints.
        memberIn.tally = &members;
        memberIn.texts = texts;
        memberIn.settings = settings;
        memberIn.range = {1, 78, true, true, true};
        memberIn.memberNames = floorIn.memberNames;
        memberIn.gradeNames = floorIn.gradeNames;
        // Member 11 lies beyond the ten named ones; it is the その他 row of the floor sheets.
        for (int m : {1, 2, 11})
            for (int size : {0, 1, 11}) {
                members.TeiHonsu[size_t(m)][size_t(size)][0] = 12;
                members.TeiJyuuryo[size_t(m)][size_t(size)][0] = 120;
                members.Jyuuryo[size_t(m)][size_t(size)] = 120;
                members.Assetu[size_t(m)][size_t(size)] = 2;
            }
        // Has to follow the last cell, since the totals come from what is filled in by then.
        members.sumUp();

        ActualWeightPage page;
        page.foreman = 0;
        page.pageNo = 1;
        page.lastPage = true;
        // Every row key starts as a blank; only row 0 is then given a date and data.
        for (auto& key : page.Jitu_GyoKey)
            key = QStringLiteral(" ");
        page.Jitu_GyoKey[0] = QStringLiteral("25/05/12");
        page.Jitu_GyoBui[0] = 1;
        page.Jitu_GyoKai[0] = 3;
        // A weight in each of the twelve sizes, so the row is filled across the sheet.
        for (int size = 0; size < 12; ++size)
            page.weights[size_t(size)][0] = kg(1234.5);
        actual.pages = {page};
        actual.periodStart = QStringLiteral("25/05/01");
        actual.periodEnd = QStringLiteral("25/05/31");
    }
    void TearDown() override
    {
        // The printer state is global. It is reset here so that the next test does not inherit the
        // empty printer list.
        Printers::resetForTests();
        SharedTest::TearDown();
    }

    // A machine with no printer of its own: the built-in PDF printer is the
    // one in use, and the settings name printers it does not have.
    void newMachine()
    {
        // The reset comes first, so that the empty list set next stands. Both runs of a check call
        // this, because printing may change the printer state.
        Printers::resetForTests();
        Printers::setInstalledForTests({}, QString());
        // Names a printer that is not in the empty list, which sends the sheet to the built-in
        // one.
        s.SyukeiPrinterName = QStringLiteral("EPSON VP-4200");
    }

    Rightmost recordedRightmost(const Layout& l)
    {
        newMachine();
        rec.clearOps();
        // Every printer opened from here on writes to rec. The lambda holds the fixture's address,
        // and the factory must be removed after the print, or the second run would be recorded too
        // and make no PDF.
        Printers::setBackendFactory(
            [this](const QString&) { return std::make_unique<test::ForwardingBackend>(rec, failAt, killed); });
        l.print(s);
        Printers::setBackendFactory({});
        Rightmost best;
        // Kept in twips for the comparison, while best already holds points.
        double bestEnd = 0;  // twips
        for (const PrintOp& op : rec.texts()) {
            const QString text = op.text;
            // Padded numbers such as "          0 Kg" start with blanks, and the words read back
            // from a PDF have none. The range from first to last leaves out the blanks at both
            // ends.
            qsizetype first = 0;
            while (first < text.size() && text.at(first).isSpace())
                ++first;
            qsizetype last = text.size();
            while (last > first && text.at(last - 1).isSpace())
                --last;
            // A text of blanks leaves no mark on the page and cannot be looked for.
            if (first == last)
                continue;
            // Leading blanks still take up width, so the first visible character stands at x1 plus
            // their measured width. The end is measured from x1 as well, blanks included.
            const double start = op.x1 + rec.textWidth(op.font, text.left(first));
            const double end = op.x1 + rec.textWidth(op.font, text.left(last));
            // The first visible text is taken whatever its position; after that only one reaching
            // further right wins, so the earlier of two equal ones stays.
            if (best.page != 0 && end <= bestEnd)
                continue;
            bestEnd = end;
            // Only the first word is kept, because the PDF is read back word by word.
            qsizetype wordEnd = first;
            while (wordEnd < last && !text.at(wordEnd).isSpace())
                ++wordEnd;
            // Twenty twips make a point: a start at 11500 becomes 575 + 18 = 593 points from the
            // sheet's edge.
            best = {op.page, text.mid(first, wordEnd - first), kMarginPoints + start / 20, kMarginPoints + end / 20};
        }
        return best;
    }

    void checkLayout(const Layout& l)
    {
        // Puts the sheet's name into every failure message below.
        SCOPED_TRACE(l.name);
        const Rightmost want = recordedRightmost(l);
        // An ASSERT leaves only this function, so the caller's loop still checks the remaining
        // sheets.
        ASSERT_GT(want.page, 0) << "nothing was drawn";
        const int recordedPages = rec.pages();

        // Back to the same starting state, now with no recording factory: this run writes a real
        // file.
        newMachine();
        l.print(s);
        const QString file = Printers::lastPdfDocument();
        ASSERT_FALSE(file.isEmpty()) << "no document reached the built-in printer";
        const QList<test::PdfPage> pages = test::pdfLayout(file);
        // The reading is done by an outside tool, and an empty list is reported as that tool
        // missing.
        ASSERT_FALSE(pages.isEmpty()) << "pdftotext is not installed (scripts/install-deps.sh installs it)";
        EXPECT_EQ(pages.size(), recordedPages);
        for (const test::PdfPage& page : pages) {
            // A4 across is about 842 by 595 points, so a sheet printed upright fails both checks.
            EXPECT_NEAR(page.size.width(), l.sheet.width * kPointsPerMm, 1);
            EXPECT_NEAR(page.size.height(), l.sheet.height * kPointsPerMm, 1);
        }
        // want.page counts from 1 and the list from 0; this keeps the at() below in range.
        ASSERT_LE(want.page, pages.size());
        const test::PdfPage& page = pages.at(want.page - 1);
        // The right-most text stands where the layout puts it, whole.
        bool found = false;
        for (const test::PdfWord& w : page.words) {
            // A prefix either way is accepted: the reader may split the drawn word or join it to
            // what follows.
            if (!(w.text.startsWith(want.word) || want.word.startsWith(w.text)))
                continue;
            // The left edge must agree within 2 points. The right edge only has to stay on the
            // sheet, since the recording's text widths need not equal the real font's.
            if (qAbs(w.box.left() - want.start) < 2 && w.box.right() <= page.size.width())
                found = true;
        }
        EXPECT_TRUE(found) << "\"" << want.word.toStdString() << "\" at " << want.start
                           << " (its text ends at " << want.end << " of " << page.size.width() << ")";
        // Covers every word of this page, not just the expected one, because real glyphs may run
        // wider than recorded.
        for (const test::PdfWord& w : page.words)
            EXPECT_LE(w.box.right(), page.size.width()) << w.text.toStdString();
    }
};

TEST_F(LandscapeSheetsPdf, EveryReportLaidOutAcrossThePagePrintsWhole)
{
    const std::vector<int> used{0, 1, 3, 6, 7, 8, 11};
    // A function rather than a value, so each of the two runs builds its own table.
    const auto day = [] {
        return dailyReportTable({{QDate(2024, 3, 1), 10, kg(10.4)}, {QDate(2024, 3, 2), 51, kg(12345.9)}});
    };
    const ProjectSheetTexts sheetTexts{QStringLiteral("7"), QStringLiteral("北町工事"), QStringLiteral("2024"),
                                       QStringLiteral("3"), QStringLiteral("5"), QDate(2024, 4, 5)};
    // The functions refer to the fixture and to locals of this test, which is fine because the
    // array is used up before the test ends. Each entry gives the sheet its layout is drawn for;
    // Print_ProjectTally is the one on A3.
    const Layout layouts[] = {
        // The main program's tallies, material table and production reports.
        {"Print_TaihiHyo_A4Y_A", kA4Across, [&](Session& s) { Print_TaihiHyo_A4Y_A(s, r, texts, settings); }},
        {"Print_TaihiHyo_A4Y_B", kA4Across, [&](Session& s) { Print_TaihiHyo_A4Y_B(s, r, texts, settings); }},
        {"Print_TaihiHyo_A4Y_C", kA4Across, [&](Session& s) { Print_TaihiHyo_A4Y_C(s, r, texts, settings); }},
        {"Print_TaihiHyo_B5Y_A", kB5Across, [&](Session& s) { Print_TaihiHyo_B5Y_A(s, r, texts, settings); }},
        {"Print_TaihiHyo_B5Y_B", kB5Across, [&](Session& s) { Print_TaihiHyo_B5Y_B(s, r, texts, settings); }},
        {"Print_TaihiHyo_B5Y_C", kB5Across, [&](Session& s) { Print_TaihiHyo_B5Y_C(s, r, texts, settings); }},
        {"Print_UrubonHyo", kA4Across, [&](Session& s) { Print_UrubonHyo(s, r, texts, settings); }},
        {"Print_ZaimeiHyo_A4Y", kA4Across, [&](Session& s) { Print_ZaimeiHyo_A4Y(s, r, texts, settings, used); }},
        {"Print_ZaimeiHyo_A4Y2", kA4Across, [&](Session& s) { Print_ZaimeiHyo_A4Y2(s, r, texts, settings, used); }},
        {"Print_JituJyuuryo", kA4Across, [&](Session& s) { Print_JituJyuuryo(s, actual, texts, settings); }},
        {"Print_Nippo", kA4Across, [&](Session& s) { Print_Nippo(s, day(), sheetTexts); }},
        {"Print_Geppo", kA4Across,
         [&](Session& s) {
             // The period is dereferenced without a check, so its arguments must describe a valid
             // business year.
             Print_Geppo(s, monthlyReportTable({{QDate(2023, 4, 1), 10, kg(5)}}, *businessYear(2024, 3, 20)),
                         sheetTexts);
         }},
        {"Print_ProjectTally", kA3Across,
         [&](Session& s) {
             // Built inside the function, so the tally lives through the print that reads it.
             const ProjectTally t = projectTallyOf({{1, 10, Currency::fromLong(1000), true}},
                                                   [](int32_t p) { return QStringLiteral("工事%1").arg(p); });
             Print_ProjectTally(s, t, monthlyTallyHeading(5, *monthlyPeriod(2019, 5, 25)));
         }},
        // The floor and member tallies (the main program's and dorvan1's).
        {"Print_KaiGoukei", kA4Across, [&](Session& s) { Print_KaiGoukei(s, floorIn); }},
        {"Print_KaiBuiFuto", kA4Across, [&](Session& s) { Print_KaiBuiFuto(s, floorIn); }},
        {"Print_KaiBuiFuto_Hani", kA4Across, [&](Session& s) { Print_KaiBuiFuto_Hani(s, floorIn, 1); }},
        {"Print_KaiTeijyaku", kA4Across, [&](Session& s) { Print_KaiTeijyaku(s, floorIn, 1); }},
        {"Print_KakuKai2", kA4Across, [&](Session& s) { Print_KakuKai2(s, floorIn, 1, 1); }},
        {"Print_KaiMeisai", kA4Across, [&](Session& s) { Print_KaiMeisai(s, floorIn); }},
        {"Print_KaiMeisai2", kA4Across, [&](Session& s) { Print_KaiMeisai2(s, floorIn); }},
        {"Print_KaiMeisai3", kA4Across, [&](Session& s) { Print_KaiMeisai3(s, floorIn, 1); }},
        {"Print_BuiGoukei", kA4Across, [&](Session& s) { Print_BuiGoukei(s, memberIn); }},
        {"Print_BuiGoukei2", kA4Across, [&](Session& s) { Print_BuiGoukei2(s, memberIn); }},
        {"Print_BuiTeijyaku", kA4Across, [&](Session& s) { Print_BuiTeijyaku(s, memberIn, 1, {0, 1, 11}); }},
        // dorvan1's tables.
        {"dorvan Print_ZaimeiHyo_A4Y", kA4Across, [&](Session& s) { dorvan::Print_ZaimeiHyo_A4Y(s, r, texts, d); }},
        {"dorvan Print_ZaimeiHyo_A4Y2", kA4Across, [&](Session& s) { dorvan::Print_ZaimeiHyo_A4Y2(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_A4Y_A", kA4Across, [&](Session& s) { dorvan::Print_TaihiHyo_A4Y_A(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_A4Y_B", kA4Across, [&](Session& s) { dorvan::Print_TaihiHyo_A4Y_B(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_A4Y_C", kA4Across, [&](Session& s) { dorvan::Print_TaihiHyo_A4Y_C(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_B5Y_A", kB5Across, [&](Session& s) { dorvan::Print_TaihiHyo_B5Y_A(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_B5Y_B", kB5Across, [&](Session& s) { dorvan::Print_TaihiHyo_B5Y_B(s, r, texts, d); }},
        {"dorvan Print_TaihiHyo_B5Y_C", kB5Across, [&](Session& s) { dorvan::Print_TaihiHyo_B5Y_C(s, r, texts, d); }},
        {"dorvan Print_UrubonHyo", kA4Across, [&](Session& s) { dorvan::Print_UrubonHyo(s, r, texts, d, 10); }},
        // vosterk1's tables.
        {"vosterk1 Print_ZaimeiHyo_A4Y", kA4Across,
         [&](Session& s) { vosterk1::Print_ZaimeiHyo_A4Y(s, r, texts, v); }},
        {"vosterk1 Print_ZaimeiHyo_A4Y2", kA4Across,
         [&](Session& s) { vosterk1::Print_ZaimeiHyo_A4Y2(s, r, texts, v); }},
        {"vosterk1 Print_UrubonHyo", kA4Across, [&](Session& s) { vosterk1::Print_UrubonHyo(s, r, texts, v); }},
    };
    for (const Layout& l : layouts)
        checkLayout(l);
}

TEST_F(LandscapeSheetsPdf, EveryTagSheetLaidOutAcrossThePagePrintsWhole)
{
    using namespace qmv::shared::tags;
    std::vector<ListLine> rows;
    for (int n = 1; n <= 9; ++n)
        rows.push_back(test::sampleTagLine(n));
    RowTagRun run;
    run.settings.projectName = QStringLiteral("中央ビル新築工事");
    run.settings.customerName = QStringLiteral("山田建設");
    run.settings.ownCompanyName = QStringLiteral("北鉄筋工業");
    // The grade comes from a callback instead of the line; a fixed text is enough for a layout
    // check.
    run.gradeOf = [](const ListLine&) { return QStringLiteral("SD295A"); };
    // The shapes draw nothing, as only texts are compared. They are set to empty functions rather
    // than left unset, so that a call to them works.
    run.drawShape = run.drawReducedShape = [](PrintContext&, double, double, const ListLine&) {};

    ShapeTagRun shapeRun;
    shapeRun.settings = run.settings;
    shapeRun.memo = QStringLiteral("二階分");
    shapeRun.gradeOf = run.gradeOf;
    shapeRun.drawShape = shapeRun.drawReducedShape = run.drawShape;
    std::vector<DetailGroup> groups;
    std::vector<GroupStandard> standards;
    // groups and standards run in parallel: entry i of one belongs to entry i of the other, so
    // both are extended in the same pass.
    for (int n = 1; n <= 9; ++n) {
        DetailGroup g;
        g.yobi3 = 3;
        g.futosa = 13;
        g.keijouNo = 5;
        g.kirisun = 2500;
        g.goukeiHonsu = 1234;
        g.rowIds = {n};
        groups.push_back(g);
        GroupStandard st;
        st.known = true;
        st.tei.Tei_Torisu = 2;
        // The figures fit together: 617 bars of 5.0 m, each giving 2 pieces of 2500 mm, make the
        // 1234 pieces of the group.
        st.tei.Tei_Honsu = 617;
        st.tei.Tei_Nagasa = Currency::fromDouble(5.0);
        standards.push_back(st);
    }
    // Worked out once from both lists and used for every layout, so neither list may change after
    // this.
    const ShapeWalk walk = walkShapeGroups(groups, standards, {});

    // The tag print forms' choices that print across the page, as they set
    // up the tag printer and print.
    const struct {
        int32_t kind;
        HeldTagSettings held;
        Sheet sheet;
    } choices[] = {
        {LayoutKind::B5Landscape, {}, kB5Across},
        {LayoutKind::A4, {ContinuousColumns::One, PrintStyle::Standard, A4Sheet::Landscape9, ThreeTier::A5}, kA4Across},
        {LayoutKind::ThreeTier, {ContinuousColumns::One, PrintStyle::Standard, A4Sheet::WithMargin, ThreeTier::B6},
         kB6Tags},
    };
    for (const auto& c : choices) {
        // The form's choice is turned into layout, orientation and paper by the same dispatch for
        // both kinds of tag.
        const TagDispatch dispatch = dispatchTag(TagPath::PageRange, c.kind, c.held);
        ASSERT_EQ(dispatch.orientation, 2);
        // Handed to runPrint for each run. It captures dispatch by value and names a printer that
        // is not installed, like the report settings.
        const auto setUp = [this, dispatch] {
            shared::Set_EfuSheetPrinter(s, QStringLiteral("EPSON VP-4200"), dispatch.orientation, dispatch.paper);
        };
        const TagSheetPrinter rowTags = tagSheetPrinter(dispatch.layout);
        // Checked before use: the print functions below call rowTags and dereference shapeTags
        // without looking again.
        ASSERT_TRUE(rowTags);
        const ShapeTagLayout* shapeTags = shapeTagLayout(dispatch.layout);
        ASSERT_TRUE(shapeTags);
        const Layout layouts[] = {
            {"row tags", c.sheet,
             [&](Session& s) {
                 // The row printer takes the run's progress callback; the shape printer below is
                 // given an empty one.
                 runPrint(s, setUp, {}, [&](PrintContext& p, const PageProgress& pp) { rowTags(p, run, rows, pp); });
             }},
            {"shape tags", c.sheet,
             [&](Session& s) {
                 runPrint(s, setUp, {}, [&](PrintContext& p, const PageProgress&) {
                     printShapeTags(p, *shapeTags, shapeRun, groups, standards, walk, {});
                 });
             }},
        };
        // Adds the layout's name to the failure message, since each choice runs the same two
        // entries, "row tags" and "shape tags".
        SCOPED_TRACE(shapeTags->name.toStdString());
        for (const Layout& l : layouts)
            checkLayout(l);
    }
}

} // namespace
