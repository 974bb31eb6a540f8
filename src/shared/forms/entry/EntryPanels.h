#pragma once
// The builders of the entry forms' panels (DADOR, JR), and the placing of a
// line panel under the list's current row.

#include "platform/ui/TextBox.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QList>

#include <array>
#include <initializer_list>

class QKeyEvent;

namespace qmv {
class DataGrid;
}

namespace qmv::shared::entry_panels {

QLabel* label(QWidget* parent, const char* name, const QString& text = QString());
// A caption as wide as its text.
QLabel* caption(QWidget* parent, const char* name, const QString& text);
TextBox* box(QWidget* parent, const char* name, int widthPixels);
// A box as high as its type needs.
TextBox* sizedBox(QWidget* parent, const char* name, int widthPixels);

// A filled panel, hidden until it is wanted. One that floats over the
// list's cells while its column is typed says so (qmvOverlay).
QFrame* panel(QWidget* parent, const char* name, bool overList);

// Lays captions and boxes out left to right from `x`, `gap` pixels apart,
// the captions level with the boxes (`boxHeight` high from `top`); returns
// the right edge of the last.
int lineUp(const QList<QWidget*>& row, int x, int top, int boxHeight, int gap);

// A page/row range as the entry forms ask it: "開始" [page] "頁" [row]
// "行  ～  終了" [page] "頁" [row] "行", the boxes named `boxes` and
// `boxWidth` wide, the captions `captionPrefix` 0 to 4; in line order.
QList<QWidget*> rangeLine(QWidget* parent, const std::array<const char*, 4>& boxes, const char* captionPrefix,
                          int boxWidth);

// Tab and Shift+Tab in a box of the line being typed: the box's own keys
// for going on and back (Enter, ←), so that the keyboard stays among the
// line's boxes in their order and every value passes its box's check; 0 for
// any other key.
int lineBoxTabKey(const QKeyEvent& key);
// The same for a key as a form's key preview sees it (its code and shift).
int lineBoxTabKey(int vbKey, int shift);

// The widest of `texts` in the label's type.
int widestText(const QLabel* l, std::initializer_list<QString> texts);

// Keeps a line panel under the current row of an entry list, its left edge
// at the right of the column it was placed by: the row itself and the line
// above it stay in sight while the panel is typed in. The panel follows the
// row as the list scrolls or lays its rows and columns out again. The form
// deletes it before its own controls go.
class UnderRow : public QObject {
public:
    UnderRow(QWidget* form, DataGrid* grid);
    // Brings the current row wholly into sight and puts `panel` under it.
    void place(QWidget* panel, int col);
    // The panel last placed, under the current row again.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    DataGrid* m_grid;
    QPointer<QWidget> m_panel;
    int m_col = 0;
};

} // namespace qmv::shared::entry_panels
