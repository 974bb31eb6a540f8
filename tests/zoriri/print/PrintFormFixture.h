#pragma once
// The processing-list print form on the entry form's fixture project and
// lines, opened from the second menu as a user opens it, with the sheet
// printer replaced by a recorder.

#include "../ZoririTestSupport.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/list/ListLine.h"
#include "shared/reports/ProcessingSheet.h"
#include "support/FormSteps.h"
#include "support/WindowActivation.h"
#include "zoriri/forms/PRTKAKOU.h"

#include <QString>
#include <functional>
#include <vector>

namespace qmv::zoriri::test {

// What the form handed the printer, and what the printer answers.
struct SheetRecorder {
    struct Call {
        shared::reports::SheetChoice choice;
        shared::reports::SheetSettings settings;
        QStringList progressSeen;  // lblPage of PRINTDLG after each page reported
    };
    std::vector<Call> calls;
    int pages = 2;
    shared::reports::SheetOutcome outcome = shared::reports::SheetOutcome::Printed;
    QString failure;  // thrown when not empty
    PRTKAKOU::SheetPrinter printer();
};

// The entry form's fixture project (slot 1 北棟) and lines, with the print
// form.
class PrintFormTest : public ZoririTest {
protected:
    void SetUp() override;

    // Lines 1..n of the project list: diameter 13, shape 1, cut 3000, 2 × 3
    // (the entry form's fixture lines).
    void addLines(int n);
    // A fixture line as stored.
    shared::list::ListLine line(int gyoNo) const;
    void updateLine(int gyoNo, const QString& column, const QVariant& value);
    void setZavuv(const QString& section, const QString& key, const QString& value);
    // Lets the step's events run; a window it showed has the keyboard after.
    void settle() { qmv::test::settle(shownLast); }

    // Shape codes whose rows draw a line across, in the master's shape table.
    void addShapes(std::initializer_list<int> codes);

    // The second menu's F2, then the posted preparation; the printer recorded.
    void openPrint();
    PRTKAKOU* form() const;
    DataGrid* grid() const { return form()->preview().grid(); }
    QWidget* focused() const;  // of the print form
    TextBox* box(const char* name) const;
    // Types text into a box as keys.
    void type(const char* boxName, const QString& text);
    void fillRange(const QString& sp, const QString& sg, const QString& ep, const QString& eg);
    QStringList boxTexts() const;
    bool shown(const char* control) const { return visible(QStringLiteral("PRTKAKOU"), QString::fromLatin1(control)); }

    SheetRecorder sheets;
    qmv::test::LastShownWindow shownLast{nav};
};

} // namespace qmv::zoriri::test
