#pragma once
// The processing-list sheets: the estimate sheet 鉄筋積算書 over the whole
// list or a page range, and the delivery slip 送り状 over a page range, each
// range document with or without the page-row column. One printer draws all
// five; the print form only says which one and over which rows.

#include "shared/reports/ReportKit.h"

#include <cstdint>
#include <functional>

namespace qmv {
struct Session;
}

namespace qmv::shared::reports {

enum class SheetDocument : int {
    WholeList,         // 鉄筋積算書, every row of the list
    PageRange,         // 鉄筋積算書 over a 行No range
    PageRangeSlip,     // 送り状 over a 行No range
    PageRowRange,      // 鉄筋積算書 over a 行No range, with the page-row column
    PageRowRangeSlip,  // 送り状 over a 行No range, with the page-row column
};

// What the print form chose.
struct SheetChoice {
    SheetDocument document = SheetDocument::WholeList;
    // 行No bounds of a range document, both included (from the range resolver).
    int32_t firstGyoNo = 0;
    int32_t lastGyoNo = 0;
    // The machine filter EfuKKMode: 1 every row, 2 rows for the automatic
    // machine, 3 rows of normal processing, 0 none chosen yet.
    int16_t machineFilter = 0;
    // chkLongName: print the formal project name.
    bool longName = true;
};

// The program's print settings, as they stand when the print runs.
struct SheetSettings {
    // KakouchoJyuuryo: 0 no weights, 1 line weights and the sheet footer,
    // 2 the sheet footer only.
    int16_t weights = 0;
    // AutoDadorUmu: the machine filter applies only when this is 1.
    int16_t autoMachine = 0;
    // TooriKaiInji.
    int16_t tooriKai = 0;
};

enum class SheetOutcome { Printed, NoData };

// The progress callback (PageProgress, from the report kit) is called once
// per sheet with the page number being printed.

// Prints one document of the current project's list (Session::dbGenba) on the
// report printer: selects it, prints, ends the document and puts the previous
// printer back on every way out. NoData when no row qualifies, or on a slip
// no row with a diameter (nothing is printed, no file made; the form says
// "印字データはありません"). The weight setting, the project database's
// version (the width of 符号) and the rows are read when the print runs; the
// print weighs into a tally of its own and leaves every other tally alone. A failure discards the job and throws; the caller
// says so.
SheetOutcome printProcessingSheet(Session& s, const SheetChoice& choice, const SheetSettings& settings,
                                  const PageProgress& progress = {});

} // namespace qmv::shared::reports
