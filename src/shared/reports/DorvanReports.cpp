/*
 * Prints the material tables, weight tables and ウルボン table by choosing options for the shared
 * drawing functions; no layout is drawn here. The public functions fix paper, layout and weight
 * kind and pass them to printSheet, printComparison or printTally. These turn DorvanReportSettings
 * into shared settings plus a MaterialVariant or SummaryVariant, then start a report run whose
 * callback does the drawing.
 */
#include "shared/reports/DorvanReports.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared::reports::dorvan {

using tally::TallyResult;

namespace {

// dorvan's portrait blocks: the welds in five characters, moved left of the
// cut box when cuts show.
const PortraitCells kWeightCells{1550, 2830, 2600, 3250, 5, 1600, 3265, 5};
const PortraitCells kCountCells{2400, 0, 2000, 2650, 5, 1600, 3265, 5};

// The list of sizes is worked out once, drawn from and then returned, so the caller gets exactly
// the sizes the sheet was drawn with. The callback refers to local variables, so runReport has to
// be done with it before this function returns.
std::vector<int> printSheet(Session& s, MaterialLayout layout, int32_t orientation, const TallyResult& r,
                            const HeaderTexts& texts, const DorvanReportSettings& d)
{
    const std::vector<int> used = sheetSizes(r, d);
    const MaterialVariant variant = materialVariant(r, d);
    const ReportSettings settings = d.shared();
    runReport(s, orientation, 2,
              [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used, variant); });
    return used;
}

// Only A4T is portrait (1). Any other value, including one added later, becomes landscape (2).
int32_t orientationOf(WeightPaper paper)
{
    return paper == WeightPaper::A4T ? 1 : 2;
}

// The two B5 papers give 3 and everything else gives the A4 value 2, so a new B5 paper has to be
// added here too.
int32_t sheetOf(WeightPaper paper)
{
    return paper == WeightPaper::B5Y || paper == WeightPaper::ComparisonB5Y ? 3 : 2;
}

// Starts from the common summary options and then overrides them for the paper, so summaryVariant
// must come first. installedOnly takes effect only with ComparisonB5Y; on the other papers it is
// ignored.
void printComparison(Session& s, WeightPaper paper, const TallyResult& r, const HeaderTexts& texts,
                     const DorvanReportSettings& d, bool installedOnly = false)
{
    SummaryVariant v = summaryVariant(d);
    // dorvan's loss-rate line follows the table's last row.
    if (paper == WeightPaper::A4T)
        v.lossUnderTable = SummaryVariant::LossPlace{6700, 6500, 8600};
    // On A4 landscape the table stands 200 under the head's base line, one
    // row higher when the full total table may follow, with the loss rate one
    // empty row under its last row.
    if (paper == WeightPaper::ComparisonA4Y) {
        v.tableDown = 200;
        // The full total table moves the start from 8 to 7. The B5 branch uses the same pair.
        v.comparisonTop = v.extraTotals ? 7 : 8;
        v.lossUnderTable = SummaryVariant::LossPlace{9000, 8800, 11600};
    }
    // The B5 table has its own columns, the 切断 one in every tally mode, on
    // the head's base line.
    if (paper == WeightPaper::ComparisonB5Y) {
        v.comparison = tallyComparisonB5();
        // Overrides the mode-dependent value from summaryVariant: with SyukeiMode 1 or 3 it was
        // false, and this table still shows the column.
        v.cuts = true;
        v.comparisonTop = v.extraTotals ? 7 : 8;
        v.totalLine = SummaryVariant::TotalLine{800, 700, 4200};
        v.lossUnderTable = SummaryVariant::LossPlace{10400, 10200, 13200};
        // The installed-weight table: its own columns, the 切断 column left
        // out in modes 1 and 3, the loss rate half a row under the table.
        if (installedOnly) {
            v.comparison = tallyInstalledB5();
            // Brings back the mode rule that was overridden just above, so this block has to stay
            // after the general B5 settings.
            v.cuts = d.cutsPrinted();
            v.totalLine = SummaryVariant::TotalLine{1100, 1000, 4500};
            v.lossUnderTable = SummaryVariant::LossPlace{10700, 10500, 13300, 0.5};
        }
    }
    const ReportSettings settings = d.shared();
    runReport(s, orientationOf(paper), sheetOf(paper),
              [&](PrintContext& p) { drawTaihiHyo_A(s, p, paper, r, texts, settings, v); });
}

// Unlike the comparison, this print uses the summary options unchanged on every paper; only
// orientation and sheet depend on it.
void printTally(Session& s, WeightPaper paper, WeightKind kind, const TallyResult& r, const HeaderTexts& texts,
                const DorvanReportSettings& d)
{
    const SummaryVariant v = summaryVariant(d);
    const ReportSettings settings = d.shared();
    runReport(s, orientationOf(paper), sheetOf(paper),
              [&](PrintContext& p) { drawTaihiHyo(s, p, paper, kind, r, texts, settings, v); });
}

} // namespace

// Combines the tally with the screen's typed counts and the settings. It changes neither, so it
// can be called again for the same print.
MaterialVariant materialVariant(const TallyResult& r, const DorvanReportSettings& d)
{
    MaterialVariant v;
    v.anyTitleKind = true;
    // The own title is handed on for kind 3 only, so a text left in the settings has no effect
    // with kinds 1 and 2.
    v.ownTitle = d.Suuryou_Title == 3 ? d.Suuryou_TitleText : QString();
    v.teijyaku13 = d.teijyaku13();
    // Cuts show when the tally has any or the screen had one typed.
    v.cuts = r.Syu_SetudanSou != 0 || d.Zaimei_SetudanNyuryoku != 0;
    // Any typed count other than 0 switches its row on.
    v.typedCouplers = d.Hosei_Nejisu != 0;
    v.typedPlates = d.Hosei_Teityakuban != 0;
    // Modes 1 and 3 set this flag, whereas v.cuts above ignores the mode and looks at the counts
    // alone.
    v.noExtraRows = !d.cutsPrinted();
    v.totalOnSum = true;
    v.fittedHeading = true;
    v.tallyLandscape = true;
    v.splitAt = d.CurKojKugiriSu;
    // Only 0 selects the top centre; every other value means top right.
    v.landscapeDate = d.HizukeInsatuIchi == 0 ? LandscapeDate::TopCentre : LandscapeDate::TopRight;
    v.jisya = JisyaVariant::forTallies();
    v.landscapeJisyaY = 1000;
    v.weightCells = kWeightCells;
    v.countCells = kCountCells;
    return v;
}

SummaryVariant summaryVariant(const DorvanReportSettings& d)
{
    SummaryVariant v;
    v.extraTotals = d.Insatu_GoukeiFlag != 0;
    // Here the tally mode alone decides on cuts. The default mode -1 shows them, and a tally
    // without any cuts does not hide them.
    v.cuts = d.cutsPrinted();
    v.totalOnSum = true;
    v.raiseLandscapeTable = true;
    v.fittedHead = true;
    v.splitAt = d.CurKojKugiriSu;
    v.jisya = JisyaVariant::forTallies();
    return v;
}

// The arguments are two switches in a row, 13.0 m length first and empty sizes second; swapping
// them would still compile.
std::vector<int> sheetSizes(const TallyResult& r, const DorvanReportSettings& d)
{
    return usedSizesWithInstalled(r, d.teijyaku13(), d.PrintEmptySizes);
}

// The second argument pair of printSheet has to match: portrait layouts go with orientation 1,
// landscape ones with 2. The same holds for the three functions that follow.
std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const DorvanReportSettings& d)
{
    return printSheet(s, MaterialLayout::PortraitCountWeight, 1, r, texts, d);
}

std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const DorvanReportSettings& d)
{
    return printSheet(s, MaterialLayout::PortraitCount, 1, r, texts, d);
}

std::vector<int> Print_ZaimeiHyo_A4Y(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const DorvanReportSettings& d)
{
    return printSheet(s, MaterialLayout::LandscapeCountWeight, 2, r, texts, d);
}

std::vector<int> Print_ZaimeiHyo_A4Y2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const DorvanReportSettings& d)
{
    return printSheet(s, MaterialLayout::LandscapeCount, 2, r, texts, d);
}

void Print_TaihiHyo_A4T_A(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printComparison(s, WeightPaper::A4T, r, texts, d);
}

void Print_TaihiHyo_A4Y_A(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printComparison(s, WeightPaper::ComparisonA4Y, r, texts, d);
}

void Print_TaihiHyo_B5Y_A(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printComparison(s, WeightPaper::ComparisonB5Y, r, texts, d);
}

// The _B prints take the Tei weight kind and the _C prints take Tori, on A4T and A4Y alike; B5Y_C
// is the exception.
void Print_TaihiHyo_A4T_B(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printTally(s, WeightPaper::A4T, WeightKind::Tei, r, texts, d);
}

void Print_TaihiHyo_A4T_C(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printTally(s, WeightPaper::A4T, WeightKind::Tori, r, texts, d);
}

void Print_TaihiHyo_A4Y_B(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printTally(s, WeightPaper::A4Y, WeightKind::Tei, r, texts, d);
}

void Print_TaihiHyo_A4Y_C(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printTally(s, WeightPaper::A4Y, WeightKind::Tori, r, texts, d);
}

void Print_TaihiHyo_B5Y_B(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printTally(s, WeightPaper::B5Y, WeightKind::Tei, r, texts, d);
}

// Goes through printComparison with installedOnly set, not through printTally as the A4 _C prints
// do, so changes to printTally do not reach it.
void Print_TaihiHyo_B5Y_C(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d)
{
    printComparison(s, WeightPaper::ComparisonB5Y, r, texts, d, true);
}

void Print_UrubonHyo(Session& s, const TallyResult& r, const HeaderTexts& texts, const DorvanReportSettings& d,
                     int32_t percent)
{
    const ReportSettings settings = d.shared();
    // The ウルボン table has no full total table of its own.
    SummaryVariant v = summaryVariant(d);
    // Must follow summaryVariant, which would otherwise switch the table on from
    // Insatu_GoukeiFlag.
    v.extraTotals = false;
    // Its totals are what its rows print (the surcharge and spirals
    // included), summed.
    v.urubonTotalsOfRows = true;
    // The percentage goes to the drawing function unchanged; this print has one fixed form, A4
    // landscape.
    runReport(s, 2, 2, [&](PrintContext& p) { drawUrubonHyo(s, p, r, texts, settings, percent, v); });
}

} // namespace qmv::shared::reports::dorvan
