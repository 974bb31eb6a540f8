#pragma once
// The registered-name detail and tag print screen ("登録名加工明細・エフ印刷"):
// for the names picked in the list, with or without a processing date and a
// memo, the print run (F1) writes the print requests, marks the rows, prints
// the detail sheet, writes the tag data and hands it to the tag printer; the
// read-sheet run writes the list file and waits for the read-sheet printer.
// Every way out clears the picks and shows the list with its buttons back.

#include "pellun/PellunApp.h"
#include "shared/StampingHold.h"
#include "shared/forms/ControlForm.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qmv {
class TextBox;
}

namespace qmv::pellun {

class PRTWexhal : public shared::ControlForm {
    Q_OBJECT
public:
    PRTWexhal(Navigator& nav, PellunApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The print run (印刷開始, F1) and the read-sheet run (読取り用印刷).
    void printRun();
    void readSheetRun();
    // The close: the picks cleared, the list shown with its buttons.
    void closeScreen();

    static QString dateErrorMessage();
    static QString tagPrinterProgram();
    static QString readSheetProgram();

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;
    void controlLostFocus(QWidget* control) override;

private:
    void build();
    // The date of the boxes: "" without a year, nullopt (said in lblMsg1,
    // the caret in the year box) when it is no date.
    std::optional<QString> dateText();
    // The requests of the picked names and the marks; the memo of the last
    // request, or nullopt when the run stops (nothing picked, or a failure
    // that has been said).
    std::optional<QString> requestAndMarkPicked(const QString& date);
    // Both runs begin alike: the date, then the requests and marks.
    std::optional<QString> startRun();
    void tagHandOff();
    void hint(const QString& text);

    PellunApp& m_app;
    TextBox* m_era = nullptr;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_day = nullptr;
    TextBox* m_memo = nullptr;
    QCheckBox* m_sheet = nullptr;
    QCheckBox* m_weights = nullptr;
    QCheckBox* m_tags = nullptr;
    QCheckBox* m_byProcessing = nullptr;
    QCheckBox* m_byShipping = nullptr;
    QLabel* m_msg = nullptr;
    QPushButton* m_print = nullptr;
    bool m_previewOff = false;
    bool m_closed = false;
    // The list held alone from the run's first mark until its stamps are
    // in, let go before whatever stops the run is said (StampingHold.h):
    // what is printed and marked is what the list holds.
    std::unique_ptr<shared::StampingHold> m_stamping;
};

void registerPrintScreen(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
