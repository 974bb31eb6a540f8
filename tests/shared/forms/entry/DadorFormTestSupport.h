#pragma once
// The processing-list entry form on a project made by the creation tool plus
// fixture lines, opened from the second menu as a user opens it.

#include "../../entry/EntryHostTestSupport.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/FrmKeijoPause.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/forms/entry/PgGyoCntFrm.h"
#include "shared/list/ListLine.h"
#include "support/AnsweringShapeWindow.h"
#include "support/FormSteps.h"
#include "support/WindowActivation.h"

#include <QString>
#include <optional>
#include <vector>

namespace qmv::shared::test {

class DadorTest : public EntryProgramTest {
protected:
    void SetUp() override;

    // Lines 1..n of the project list: diameter 13, shape 1, cut 3000, 2 × 3.
    void addLines(int n);
    // A fixture line as stored.
    shared::list::ListLine line(int gyoNo) const;
    std::vector<shared::list::ListLine> allLines() const;
    void updateLine(int gyoNo, const QString& column, const QVariant& value);
    void setSetting(const QString& section, const QString& key, const QVariant& value);
    void setZavuv(const QString& section, const QString& key, const QString& value);

    // The second menu's F3, then the posted start-up.
    void openDador();
    // Lets the step's events run; a window it showed has the keyboard after.
    void settle() { qmv::test::settle(shownLast); }
    DADOR* dador() const;
    DataGrid* grid() const { return dador()->grid(); }
    // The shown text of a cell of the current row by field.
    QString cell(const QString& field) const { return qmv::test::cellOf(*grid(), field); }
    int colOf(const QString& field) const;
    // Moves to the row holding 行No n, in the page/row column.
    void gotoLine(int gyoNo);
    // F1 in the member box: editing registered lines.
    void editMode();
    // Types a value into the current cell and presses a key.
    void typeAnd(const QString& text, int vbKey);
    QWidget* focused() const { return qmv::test::focusedIn(dador()); }

    // The shape window's answer (see AnsweringShapeWindow); empty: the real window.
    qmv::test::ShapeAnswer shapeAnswer;
    // What a step showed (the entry, the shape input, the page/row pop-up)
    // has the keyboard before the next step.
    qmv::test::LastShownWindow shownLast{nav};
};

// The new line 3 the box tests type: member 3, floor 5, 柱, C1, X1～Y2 Z,
// D13 of shape 2, cut 2000, 4 pieces at 2 places on 3/6.0, as stored.
void expectTypedLine(const shared::list::ListLine& l);

} // namespace qmv::shared::test
