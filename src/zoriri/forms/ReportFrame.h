#pragma once
// The frame of the production report screens (日報作成, 月報作成 and the
// three all-project tallies): the title band with the 定尺/取付 toggle and
// the clock, the input band, the table grid fed from a cell store, the
// message line, the keys F1, F5 and Esc in the two states (input, shown), the
// boxes' refusals with a beep, the print run and the return to the report
// menu. What differs between the screens is in the subclasses.

#include "platform/gridtypes/GridTypes.h"
#include "shared/reports/ReportKit.h"
#include "shared/tally/DailyEntries.h"
#include "shared/tally/ReportPeriods.h"
#include "zoriri/engine/ReportGridSupply.h"
#include "zoriri/forms/ProjectForm.h"

#include <functional>

class QHBoxLayout;
class QTimer;

namespace qmv::zoriri {

void registerReportForms(Navigator& nav, ZoririApp& app);

class ReportFrame : public PickListForm {
    Q_OBJECT
public:
    // settingApp: where the toggle saves its choice ("Nippo", "Geppo", "Nenppo").
    ReportFrame(Navigator& nav, ZoririApp& app, const QString& formName, const QString& caption,
                const QString& title, const QString& tableName, const QString& settingApp);

    // 0 while the boxes are open, 1 once the table is shown.
    int state() const { return m_state; }
    const ReportGridSupply& supply() const { return m_supply; }
    DataGrid* table() const { return m_table; }

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    // F1 in the input state; the shown state prints and closes.
    virtual void inputF1() {}
    virtual bool consumesF5() const { return true; }
    // Prints the shown table (throws on a failing print), telling `progress`
    // of each page.
    virtual void print(const shared::reports::PageProgress& progress) = 0;
    // A key on one of the boxes (paste keys already swallowed); true consumes it.
    virtual bool boxKeyDown(TextBox* box, int vbKey, int shift) = 0;
    virtual void boxGotFocus(TextBox* box) = 0;
    virtual bool digitsOnlyBox(TextBox*) const { return false; }

    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

    // A box of the input band, with its unit label after it.
    TextBox* addBox(const QString& name, int maxBytes, const QString& unitName, const QString& unit);
    QLabel* addInputLabel(const QString& name, const QString& text);
    void setMessage(const QString& text);
    // A refused value: a beep, the text selected, the focus stays.
    void refuse(TextBox* box);
    // An empty box gets today's year "yyyy", month "mm" or day "dd"; the whole
    // text is selected.
    void fillAndSelect(TextBox* box, const QString& pattern);
    // The closing settings; a fault is said in a box and gives false.
    bool closingSettings(bool wholeDate, shared::tally::ClosingSettings& out);
    shared::tally::WeightBasis basis() const;
    shared::tally::DailyEntries entries();

    struct Column {
        QString caption;
        int width;
        GridAlign align;
    };
    struct Style {
        QString pattern;
        CellStyle style;
    };
    // The label column, then D10..D51 and 合計, 1550 twips wide, right-aligned.
    static std::vector<Column> tableColumns(const QString& labelCaption, int labelWidth, GridAlign labelAlign);
    // A style by pattern with a background or a text colour.
    static Style background(const QString& pattern, const QColor& colour);
    static Style textColour(const QString& pattern, const QColor& colour);
    // Shows the rows in the table grid: columns locked, styles by pattern.
    void showTable(std::vector<ReportGridSupply::Row> rows, const std::vector<Column>& columns,
                   const std::vector<Style>& styles);
    // The shown state: input band and toggle off, the grid focused.
    void enterShown(const QString& message);
    void exitToMenu();

    QFrame* m_input = nullptr;
    QHBoxLayout* m_inputRow = nullptr;
    QWidget* m_middle = nullptr;
    QPushButton* m_toggle = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_mes = nullptr;
    QLabel* m_title = nullptr;
    DataGrid* m_table = nullptr;
    QTimer* m_timer = nullptr;
    ReportGridSupply m_supply;
    int m_state = 0;

private:
    void toggle();
    void printAndClose();
    void tick();
    QString m_settingApp;
    bool m_printing = false;
};

} // namespace qmv::zoriri
