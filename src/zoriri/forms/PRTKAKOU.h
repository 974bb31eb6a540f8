#pragma once
// The processing-list print form ("建築・zev印字"): the current project's
// list in the preview grid, and the prints of it: the whole list as the
// estimate sheet, a page/row range as the estimate sheet or the delivery
// slip, each with or without the page-row column, and the hand-off of all
// pages or a range to the delivery-note program. The second menu opens it;
// leaving it closes the project database and shows that menu again.
//
// The form prints nothing itself: it says which document over which rows to
// the sheet printer (shared/reports/ProcessingSheet.h), which a test may
// replace (setSheetPrinter).

#include "platform/ui/Form.h"
#include "shared/reports/ProcessingSheet.h"
#include "zoriri/ZoririApp.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qmv {
class TextBox;
}

namespace qmv::shared {
class ListPreviewGrid;
}

namespace qmv::zoriri {

using shared::ListPreviewGrid;

class PRTKAKOU : public Form {
    Q_OBJECT
public:
    using SheetPrinter = std::function<shared::reports::SheetOutcome(
        Session&, const shared::reports::SheetChoice&, const shared::reports::SheetSettings&,
        const shared::reports::PageProgress&)>;

    static constexpr const char* kDeliveryNoteProgram = "\\QMV\\Dador\\Halvex.exe";

    PRTKAKOU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    void setSheetPrinter(SheetPrinter printer) { m_printSheet = std::move(printer); }
    ListPreviewGrid& preview() const { return *m_preview; }

    // The range prints' layout: 0 the estimate sheet, 1 the delivery slip.
    int16_t okuriflg = 0;

private:
    void build();
    QPushButton* button(QWidget* panel, const char* name, const QString& caption, int left, int width, bool fixedPitch,
                        const std::function<void()>& action);
    void chooseFilter(int16_t mode);
    void showPrintButtons(bool printButtons);
    void printWholeList();
    void openRangePanel(int16_t layout);
    void printRange(bool withPageRow);
    void handOffAll();
    void handOffRange();
    void backToMainPanel();
    void leave();
    bool rangeKey(int vbKey, int shift);
    bool runButtonKey(int vbKey);
    bool boxesEmpty() const;
    bool checkRange();
    void refuseRange();
    void print(shared::reports::SheetDocument document);
    void runHalvex(const QString& arguments);
    bool rangePanelShown() const;

    ZoririApp& m_app;
    SheetPrinter m_printSheet;
    ListPreviewGrid* m_preview = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_range = nullptr;
    QCheckBox* m_longName = nullptr;
    TextBox* m_startPage = nullptr;
    TextBox* m_startGyo = nullptr;
    TextBox* m_endPage = nullptr;
    TextBox* m_endGyo = nullptr;
    QPushButton* m_doPage = nullptr;
    QPushButton* m_doPgPage = nullptr;
    QPushButton* m_endInput = nullptr;
    bool m_leaving = false;
};

} // namespace qmv::zoriri
