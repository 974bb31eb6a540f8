#pragma once
// The processing detail sheet "加  工　明  細　書": one line per group of
// processing-list rows (DetailGroups.h), 20 lines a page on A4 portrait, each
// with its running number, the shape drawn with its dimensions, diameter, cut
// length and count, the standard length with the pieces per stock bar and the
// stock bars, and, by the weight switch, the fitted and standard-length
// weights with a page total of fitted weight at the foot.
//
// Every group's standard length is chosen before the first page, under one
// rule set read once for the print (tally::tallyRules); groups the choice
// cannot serve are named in one message and nothing is printed, so a sheet
// never stops half-way. A group whose stored standard length is shorter than
// its cut is no such group: it prints with empty pieces and stock bars and
// ".0" as its length, and the other lines print as usual. A printer fault
// discards the document and says so.

#include "shared/list/LineWeights.h"
#include "shared/list/StandardLength.h"
#include "shared/reports/DetailGroups.h"
#include "shared/reports/ReportKit.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

struct DetailSheetSettings {
    // TeijyakuCheck: not 0 keeps each group's stored 伸定尺.
    int16_t TeijyakuCheck = 0;
    // KakouchoJyuuryo: 0 no weights, 1 weights on every line and the page
    // foot, 2 the page foot only.
    int16_t KakouchoJyuuryo = 0;
    // kaipage: a new page whenever the diameter grows (the shape-wise sheet).
    bool kaipage = false;
    // The project name printed after "工事名："; formalName when it is the
    // formal name (chkLongName), which prints smaller beyond 35 characters.
    QString projectName;
    bool formalName = false;
};

// One printed line: its group, the standard-length choice and the weights.
struct DetailLine {
    DetailGroup group;
    tally::TeiChoice choice;        // all 0 when the stored length is too short
    list::LineWeights weights;
    bool standardIndexed = false;   // the chosen length is one of 3.5 .. 12.0 m
};

struct DetailSheetPlan {
    std::vector<DetailLine> lines;
    // Groups the standard-length choice has no result for (no cut length, no
    // stored length where it is kept, no limits for the size).
    std::vector<DetailGroup> unprintable;
};

// The choice and the weights of every group, under the one rule set given.
DetailSheetPlan planDetailSheet(const std::vector<DetailGroup>& groups, int16_t teijyakuCheck,
                                const list::StandardLengthRules& rules);

// The ruled table of a detail sheet: the outer box from `top` to `bottom`
// (x 200 to 11200), the column lines at 1500, 5500, 6300, 7400, 8400 and
// 10000, the heavy foot of the caption row at `headFoot` and the 19 line
// rules every 700 from `firstRule`.
void drawDetailFrame(PrintContext& p, double top, double bottom, double headFoot, double firstRule);

// "D 13", "U  9" (the ウルボン sizes, and 16 of steel class 2).
QString diameterText(const DetailGroup& g);

// The one message that names the groups a sheet cannot print.
QString unprintableMessage(const std::vector<DetailGroup>& groups);

// Draws the sheet into an open document (no printer selection, no end of
// document); onPage is told each page number as it starts. Nothing is drawn
// for an empty plan.
void drawDetailSheet(Session& s, PrintContext& p, const DetailSheetPlan& plan, const DetailSheetSettings& settings,
                     const std::function<void(int page)>& onPage = {});

enum class DetailPrintOutcome { Printed, NothingToPrint, Unprintable, Failed };

// The print: "印字データはありません" without groups; the unprintable groups'
// message; otherwise a report run on the report printer (A4 portrait) that
// tells `progress` each page (the form's PRINTDLG), whose printer fault is
// said in a box. `printEnded` runs once the run is over, before that box, so
// the form can take its progress window away first. Returns what happened.
DetailPrintOutcome Print_DetailSheet(Session& s, const std::vector<DetailGroup>& groups,
                                     const DetailSheetSettings& settings, const PageProgress& progress = {},
                                     const std::function<void()>& printEnded = {});

} // namespace qmv::shared::reports
