#pragma once
// What a program's tally screens do differently from the main program's:
// the weight-tally programs tally with their own engine configuration,
// narrow through their choice dialogs and inclusion options, print with
// their own layouts, and their whole-list screen has the ウルボン view, the
// surcharge and the cumulative add. An empty profile is the main program's.

#include "shared/GridRowColours.h"
#include "shared/TallyRun.h"
#include "shared/reports/TallyPrintDispatch.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/TallyCells.h"
#include "shared/tally/TallyChoices.h"
#include "shared/tally/TallyResult.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace qmv {
struct Session;
}

namespace qmv::shared {

struct TallyProfile {
    // The program's choices; invalid: the main program's two cycling
    // filters (Zaisitu_Kubun, Zairyou_Kubun).
    tally::TallyChoices choices;
    // The dialogs that set them (shown modal; the screen re-tallies after).
    QString steelDialog = QStringLiteral("setZai");
    QString materialDialog = QStringLiteral("setZairyou");

    // The whole-list screen's own commands: ｳﾙﾎﾞﾝ集計 (F2), ｳﾙﾎﾞﾝ%増し (F3)
    // with its percentage box, 値戻し, 異形印字 and 集計加算 (F6).
    bool urubonCommands = false;
    // ｳﾙﾎﾞﾝ印字 in two steps, on the whole-list screen too: the first press
    // proposes today's date and asks for it, Enter on a valid day (or a
    // second press) prints the table with the date the boxes then hold.
    bool urubonAsksDate = false;
    // A letter typed into a print date box empties the three date boxes and
    // gives the commands of the main row back (the print panel stays open).
    bool dateLetterResets = false;
    // A page/row box not yet confirmed counts as 0 when a later box is
    // (refused as 0 would be: "0頁にはデーターがありません。"); else the
    // user is asked to confirm it first.
    bool unconfirmedRangeBoxesCountZero = false;

    // The program's tally; empty: the suite's tallies as the main program
    // runs them.
    std::function<TallyRunResult(const TallyRun&)> tally;
    // The cell layout of a variant's grid (labelled: the project has its
    // register row); empty: the main program's.
    std::function<tally::CellLayout(const TallyVariant&, bool labelled)> layout;
    // The lowest and highest shape number the shape screen's tally can
    // cover; set: the shape screen has its shape-number range boxes.
    std::function<std::pair<int32_t, int32_t>()> shapeSpan;
    // Whether the list holds high-strength bars among the shapes from..to;
    // set: a range entry on the shape screen shows 計算用 (Command1) beside
    // the class label while it does, as a hint to narrow the classes.
    std::function<bool(int32_t from, int32_t to)> highStrengthShapes;
    // Backspace in the shape screen's end box re-tallies the range the two
    // boxes hold before the key takes its character away (checked, with the
    // 計算用 hint, the steel classes and options kept); the key then acts.
    bool shapeBackspaceRetallies = false;
    // The cuts column is shown (asked at each opening); empty: always.
    std::function<bool()> cutsShown;
    // Every other row of the grid coloured as the program's grid setting
    // says (read at each fill); empty: plain rows.
    std::function<std::optional<GridRowColours>()> rowColours;

    // Prints: the weight summary on a paper (wholeTable: with the ウルボン and
    // spiral rows) and the ウルボン table with a surcharge. Empty: the main
    // program's dispatch.
    std::function<void(Session&, reports::TallyPaper, const tally::TallyResult&, const reports::HeaderTexts&,
                       bool wholeTable)>
        print;
    std::function<void(Session&, const tally::TallyResult&, const reports::HeaderTexts&, int32_t percent)>
        urubonPrint;
    // GoukeiFlag, program-wide: 1 after 合計表印字, 0 after 異形印字; every
    // screen's summary prints with the value the last of them left.
    int16_t* GoukeiFlag = nullptr;

    // Run at the opening, before anything is tallied (the program's resets).
    std::function<void(const TallyVariant&)> onLoad;
    // Run at every activation (the print option read again).
    std::function<void()> onActivate;
    // Run by 終了 after the screen has let its database go; false when the
    // program has ended (the screen then shows nothing more).
    std::function<bool(const TallyVariant&)> onExit;
    // Run when 明細表示 leaves the screen.
    std::function<void(const TallyVariant&)> onDetails;

    // The cumulative add (集計加算): `cumulativeHeld` says whether running
    // totals are kept; `toggleCumulative` keeps the shown figures as running
    // totals, or drops them when some are kept (a message when the store
    // cannot be written; nothing is then kept). The screen then shows
    // `cumulativePick`.
    std::function<bool()> cumulativeHeld;
    std::function<std::optional<QString>(const tally::TallyResult&)> toggleCumulative;
    QString cumulativePick = QStringLiteral("BACKUP2");
};

} // namespace qmv::shared
