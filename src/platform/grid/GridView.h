#pragma once
// The Qt parts behind DataGrid: the model that asks the grid for every cell
// (nothing is copied or prefetched: the view asks only for what it paints),
// the view that hands keys and clicks to the grid's dispatcher, the delegate
// that paints styles, pictures and multi-line texts, and the cell editor.

#include "platform/ui/TextBox.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qmv {

class DataGrid;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DataGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Brings the row count in line with the grid (rows appended or removed at
    // the end; the remaining rows repaint from live data).
    void syncRows();
    // Columns added or removed.
    void resetAll();

private:
    DataGrid* m_grid;
    int m_rows = 0;
    int m_cols = 0;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(DataGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    DataGrid* m_grid;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DataGrid* m_grid;
};

// The cell editor: a byte-limited text box whose moving keys go to the grid
// (after the form's key preview, which sees them first as for any control).
class GridEditor : public TextBox {
    Q_OBJECT
public:
    GridEditor(DataGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    DataGrid* m_grid;
};

} // namespace qmv
