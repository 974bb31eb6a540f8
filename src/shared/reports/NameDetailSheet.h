#pragma once
// The registered-name processing detail sheet "加  工　明  細　書" (pellun's
// print of the marked rows): the detail sheet with its heading per page of
// registered name, processing date, member and floor, the memo of the print
// requests, line numbers restarting on every page, the ★/U legend of the
// page, the page's fitted weight in the heading, and weights on the lines by
// the weight switch (加工明細重量印字有無).
//
// The lines come merged, chosen and paged from NameLines; the sheet only
// draws them. A line the standard-length choice could not serve prints ".0"
// as its length with no pieces, bars or weights.

#include "shared/reports/NameLines.h"
#include "shared/reports/ReportKit.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

struct NameSheetSettings {
    QString projectName;   // CurKojNa
    QString memo;          // the memo of the last print request (PrtMemo)
    bool weights = true;   // Prt_JF = 1
    // Look-ups of the heading and the lines: the member's name (Search_Bui),
    // the registered name's text (nullopt without a row), the grade name of
    // a diameter for the project.
    std::function<QString(int32_t member)> memberName;
    std::function<std::optional<QString>(int32_t number)> registeredName;
    std::function<QString(int32_t diameter)> gradeName;
};

// The floor of the heading: "Ｒ Ｆ", "ＰＨ", "階なし", "基礎", "Ｂ１Ｆ" ..,
// "外構", "立駐", "ｺﾞﾐ置場", "駐輪場", else the number and " Ｆ".
QString nameSheetFloorText(int32_t floor);

// Draws the sheet into an open document; onPage is told each page number.
void drawNameDetailSheet(Session& s, PrintContext& p, const std::vector<NameLine>& lines,
                         const NameSheetSettings& settings, const std::function<void(int page)>& onPage = {});

// The print on the report printer, A4 portrait. A printer fault discards the
// document and throws (the report kit's error); nothing is printed for no lines.
void printNameDetailSheet(Session& s, const std::vector<NameLine>& lines, const NameSheetSettings& settings,
                          const PageProgress& progress = {});

} // namespace qmv::shared::reports
