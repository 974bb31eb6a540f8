#pragma once
// The prints of the floor tally: the floor total table (階別合計数量表), the
// member × floor × diameter table (部位・階・径別 合計数量表) with its totals
// block, and the detail sheets "階 別 合 計 数 量 表" for one floor or the
// tallied range in their layouts. Each is a layout function over a print
// input (the tally value, its range, the filters, the header texts, the
// member and grade names), never over a screen, so every program that
// carries the floor tally prints through these.
//
// `drawXxx` draws into an open document (tests, benchmarks); `Print_Xxx`
// is the run: the report printer in A4 landscape, the document ended, the
// printer restored, and on a failure the document discarded, the printer
// restored and the error passed on.

#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/FloorTally.h"

#include <array>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

// Where a program's floor prints differ from the suite's first ones (the
// defaults): the heading rows of the two tables, the total table's heads,
// floor labels and total column, where the floor × member × diameter table
// lies and which floors take a block, and what 各階印字 asks.
struct FloorPrintStyle {
    // ---- the headings of the two tables ----
    bool subtitle = true;              // the filter subtitle after the title
    double totalTitleRuleX2 = 9900;    // the total table's title underline ends here
    // The customer and "　御中" as one text, ruled to its length; nothing at
    // all without a customer. Otherwise the name, "御中" at 6000 and a rule.
    bool customerJoined = false;
    double weightX = 500;              // the weight line of both tables
    double totalHeadRow = 6;           // the total table's weight, range and date row (in U)
    double buiHeadY = 2030;            // the other table's weight, range and date y
    // ---- the floor total table ----
    const char* firstHead = "Ｆ";
    double firstHeadX = 650;
    // Member names centred on their column (570 − 120 × characters from its
    // left rule) rather than at the figures' x.
    bool centredMemberHeads = false;
    double totalX = 14250, totalDy = 150;
    // Floor rows labelled "基礎階", "Ｂ３階", "１２階", "Ｒ　階", "ＰＨ階",
    // "階なし" rather than " 5Ｆ", "Ｒ  階", "Ｐ  階".
    bool storeyLabels = false;
    // ---- the floor × member × diameter table ----
    // Its title.
    const char* buiTitle = "部位・階・径別 合 計 数 量 表";
    // Its head row and floor blocks lie this much lower, its totals block
    // `buiSumBase` lower.
    double buiBlockBase = 0, buiSumBase = 0;
    double buiHeadX = 2200, buiHeadTotalX = 14800;
    // The foundation's block label (" 0Ｆ" when null).
    const char* foundationBlock = nullptr;
    // Floors without weight take no block.
    bool skipWeightless = false;
    // The prints walk the floors in the screen grid's order (the foundation
    // first) rather than in code order.
    bool gridOrder = false;
    // ---- 各階印字 ----
    // Every floor of the list in grid order; a floor without weight is said
    // ("を飛ばします") and passed; "印刷をつづけますか？" only while another
    // floor follows; a No on the last floor closes the print panel. The
    // penthouse is asked as "ＰＨ階". Otherwise every floor of the range is
    // asked in code order.
    bool perFloorNotices = false;
    // ---- the detail sheets (one floor, the range with weights or counts) ----
    // Their heading as a record of its own: the title at 250 ruled to 10200
    // without subtitle, the table from 700, the customer joined to 御中, the
    // weight on the first page ("階重量", the floor's, on a floor's sheet; the
    // range's "総重量" otherwise), the caption half a row lower on a floor's
    // sheet, the own-company block at 1000.
    bool sheetHeadings = false;
    // A 13.0 m length row (the run has the 13.0 m slot).
    bool lengthRow13 = false;
    // A 取重 row with each size's fitted weight (the run weighed fitted).
    bool fittedRow = false;
    // A 切断 row after the ＤＢ row when the tally has cuts or a cut count
    // was typed on the material-detail screen (`typedCuts` not 0; the row's
    // cells then show the tally's cuts, blank where it has none).
    bool cutRow = false;
    int32_t typedCuts = 0;
    // The second page of a floor's sheet takes every used size left, the U
    // sizes too.
    bool secondPageAllSizes = false;
    // Every D size up to the floor's (or range's) last one with weight gets
    // a column, weighted or not (重量の無い太さの印字).
    bool emptySizes = false;
    // The project name fitted to its width (FittedNameRows) rather than
    // split after 25 characters.
    bool fittedName = false;
};
// dorvan1's floor prints.
FloorPrintStyle dorvanFloorPrintStyle();

struct FloorPrintInput {
    const tally::FloorTally* tally = nullptr;
    int16_t Zaisitu_Kubun = 0;   // steel-class filter of the tally
    int16_t Zairyou_Kubun = 0;   // processing-class filter
    HeaderTexts texts;           // customer, long and short project name, date as typed
    ReportSettings settings;     // Hizuke_Hyouki, today (for the era of the typed year)
    QString rangeLabel;          // the screen's range label: 【1階～5階】 or the inclusion text
    std::array<QString, 11> memberNames{};   // 1..10; 0 unused
    std::array<QString, 13> gradeNames{};    // SD grade name per diameter index 0..11
    FloorPrintStyle style;
    // CurKojKugiriSu: the formal name's characters on the first of two lines;
    // 50 prints it on one line.
    int32_t splitAt = 50;
    // The floors in the screen grid's order; empty: the range's, in code order.
    std::vector<int> floors;
    // The floors the tables walk.
    std::vector<int> printedFloors() const;
};

// Where a heading puts the fitted project name: rows of its grid, each text
// standing with its bottom at Y(row) + 400.
struct FittedNameRows {
    double one = 0;                     // one line (split count 50)
    double label = 0, first = 0, second = 0;   // two lines
    // Without a formal name: the short name after `emptyLabel` at this size,
    // its top on Y(emptyRow), ruled to 264 × its characters + emptyLineEnd.
    double emptySize = 12, emptyRow = 0;
    const char* emptyLabel = "工事名  ";
    double emptyLineEnd = 1500;
    // The name's size steps down half a point from 13 while its bytes ×
    // the width of "M" (+ 960 for the label beside it) reach `limit`.
    double limit = 7600;
    // The label and the name as one text, fitted together (one line only).
    bool combined = false;
};
void fittedProjectName(PrintContext& p, const HeaderTexts& texts, int32_t splitAt, const Grid& g,
                       const FittedNameRows& rows);

// ---- texts every floor print shares ----

// The filter subtitle: the steel part (1 "（ウルボン", 2 "（ＮＸＷ", 0 nothing,
// any other value "（") and the processing part (1..4 " 生材）", " 生材加工）",
// " 切断）", " 切断加工）"; otherwise "）" after a steel part of 1 or 2).
// Steel class 0 with a processing class is the class text alone.
QString floorSubtitle(int16_t Zaisitu_Kubun, int16_t Zairyou_Kubun);
// A floor's name in one of the prints' naming schemes: the special floors
// 76, 77 and 78 by the scheme's names, every other floor as `ordinary`.
struct SpecialFloorNames {
    const char* roof;
    const char* penthouse;
    const char* noFloor;
};
QString floorName(int floor, const SpecialFloorNames& names, const QString& ordinary);
// An ordinary floor in plain digits and "階" ("5階", "0階"), a basement as
// the tallies name it ("Ｂ1階").
QString plainFloorText(int floor);
// A floor's name in range headings: "Ｒ階", "ﾍﾟﾝﾄﾊｳｽ", "階なし", else as
// plainFloorText.
QString floorRangeName(int floor);
// "【5階】" for one floor, else "【Ｂ1階～5階】".
QString floorRangeHeading(int start, int end);
// The special floors taken in: "(P階 R階 階なしを含む)"; empty for none.
QString includedFloorsNote(const tally::FloorRange& range);
// The print date: western with the year in 4 characters, or the era of the
// typed year with the year in 2 (a blank after the era name when asked).
QString floorDateLine(const FloorPrintInput& in, bool blankAfterEra);
QString floorDateLine(const HeaderTexts& texts, const ReportSettings& settings, bool blankAfterEra);

// ---- the tables by member column (floor total table, member total table) ----

// The own-company block at (11200, y).
void totalTableCompany(Session& s, PrintContext& p, float y, const QString& addressFont, float gap);
// The column-head row at 8 U..9 U: frame, the first column's head (at
// `firstHeadX`), the member names (at the figures' x, or centred on their
// columns), "その他" and "合    計".
void totalTableHeads(PrintContext& p, double U, const QString& firstHead, const std::array<QString, 11>& memberNames,
                     double firstHeadX = 650, bool centredNames = false);
// A floor's label in the total table: " 5Ｆ", "Ｒ  階", "Ｐ  階", "階なし";
// with storey labels "基礎階", "Ｂ３階", "１２階", "Ｒ　階", "ＰＨ階", "階なし".
QString floorTotalLabel(int floor, bool storeyLabels);
// A floor's label on a block of the floor × member × diameter table.
QString floorBlockLabel(int floor, const FloorPrintStyle& style);
// The frame of band r (9 + r) U..(10 + r) U: outer edges, column rules and
// its bottom line.
void totalTableRow(PrintContext& p, double U, int r);
// The band's texts: the label, members 1..11 in 9 characters and the total
// in 11 at (totalX, top + totalDy), in 10 point.
void totalTableCells(PrintContext& p, double U, int r, const QString& label,
                     const std::function<int64_t(int)>& member, int64_t total, double totalX = 14250,
                     double totalDy = 150);
// The table's inner column rules: the member columns 1150 wide with その他
// (the default), or ten member columns 1250 wide without it.
const std::vector<double>& elevenMemberRules();
const std::vector<double>& tenMemberRules();
// The column-head row's frame at 8 U..9 U with the given inner rules.
void totalTableHeadFrame(PrintContext& p, double U, const std::vector<double>& rules);
// The frame of band r with the given inner rules.
void totalTableRow(PrintContext& p, double U, int r, const std::vector<double>& rules);

// ---- the floor total table ----

// Rows a page holds below the column heads.
inline constexpr int kFloorTotalRows = 19;
void drawKaiGoukei(Session& s, PrintContext& p, const FloorPrintInput& in);
void Print_KaiGoukei(Session& s, const FloorPrintInput& in);

// ---- the member × floor × diameter table ----

void drawKaiBuiFuto(Session& s, PrintContext& p, const FloorPrintInput& in);
// The totals block at the print line counter `row` (rows row + 11 … row + 23);
// returns the counter moved by 11.
int drawKaiBuiSum(PrintContext& p, const FloorPrintInput& in, int row);
void Print_KaiBuiFuto(Session& s, const FloorPrintInput& in);
// The totals block on the floor blocks' grid (their base), its member rule
// running through the total row, and a ウルボン tally's size totals taken
// from the weights by standard length; no print of the screens draws it.
int Print_KaiBuiSum2(PrintContext& p, const FloorPrintInput& in, int row);
// The floors of a range in the order the table walks them when it follows
// the range rather than the grid: from below ground to above it the
// foundation is left out; from the foundation, floor 0 first, then the
// basements from `lowestFloor` (unless the range ends at 0) and the floors
// above; then the special floors taken in.
std::vector<int> floorsOfRange(const tally::FloorRange& range, int lowestFloor);
// The table over those floors, every floor with a block, with or without
// weight (no screen prints it).
void drawKaiBuiFutoHani(Session& s, PrintContext& p, const FloorPrintInput& in, int lowestFloor);
void Print_KaiBuiFuto_Hani(Session& s, const FloorPrintInput& in, int lowestFloor);

// ---- the detail sheets ----

// One floor, used sizes in columns (two pages from the eighth used size).
void drawKaiTeijyaku(Session& s, PrintContext& p, const FloorPrintInput& in, int floor);
void Print_KaiTeijyaku(Session& s, const FloorPrintInput& in, int floor);
// One floor, plain: D10–D29 on the first page, D32–D51 on a second one when
// the page flag is 1.
void drawKakuKai2(Session& s, PrintContext& p, const FloorPrintInput& in, int floor, int pageFlag);
void Print_KakuKai2(Session& s, const FloorPrintInput& in, int floor, int pageFlag);
// The tallied range with weight rows (seven blocks a page).
void drawKaiMeisai(Session& s, PrintContext& p, const FloorPrintInput& in);
void Print_KaiMeisai(Session& s, const FloorPrintInput& in);
// The tallied range without weight rows (eight D-size blocks a page).
void drawKaiMeisai2(Session& s, PrintContext& p, const FloorPrintInput& in);
void Print_KaiMeisai2(Session& s, const FloorPrintInput& in);
// The tallied range, plain, headed by the range label.
void drawKaiMeisai3(Session& s, PrintContext& p, const FloorPrintInput& in, int pageFlag);
void Print_KaiMeisai3(Session& s, const FloorPrintInput& in, int pageFlag);

} // namespace qmv::shared::reports
