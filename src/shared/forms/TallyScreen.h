#pragma once
// The weight-tally screens of one project: the whole list (JS), a page/row
// range (PGJS), the list by shape (KEIJOJS) and a range by shape (PKEIJOJS),
// one screen in four variants. Each runs its tally through the tally engine,
// shows the result in the grid dbgJS over a cell table, and prints the weight
// table that the paper and the print option 対比表項目 choose. The whole-list
// screen adds, in the processing-date mode, the actual-weight reports by
// foreman and by processing date over one project or every marked project.
//
// A screen shows and prints the result of its own last tally only. What a
// screen keeps between its openings (the last result and its cells) lives in
// the context and is kept for the same project only.
//
// It is written against Session and a TallyContext, not a program's own
// state, so every program that shows the tally menu links it with its own.

#include "platform/ui/Form.h"
#include "shared/forms/PrintDateBoxes.h"
#include "shared/forms/SETJS.h"
#include "shared/forms/TallyProfile.h"
#include "shared/reports/TallyPrintDispatch.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/TallyCells.h"
#include "shared/tally/TallyResult.h"
#include "shared/tally/TransferInput.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace qmv {
class DataGrid;
class TextBox;
struct Session;
} // namespace qmv

namespace qmv::shared {

// What a screen keeps between its openings.
struct TallyMemory {
    QString project;   // SentakuDBMei of the tally
    std::shared_ptr<tally::TallyResult> result;
    tally::TallyCells cells;
    // KasanFlag: a cumulative add went out from the whole-list screen; its
    // openings offer no inclusion options until it is left.
    bool kasan = false;
};

struct TallyContext {
    Session* session = nullptr;
    int16_t* Zaisitu_Kubun = nullptr;
    int16_t* Zairyou_Kubun = nullptr;
    TallyPrintOptions options;
    // Opens the current project's database into session->dbGenba (false when
    // it could not be opened; the callee has said why).
    std::function<bool()> openProject;
    // Reads the current project again from the register (the page-range
    // screens do at their opening); may be empty.
    std::function<void()> refreshProject;
    // Runs a command so that a failure is said and the screen goes on.
    std::function<bool(const QString& screen, const std::function<void()>&)> guard;
    // Hands a tally to the material table (the program's last tally).
    std::function<void(std::shared_ptr<const tally::TallyResult>)> handOver;
    QString menu = QStringLiteral("JSMENU");
    QString material = QStringLiteral("ZAIMEI");
    QString printOptions = QStringLiteral("SETJS");
    QString projectPick = QStringLiteral("datasentaku");
    std::shared_ptr<std::map<QString, TallyMemory>> memory = std::make_shared<std::map<QString, TallyMemory>>();
    // What the program does differently (empty: the main program).
    TallyProfile profile;
};

class TallyScreen : public Form {
    Q_OBJECT
public:
    TallyScreen(Navigator& nav, TallyContext context, const TallyVariant& variant);
    ~TallyScreen() override;

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    const TallyVariant& variant() const { return m_variant; }
    // The result the grid shows and the prints print; null before this
    // screen's first tally (of this project).
    const tally::TallyResult* result() const { return m_memory.result.get(); }
    QString cell(int col, int row) const { return m_memory.cells.text(col, row); }
    int rows() const { return m_memory.cells.rows(); }
    // The range last tallied (page-range screens).
    std::optional<std::pair<tally::PagePosition, tally::PagePosition>> range() const { return m_range; }

    static QString keyHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QFrame* panel(const char* name, QWidget* parent);
    QLabel* label(const char* name, const QString& text, QWidget* parent);
    TextBox* box(const char* name, QWidget* parent, int bytes, bool digits);
    QPushButton* button(const char* name, const QString& caption, QWidget* parent, void (TallyScreen::*action)());
    QPushButton* btn(const char* name) const;
    TextBox* tbox(const char* name) const;
    QLabel* lbl(const char* name) const;
    bool run(const std::function<void()>& command);
    // Shows a dialog modal; once it has closed, `then` runs on this screen,
    // if it is still there, as a command of its own.
    void afterDialog(const QString& dialog, const std::function<void(TallyScreen&)>& then);
    bool whole() const { return !m_variant.ranged && !m_variant.shape; }
    bool filtered() const { return !m_variant.shape; }
    bool printPanelOpen() const;

    // Tallies (TallyScreen.cpp).
    void tallyNow(bool classified, bool opening = false);
    void showResult(tally::TallyResult r);
    void refreshWarning();
    void rebindGrid();
    void Command1_Click();
    void Command2_Click();

    // Range entry.
    bool rangeKey(TextBox* b, int vbKey);
    void cmdPGChange_Click();

    // Bottom bar and print panel (TallyScreen_print.cpp).
    void cmdPrint_Click();
    void Cmdurubon_Click();
    void printUrubonTable();
    void cmdMeisai_Click();
    void cmdExit_Click();
    void btnA4Y_Click() { printPaper(reports::TallyPaper::A4Y); }
    void btnA4T_Click() { printPaper(reports::TallyPaper::A4T); }
    void btnB5Y_Click() { printPaper(reports::TallyPaper::B5Y); }
    void btnSettei_Click();
    void btnReturn_Click();
    void printPaper(reports::TallyPaper paper);
    reports::HeaderTexts headerTexts() const;
    reports::ReportSettings reportSettings() const;
    const tally::TallyResult& printed();
    bool dateKey(TextBox* b, int vbKey);
    // The print date's boxes and the rules they are checked by; whether the
    // date (parts left empty completed from today) is one a print can carry
    // (else said, and the box that does not fit asked again).
    PrintDateBoxes dates() const;
    PrintDateRules printDateRules() const;
    bool printDateReady();
    void dateFocused(TextBox* b);
    QString proposedDate(const TextBox* b) const;
    void completeDate();
    void focusBox(TextBox* b);
    void armPrints();
    void printGuarded(const std::function<void()>& print);

    // The weight-tally programs' narrowing and whole-list commands
    // (TallyScreen_choices.cpp).
    bool choices() const { return m_ctx.profile.choices.valid(); }
    bool ownCommands() const { return whole() && m_ctx.profile.urubonCommands; }
    // The weight-tally programs' ｳﾙﾎﾞﾝ印字: on the shape screen, and on the
    // whole-list screen where it asks its date first.
    bool choicesUrubonPrint() const
    {
        return choices() && !m_variant.ranged && (m_variant.shape || m_ctx.profile.urubonAsksDate);
    }
    void buildChoices(QWidget* head, QHBoxLayout* line);
    void buildOwnCommands(QWidget* bar, QHBoxLayout* row);
    void loadChoices();
    void Command1_Recount();       // 計算用: relabel and re-tally
    void Command2_Material();      // 材料変更 through the program's dialog
    void Command3_Steel();         // 材質変更 through the program's dialog
    void cmdTei_Click();
    void cmdHoop_Click();
    void option(bool hoop);
    void Show_HoopTeiOption();
    void showCumulative();
    void setSteelLabel(bool afterMaterial);
    void cutSlitWords(bool withAll);
    void cmdUSum_Click();
    void cmdurubon_Click();
    void CmdVReturn_Click();
    void cmdPrint2_Click();
    void Command6_Click();
    bool percentKey(TextBox* b, int vbKey);
    int32_t percent() const;
    void refill();
    bool ownKeys(int vbKey, bool print);
    std::vector<const char*> filterControls() const;
    struct OptionLabels {
        const char* tei;        // 定着板
        const char* hoop;       // 溶接閉鎖型フープ
        const char* hoopShape;  // (形状No87)を
    };
    OptionLabels optionLabels() const;
    // The shape screen's shape-number range (the weight-tally programs).
    bool shapeBoxes() const { return m_variant.shape && !m_variant.ranged && m_ctx.profile.shapeSpan != nullptr; }
    void buildShapeBoxes(QWidget* bar, QHBoxLayout* row);
    void proposeShapeSpan();
    bool shapeKey(TextBox* b, int vbKey);
    void checkShapeBoxes();
    // Checks the two boxes and takes their range as the one tallied.
    void takeShapeBoxes();
    void setEnabled(std::initializer_list<const char*> names, bool on);
    void setShown(std::initializer_list<const char*> names, bool on);
    void openPrintPanel(bool wholeTable);
    bool isDateBox(const TextBox* b) const;
    void dateLetterTyped();

    // Actual-weight reports (TallyScreen_actual.cpp).
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    std::optional<QString> askDate(const QString& prompt, const QString& title);
    void runActual(bool foreman);

    TallyContext m_ctx;
    TallyVariant m_variant;
    Session& m_s;
    TallyMemory m_memory;
    tally::TallyResult m_empty;

    // Range entry: the values accepted in this entry, box by box.
    tally::RangeEntry m_entry;
    std::optional<std::pair<tally::PagePosition, tally::PagePosition>> m_range;

    bool m_busy = false;
    // The ウルボン view of this opening.
    bool m_urubonView = false;
    // The shape-number range of the shape screen: the list's span (the
    // bounds of the check) and the range tallied.
    std::pair<int32_t, int32_t> m_shapeSpan{0, 0};
    std::optional<std::pair<int32_t, int32_t>> m_shapes;
    // The cumulative add's pick is to be shown again after the opening.
    bool m_pickAgain = false;
    // This opening shows figures of several projects: nothing narrows them.
    bool m_combined = false;

    bool m_dayAccepted = false;
    // ｳﾙﾎﾞﾝ印字 was pressed once and waits for its date (two-step print).
    bool m_urubonPending = false;
    bool m_labelled = false;
    DataGrid* m_grid = nullptr;
};

// Registers the four screens under their names with one context, so each
// finds what it kept between its openings.
void registerTallyScreens(Navigator& nav, const TallyContext& context);

} // namespace qmv::shared
