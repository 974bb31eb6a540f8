#pragma once
// 日報修正 by shipping date: the current project's daily entries posted by
// the shipping-date transfers (registered number in 本数, floor in 行), shown
// in an editable list, and one correction: every entry of one registered
// number on one date within a floor range gets a new date. Dador shows it as
// NIPPOSYUSEI2 and returns to its start form; the registered-name program
// shows the same screen under its own name and start form. The day-weight
// correction of the report menu is laid out in a panel that nothing shows;
// so is its stock transfer, which only the registered-name program carries.

#include "shared/tally/DailyEntries.h"
#include "shared/tally/WeightTable.h"
#include "shared/forms/ControlForm.h"

#include <QString>

#include <cstdint>
#include <functional>

#include <array>
#include <optional>

namespace qmv {
struct Session;
class DataControl;
class DataGrid;
class TextBox;
}

namespace qmv::shared::forms {
class WeightGrid;
}

namespace qmv::shared {

using forms::WeightGrid;

// Which program shows the screen: its form name and the form its end shows.
struct ShippingCorrectionVariant {
    QString formName = QStringLiteral("NIPPOSYUSEI2");
    QString returnTo = QStringLiteral("SUBMENU");
    // Runs as the form ends, before returnTo shows (the list loads afresh).
    std::function<void()> beforeReturn;
    // The stock transfer of the hidden panel (project number, yard 0, date
    // yyyy/mm/dd); empty where the program has none. It returns the message
    // to show ("" for none).
    std::function<QString(Session&, int32_t project, int32_t yard, const QString& date)> stockTransfer;
};

class NIPPOSYUSEI2 : public ControlForm {
    Q_OBJECT
public:
    NIPPOSYUSEI2(Navigator& nav, Session& session, ShippingCorrectionVariant variant = {});

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    std::optional<int32_t> siteNumber() const { return m_site; }
    DataGrid* list() const { return m_syusei; }
    DataControl* data() const { return m_data1; }
    // The hidden panel's stock transfer, which no button starts: the
    // project in txtKojNo, yard 0, the date of txtYear, txtMonth and txtDay;
    // then the form ends as Esc ends it. Nothing where the program has none.
    void hiddenStockTransfer();

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildScreen();
    void buildHiddenPanel(QWidget* parent);
    void setUpList();
    void showBoxes(bool shown);
    void update();
    void correct();
    void exitForm();

    Session& m_session;
    ShippingCorrectionVariant m_variant;
    DataControl* m_data1 = nullptr;
    DataGrid* m_syusei = nullptr;
    std::array<TextBox*, 9> m_boxes{};
    QList<QWidget*> m_boxLabels;
    QPushButton* m_update = nullptr;
    QPushButton* m_exit = nullptr;
    QWidget* m_hidden = nullptr;
    DataGrid* m_js = nullptr;
    shared::tally::WeightTable m_table;
    WeightGrid* m_weights = nullptr;
    std::optional<int32_t> m_site;
    int m_phase = 0;
};

} // namespace qmv::shared
