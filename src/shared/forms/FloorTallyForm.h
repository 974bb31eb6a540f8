#pragma once
// The pieces the floor tally (KAIJS) and the member tally (BUIJS) screens
// share: the project block and the print-date boxes of the top panel, the
// floor-range panel pnlInputKai with its Enter rules, preset buttons and the
// roof, penthouse and no-floor questions, the two class filters and the end
// back to the weight-tally menu. The screens add their grid, their command
// and print panels and their prints; each names its own buttons and the keys
// that press them, panel by panel, in one table (PanelKeys).
//
// They are written against Session and a FloorTallyContext, not a program's
// own state, so every program that shows the tally menu links them with its
// own.

#include "shared/GridRowColours.h"
#include "shared/Session.h"
#include "shared/forms/ControlForm.h"
#include "shared/forms/PrintDateBoxes.h"
#include "shared/reports/FloorReports.h"
#include "shared/reports/MemberReports.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/MemberTallyRun.h"

#include <QHash>

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace qmv {
class DataGrid;
}

namespace qmv::shared {

// What the member tally keeps between its openings in a run of the
// program: the last run's range, tally and grid cells, for the project they
// were tallied on (another project's figures are never shown).
struct MemberTallyMemory {
    int32_t kojNo = 0;
    QString database;
    tally::FloorRange range;
    std::shared_ptr<tally::FloorTally> tally;
    tally::MemberGridCells cells;
    int gridRows = 0;   // 0 until the first run: every cell reads empty
};

// What the floor and member screens take from the program that shows them.
struct FloorTallyContext {
    Session* session = nullptr;
    // The two class filters (processing 予備3, steel 予備2) the runs read and
    // the end sets back to 0.
    int16_t* Zaisitu_Kubun = nullptr;
    int16_t* Zairyou_Kubun = nullptr;
    // Dador/重量集計/日付表記 and Dador/zev/重量集計明細 (the floor detail
    // layout: 1 by length, else by count), read when the screen loads.
    int16_t* Hizuke_Hyouki = nullptr;
    int16_t* SyukeiMeisai = nullptr;
    // True once the program has been asked to end: the screen stops acting.
    const bool* ending = nullptr;
    // Opens the current project's database into session->dbGenba; throws
    // (with the reason) when it cannot be used.
    std::function<void()> openProject;
    // The program's switches of a run: its row filter and policy, set over a
    // request that holds the range and the add-on rate.
    std::function<void(tally::FloorTallyRequest&)> configure;
    // The member tally's memory across openings (the program holds it).
    std::shared_ptr<MemberTallyMemory>* memberMemory = nullptr;
    QString menu = QStringLiteral("JSMENU");

    // ---- what a program's screens add or do otherwise (off by default) ----
    // Button and label texts that differ from the screen's own, by name.
    QHash<QString, QString> captions;
    // The titles of the roof, penthouse and no-floor questions; an empty
    // title is the screen's own.
    std::array<QString, 3> specialTitles;
    // An empty floor box is said ("開始階が設定されていません",
    // "終了階が設定されていません") before the range is refused.
    bool sayEmptyBoxes = false;
    // The material and steel-class choices through the program's dialogs:
    // `choose` opens one and runs `done` once it closed; the label shows
    // `text()` after every run. Without them the two buttons cycle the two
    // class filters.
    struct Choice {
        std::function<void(Navigator&, std::function<void()> done)> choose;
        std::function<QString()> text;
        // The label right after the dialog, where it differs from `text`.
        std::function<QString()> textAfterChoice;
    };
    Choice material;
    Choice steel;
    // The welded hoop and anchor-plate options (含む / 含まず / のみ,
    // stepping on at each click), offered when the last run's rows hold such
    // shapes; null: not offered.
    int32_t* hoopChoice = nullptr;
    int32_t* plateChoice = nullptr;
    // Which of the two groups the steel choice lets the floor screen offer
    // (hoops, plates); empty: both.
    std::function<std::pair<bool, bool>()> shapeGroups;
    // The weight kind 定尺 (0) / 取付 (1) on the range panel: read at every
    // run and stored at once when chosen; empty: not offered.
    std::function<int()> weightKind;
    std::function<void(int)> storeWeightKind;
    // What the end resets besides the two class filters; what the opening
    // sets before the screen loads its list.
    std::function<void()> onExit;
    std::function<void()> onLoad;
    // What 階変更 resets besides the screen (the choices of the next run).
    std::function<void()> onRangeChange;
    // What every run of the range panel resets first (the member screen's
    // hoop, plate and material choices).
    std::function<void()> beforeRangeRun;
    // The grid's floor labels (and its total line, "合　計" as storeys).
    tally::FloorLabelStyle floorLabels = tally::FloorLabelStyle::Grid;
    // A typed range of special floors (76 to 78) takes every special floor
    // from its start to its end; off: a start of 76 to 78 is that floor alone.
    bool specialRanges = false;
    // その他 (column 11) is corrected by hand like the member columns.
    bool otherCorrectable = false;
    // Every other grid row coloured as the program's grid setting says (read
    // at each layout of the grid); empty: plain rows.
    std::function<std::optional<GridRowColours>()> rowColours;
    // The era rules of the print date boxes (an era year above 31, a month
    // its era year does not have).
    bool eraChecks = false;
    // The title of "集計データがありません" (empty: none of its own).
    QString noDataTitle;
    // The registered floors as the program tells them, given the lowest and
    // highest registered floor and whether the list has foundation rows
    // (floor 0). Empty: the screen's own. 登録されている全ての階 fills the
    // lowest and the highest.
    std::function<QString(int lowest, int highest, bool foundation)> registeredText;
    // A range from below ground leaves the foundation out, and one from the
    // foundation takes every floor from the lowest: 全ての階 (the lowest to
    // the highest floor) runs from the foundation where the list has
    // foundation rows.
    bool allFloorsFromFoundation = false;
    // Rows without a floor or member are repaired when the screen opens.
    bool repairAtLoad = false;
    // The no-floor question counts only rows with a size other than 0.
    bool noFloorNeedsSize = false;
    // The saved tallies: 保存 (F6) and 読込 (F7) on the command panel, each
    // acting only while enabled. 保存 is offered for the whole registered
    // range as 登録されている全ての階 filled it, with every special floor that
    // has rows taken in, and never for a tally corrected by hand. Empty: not
    // offered.
    std::function<void(Navigator&)> save;
    std::function<void(Navigator&)> load;
    // One percent add-on per range (a second is refused until 階変更); a
    // tally corrected by hand prints its total table alone and is marked
    // in `totalsChanged` (1; 0 after every run).
    bool correctionLimits = false;
    int32_t* totalsChanged = nullptr;
    // 1 while the screen shows a saved tally the program's dialog loaded, 0
    // after every run; null: not kept.
    int32_t* loadedFlag = nullptr;
    // Keys of the range panel besides F1 and Esc (F2: all registered floors).
    std::vector<std::pair<int, const char*>> rangeKeys;
    // How the floor screen's prints lay out and ask (the suite's first
    // layouts by default).
    reports::FloorPrintStyle floorPrints;
    reports::MemberPrintStyle memberPrints;
    // What the prints take from the program's state at each print (its
    // 13.0 m slot, its weight kind, whether sizes without weight print);
    // empty: nothing.
    std::function<void(reports::FloorPrintStyle&, reports::MemberPrintStyle&)> printsNow;
};

// The request of one run: the range, the add-on rate and the context's
// filters and policy (the floor tally's own when the context sets none).
tally::FloorTallyRequest floorTallyRequest(const FloorTallyContext& context, const tally::FloorRange& range,
                                           double rate, const tally::FloorTallyPolicy& policy);

class FloorTallyForm : public ControlForm {
    Q_OBJECT
public:
    // The action a range key may name besides the buttons: all registered
    // floors, then the focus on the run button.
    static constexpr const char* kAllFloorsKey = "allFloorsKey";

    static QString noDataMessage();   // "集計データがありません"
    // The text of lblKai for the special floors taken in ("" for none).
    static QString inclusionText(const shared::tally::FloorRange& range);
    // The number a floor box stands for: its leading number rounded, 0
    // without one.
    static int boxNumber(const QString& text);
    // Whether a box's text begins with a number (a floor box without one is
    // refused, not read as floor 0).
    static bool hasNumber(const QString& text);

    // Leaves the screen: both class filters back to 0 and the menu shown.
    void cmdExit_Click();

    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    FloorTallyForm(Navigator& nav, FloorTallyContext context, const QString& formName);

    Session& session() { return *m_ctx.session; }
    const Session& session() const { return *m_ctx.session; }
    // The class filters: the program's, or (where the program narrows by
    // its own choices) the screen's, whose steel class is 1 while the run
    // holds the ウルボン rows alone (the grid and prints show U sizes then).
    int16_t& Zaisitu_Kubun() const { return m_ctx.Zaisitu_Kubun ? *m_ctx.Zaisitu_Kubun : m_ownSteel; }
    int16_t& Zairyou_Kubun() const { return m_ctx.Zairyou_Kubun ? *m_ctx.Zairyou_Kubun : m_ownClass; }
    bool ownChoices() const { return bool(m_ctx.material.choose); }
    // The run's request; for the screen's own filters also notes whether it
    // is a ウルボン run.
    tally::FloorTallyRequest request(const tally::FloorRange& range, const tally::FloorTallyPolicy& policy);
    bool ending() const { return m_ctx.ending && *m_ctx.ending; }
    // The floor detail layout switch (1 by length, else by count).
    int16_t& detailLayout() const { return m_ctx.SyukeiMeisai ? *m_ctx.SyukeiMeisai : m_ownMeisai; }

    // A button of the screen whose key runs `action` (see PanelKeys).
    QPushButton* addButton(const char* name, const char* caption, QWidget* parent, std::function<void()> action);
    // A row of buttons along a bottom panel (x and width in twips).
    struct ButtonSpec {
        const char* name;
        const char* caption;
        int x;
        int width;
        std::function<void()> action;
        bool enabled = true;
    };
    void addButtonRow(QWidget* panel, const std::vector<ButtonSpec>& buttons);
    // The command panel SSPanel2 at `y` twips: the detail button (the print
    // panel), 階変更, 重量修正 (disabled until a run), the end, the screen's
    // saved-tally buttons (保存, 読込) where the program offers them, and the
    // hidden add-on input whose 実行 runs `run`.
    struct CommandPanel {
        int y = 0;
        int width = 0;
        const char* detailCaption = "";
        std::function<void()> detail, change, correct, run;
    };
    void buildCommandPanel(const CommandPanel& layout);
    // The print panel SSPanel3 at `y` twips, hidden until the detail button.
    void buildPrintPanel(int y, int width, const std::vector<ButtonSpec>& buttons);
    // The heading texts of a print: the project and the date as typed.
    reports::HeaderTexts headerTexts() const;
    reports::ReportSettings reportSettings() const;
    // The print panel SSPanel3 opened over the command panel with its print
    // buttons disabled until a date is confirmed, and closed again with the
    // date boxes cleared.
    void openPrintPanel(const std::vector<const char*>& printButtons);
    void closePrintPanel(const std::vector<const char*>& printButtons);
    // The keys of one panel: while it shows, each key runs the action of the
    // button it names. The panels are tried in the order given, the first
    // shown one taking the key. Esc runs its action in any case; the other
    // keys only on an enabled button unless the panel acts on disabled ones.
    struct PanelKeys {
        const char* panel;
        std::vector<std::pair<int, const char*>> keys;
        bool actsOnDisabled = true;
    };
    // The range panel's entry takes the context's further keys.
    void setPanelKeys(std::vector<PanelKeys> panels);

    // The name of the command panel's end that ends a weight correction
    // first (Esc on the command panel), for the key table.
    static constexpr const char* kEscapeCorrection = "escapeCorrection";

    struct RangePanelLayout {
        int x = 0;                     // the panel's left edge in twips
        int noteX = 0;                 // Label6's left edge
        const char* runName = "";      // the run button
        const char* runCaption = "";
        const char* questionTitle = "";   // the title of the special-floor questions
    };
    void buildRangePanel(const RangePanelLayout& layout, std::function<void()> run);
    // The project labels and the date boxes on the top panel.
    void buildProjectBlock(QFrame* top);
    void buildDateBoxes(QFrame* top);
    // The filter switches and their labels on the top panel.
    // The anchor-plate option's label is `plateLabel` (the screens name it
    // differently).
    void buildFilterSwitches(QFrame* top, int steelX, int steelLabelX, int classX, int classLabelX,
                             const char* plateLabel);

    QPushButton* button(const char* name) const;
    TextBox* box(const char* name) const;
    bool shows(const char* panel) const;
    void showPanel(const char* panel, bool shown);

    // The load's common steps: the project database opened, the registered
    // floors found (false, after the message and the way back to the menu,
    // when there is nothing to tally), the project block and the hint filled,
    // the date boxes disabled and the floor panel shown.
    bool loadList();
    // 階変更's common steps after the grid is emptied: the program's
    // choices reset, their labels and options back to their first state, the
    // floor panel shown.
    void backToRange();

    // The range the boxes hold, or nothing after refusing one (a beep and
    // the box's text selected).
    std::optional<shared::tally::FloorRange> checkedRange();
    // The run of the range panel's button: the range checked, the program's
    // resets, the special floors asked, the tally shown.
    void runRange();
    // Asks for the roof, penthouse and no-floor rows that the list has, for
    // a range ending below the roof; every flag starts cleared.
    void askSpecialFloors(shared::tally::FloorRange& range);
    // After a run: the filter switches shown, the floor panel hidden.
    void showResult(const shared::tally::FloorRange& range);
    // lblKai for a range and the special floors it takes in.
    void labelRange(const shared::tally::FloorRange& range);
    // A saved tally the program's dialog loaded is shown: its range
    // labelled and kept for the prints, the commands given, the controls
    // that would tally again switched off until the next run; a tally saved
    // corrected by hand keeps its correction mark (the total table alone,
    // no correction, no save).
    void loadedShown(const tally::FloorTally& loaded);

    // Moves a filter to the next value of its cycle (names[0] is the value
    // 0's), shows its name and tallies again as last run; a value outside the
    // cycle stays as it is.
    void stepFilter(int16_t& filter, const std::vector<const char*>& names, const char* label);
    void ZairyouR_Click();
    void ZaishituR_Click();
    // The choice labels after a run (the program's own choices).
    void showChoiceTexts();
    // The hoop and anchor-plate options: shown by the last run's shapes; a
    // click steps the option on and tallies again.
    void buildShapeOptions(QFrame* top, int x);
    void showShapeOptions();
    void stepShapeOption(int32_t* choice);
    static QString shapeOptionText(int32_t choice);
    // The option buttons' captions from the choices in force.
    void showShapeCaptions();
    void chooseAndRerun(const FloorTallyContext::Choice& choice, const char* label);
    // The weight kind options of the range panel.
    void buildWeightKind(QFrame* panel);
    void showWeightKind();
    // The tally of `range` under the filters, shown; false when it failed.
    virtual bool tallyAndShow(const shared::tally::FloorRange& range) = 0;
    // The shown range tallied again under new choices: where the screen has
    // the wait label Label10 ("計算中！！") it shows while the run lasts, with
    // the top and command panels off.
    bool rerunWaiting();
    // The last run's tally (null before one).
    virtual const tally::FloorTally* lastTally() const = 0;
    // Applies the program's captions (after the screen is built).
    void applyCaptions();
    // The range of the last run (the filters re-tally it).
    shared::tally::FloorRange m_range;

    // Date boxes: each checked as it is confirmed, the three as one date at
    // the day and again before every print (printDateReady: said, and the
    // box that does not fit asked again, when they make no date).
    bool dateKey(TextBox* b, int vbKey);
    void proposeDate(TextBox* b);
    void focusDate(TextBox* b);
    PrintDateBoxes dates() const;
    PrintDateRules printDateRules() const;
    bool printDateReady();
    // Enter in the day box with a day 1..31.
    virtual void armPrints() = 0;

    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

    // The hidden add-on input of the command panel: the % box Text1 (its
    // leading number / 100 becomes the rate), Label5 and the run Command2.
    void buildAddOnInput(QFrame* panel, std::function<void()> run);
    // 重量修正: the add-on input shown (Yes) or the grid's correction begun.
    void askCorrectionOrAddOn();
    // Weight correction: on while both of the first two commands are off.
    bool correcting() const;
    void beginCorrection();
    void endCorrection();
    // The last member column a correction takes: その他 (11) where the
    // program corrects it, else member 10.
    int lastCorrectable() const { return m_ctx.otherCorrectable ? tally::kKaiOther : tally::kKaiOther - 1; }
    // A typed weight the grid refuses: anything but half-width digits, or
    // beyond the grid's 32-bit cells.
    static bool weightRefused(const QString& text);
    // One print run; a failure is said (the run has discarded its document
    // and put the printer back).
    void printGuarded(const std::function<void()>& print);

    static QFont pGothic(double points, bool bold);
    static QFont gothic(double points, bool bold);

    // The screen across its whole width: the form laid out `designTwips`
    // wide; the panels and the grid that span it take the form's width, and
    // the controls on them (and the panels over the grid) keep their place
    // in proportion to it.
    void setDesignWidth(int designTwips) { m_designWidth = designTwips; }
    void resizeEvent(QResizeEvent* event) override;
    // The grid's figure columns (from column 1 on) at least as wide as a
    // six-figure weight with its comma and as the widest figure they show,
    // then sharing the grid's width (the columns are set with the sharing
    // off: each change of a column lays out every column while it is on).
    void fitFigureColumns(DataGrid* grid, int rows, const std::function<QVariant(int row, int col)>& cell);

    FloorTallyContext m_ctx;
    std::pair<int, int> m_registered{0, 0};
    int m_designWidth = 0;
    void layOutAcross();
    void fitChoiceLabels();
    bool m_foundation = false;   // the list has rows on floor 0
    // The range 登録されている全ての階 last filled (until 階変更).
    std::optional<std::pair<int, int>> m_allFilled;
    // 保存 by the rule above, after a run.
    void armSave(const tally::FloorRange& range);
    // The shown tally was corrected by hand (until the next run).
    bool m_handCorrected = false;
    // A run has replaced the shown tally: the hand-correction mark goes.
    void tallyReplaced();
    // Under the correction limits a hand-corrected tally prints its total
    // table alone.
    bool totalTableOnly() const { return m_ctx.correctionLimits && m_handCorrected; }
    QLabel* m_lblKai = nullptr;
    DataGrid* m_grid = nullptr;
    double m_rate = 0;   // the add-on rate as a fraction

private:
    bool floorBoxKey(TextBox* b, int vbKey);
    void refuseBox(TextBox* b);
    QString m_formName;
    QString m_plateLabel;
    QString m_questionTitle;
    QString m_runName;
    QHash<QString, std::function<void()>> m_actions;
    mutable int16_t m_ownSteel = 0;
    mutable int16_t m_ownClass = 0;
    mutable int16_t m_ownMeisai = 1;
    std::vector<PanelKeys> m_panelKeys;
};

} // namespace qmv::shared
