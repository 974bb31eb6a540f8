#pragma once
// The transfer screen: one screen for the nine transfer forms of the main
// program (and, later, pellun's), each a row of the variant table
// (TransferVariants.h). The screen shows the transfer engine's plan in the
// weight grid, takes the header (date, stock project, yard) and, on the page
// forms, a page/row range, lets the user correct the weights, and posts the
// plan once. It computes no weight: every figure is the engine's plan.
//
// It is written against Session and a TransferContext, not a program's own
// state, so that another program can link it with its own context.

#include "platform/ui/Form.h"
#include "shared/tally/Transfer.h"
#include "shared/tally/TransferInput.h"
#include "shared/tally/WeightTable.h"
#include "shared/forms/transfer/TransferVariants.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QResizeEvent;

namespace qmv {
class DataControl;
class DataGrid;
class Database;
class TextBox;
struct Session;
} // namespace qmv

namespace qmv::shared::forms {

class WeightGrid;

// What the screen takes from the program around it.
struct TransferContext {
    Session* session = nullptr;
    // The menus' switches (threaded bars, stock management, stock drive,
    // shipping memo), read at each plan.
    std::function<shared::tally::TransferSwitches()> switches;
    // The shipping date of the shipping-date mode ("yyyy/mm/dd" or "").
    std::function<QString()> shippingDate;
    // Opens the current project's database into session->dbGenba (false when
    // it could not be opened; the callee has said why).
    std::function<bool()> openProject;
    // Runs a command of a screen so that a failure is said and the screen
    // goes on.
    std::function<bool(const QString& screen, const std::function<void()>&)> guard;
    // Asked before the opening plans (the registered-name program's floor in
    // shipping-date mode); false leaves the screen without planning.
    std::function<bool()> beforePlan;
    // Asks the shipping date when the shipping-date mode posts (the
    // registered-name program); nullopt leaves the screen without posting.
    // Without it the date is shippingDate().
    std::function<std::optional<QString>()> askShippingDate;
    // A program's own scope of the plans (pellun's registered name and
    // floor): applied to every request the screen makes.
    std::function<void(shared::tally::TransferRequest&)> adjustRequest;
    // The ranges the range-keeping forms hold between their openings.
    std::shared_ptr<std::map<QString, std::pair<shared::tally::PagePosition, shared::tally::PagePosition>>> keptRanges =
        std::make_shared<std::map<QString, std::pair<shared::tally::PagePosition, shared::tally::PagePosition>>>();
};

class TransferScreen : public Form {
    Q_OBJECT
public:
    TransferScreen(Navigator& nav, TransferContext context, TransferVariant variant);
    ~TransferScreen() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    const TransferVariant& variant() const { return m_variant; }
    // The plan on screen, unspent; null when there is none.
    const shared::tally::TransferPlan* plan() const;
    const shared::tally::WeightTable& table() const { return m_table; }

    static QString inputNotice();
    static QString recomputedNotice();
    static QString waitText();
    // F1 once the plan on screen is posted; the tail says how to go on.
    static QString spentNotice(bool rangeReopens);
    // F1 on a plan that stamps no row.
    static QString nothingNotice();
    // The message line's hint for a control ("done" after the transfer).
    static QString hint(const QString& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // The pick lists stand over the weight grid, as the layout puts them
    // there, in its proportions.
    void placePickLists();
    TextBox* makeBox(const QString& name, QWidget* parent, int bytes, bool digits);
    QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                            std::function<void()> onClick);
    bool run(const std::function<void()>& command);

    // Events of the boxes.
    bool boxKeyDown(TextBox* box, int vbKey, int shift);
    // A character typed on 転送 or 重量入力 goes to the yard box.
    bool yardKeyFromButton(QObject* button, QKeyEvent* ke);
    void boxGotFocus(TextBox* box);
    void boxLostFocus(TextBox* box);
    void headerChanged();
    void rangeEnter(int box);
    void projectEnter();
    void yardEnter();
    void focusAfterHeader(QWidget* wanted);
    void showHint(const QString& control);
    // The grid's hint as the weight input and the buttons stand.
    void showGridHint();
    void sayWhyNoTransfer();

    // Plans and posting.
    shared::tally::TransferRequest request() const;
    void planFigures(std::optional<std::pair<shared::tally::PagePosition, shared::tally::PagePosition>> range);
    void showPlan();
    void transfer();
    void afterCommit();
    void startInput();
    void endInput();
    void revert();
    void leave();
    bool headerFilled() const;
    void updateButtons();
    void showNotPosted();
    // The note of a restore that brought back lines transferred since its
    // set was taken (lblRestored), as the list and the plan stand.
    void showRestoredNote();
    void openPickLists();

    TransferContext m_ctx;
    TransferVariant m_variant;
    Session& m_s;

    // The plan made in this opening for what the grid shows; spent after a
    // commit.
    std::optional<shared::tally::TransferPlan> m_plan;
    std::optional<std::pair<shared::tally::PagePosition, shared::tally::PagePosition>> m_range;
    shared::tally::WeightTable m_table;
    shared::tally::RangeEntry m_rangeEntry;
    std::unique_ptr<WeightGrid> m_weights;
    std::shared_ptr<Database> m_zorez;
    bool m_labelled = false;
    bool m_busy = false;           // inside the commit: no input
    bool m_heldByInput = false;    // weight input holds 転送 until a header change
    bool m_shippingPending = false;
    bool m_leaving = false;
    bool m_leaveAtActivate = false;  // the opening was declined

    QFrame* m_band = nullptr;
    QFrame* m_rangePanel = nullptr;
    QLabel* m_pageGyo = nullptr;
    QLabel* m_restoredNote = nullptr;
    QLabel* m_notPostedLine = nullptr;
    QListWidget* m_notPostedList = nullptr;
    QLabel* m_msgb = nullptr;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    TextBox* m_kojNo = nullptr;
    TextBox* m_koba = nullptr;
    TextBox* m_rangeBoxes[4] = {};
    QPushButton* m_syuusei = nullptr;
    QPushButton* m_modosi = nullptr;
    QPushButton* m_tnso = nullptr;
    QPushButton* m_exit = nullptr;
    DataControl* m_datKoj = nullptr;
    DataControl* m_datKoba = nullptr;
    DataGrid* m_dbgKoj = nullptr;
    DataGrid* m_dbgKoba = nullptr;
};

// Registers the screen of `variant` under its form name over `context`,
// and the progress window its post shows.
void registerTransferScreen(Navigator& nav, const TransferContext& context, const TransferVariant& variant);

} // namespace qmv::shared::forms
