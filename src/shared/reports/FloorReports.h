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

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

struct FloorPrintInput {
    const tally::FloorTally* tally = nullptr;
    int16_t Zaisitu_Kubun = 0;   // steel-class filter of the tally
    int16_t Zairyou_Kubun = 0;   // processing-class filter
    HeaderTexts texts;           // customer, long and short project name, date as typed
    ReportSettings settings;     // Hizuke_Hyouki, today (for the era of the typed year)
    QString rangeLabel;          // the screen's range label: 【1階～5階】 or the inclusion text
    std::array<QString, 11> memberNames{};   // 1..10; 0 unused
    std::array<QString, 13> gradeNames{};    // SD grade name per diameter index 0..11
};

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
// A floor's name in range headings: "Ｒ階", "ﾍﾟﾝﾄﾊｳｽ", "階なし", else "5階".
QString floorRangeName(int floor);
// "【5階】" for one floor, else "【-1階～5階】".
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
// The column-head row at 8 U..9 U: frame, the first column's head, the
// member names, "その他" and "合    計".
void totalTableHeads(PrintContext& p, double U, const QString& firstHead, const std::array<QString, 11>& memberNames);
// The frame of band r (9 + r) U..(10 + r) U: outer edges, column rules and
// its bottom line.
void totalTableRow(PrintContext& p, double U, int r);
// The band's texts: the label, members 1..11 in 9 characters and the total
// in 11 at (totalX, top + totalDy), in 10 point.
void totalTableCells(PrintContext& p, double U, int r, const QString& label,
                     const std::function<int64_t(int)>& member, int64_t total, double totalX = 14250,
                     double totalDy = 150);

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
