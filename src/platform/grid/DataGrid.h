#pragma once
// The data grid every list and entry screen is built on: one widget over
// QTableView with its own model, either bound to a DataControl (rows of one
// table, written back when a row is left) or fed by the screen (application
// mode: the screen answers ClassicRead, ClassicWrite and
// UnboundGetRelativeBookmark from its own cell store).
//
// Rows are addressed by position internally and by bookmark in the API; the
// add-new row (shown while AllowAddNew is on) lies after the last row and has
// a null bookmark until it is written.
//
// EVENT ORDER. The entry screens depend on it, so it is fixed here.
//
// A key that reaches the grid (the form's key preview has already seen it;
// that belongs to Form):
//   1. KeyDown(key, shift). Setting key to 0 swallows it: nothing below runs.
//   2. Moves that KeyDown asked for are delivered (each as under "A move").
//   3. Editing keys (characters, F2, Backspace) begin or continue the cell
//      edit: BeforeColEdit (cancel refuses), and on the add-new row the
//      new-row event OnAddNew, once, before the first value is applied
//      (AddNewMode goes from 1 to 2).
//   4. Moving keys (Enter, Tab, arrows, Page keys, Home/End) first commit the
//      cell being edited, when its text changed:
//        BeforeColUpdate(col, oldValue, cancel): Value() of the column is the
//          new value, and setValue replaces it; cancel puts the old value
//          back, the cell stays current and the key ends;
//        the value is stored in the row's edit buffer;
//        AfterColUpdate(col).
//      When a handler asked for a move during the commit, the key's own move
//      is dropped (the handler's moves are delivered instead).
//   5. The key's move, as under "A move", with BeforeRowColChange.
//   6. Moves still queued are delivered; then KeyUp.
// A posted message (PostMsg) comes back as PostEvent after all of this.
//
// A move (to another cell):
//   a. the cell being edited is committed as in 4 (cancel stops the move);
//   b. BeforeRowColChange(cancel), for the user's moves only (keys, mouse);
//      moves asked for by code are not offered for cancelling;
//   c. when the row changes: the data control's Validate(action, cancel)
//      (bound grid; cancel keeps the row), then the row's edit buffer is
//      written: BeforeUpdate / BeforeInsert (cancel keeps the row), the write
//      (UPDATE by row id, INSERT for the add-new row; application mode:
//      UnboundAddData then ClassicWrite per changed cell), AfterUpdate /
//      AfterInsert. A failed write raises Error and keeps the row;
//   d. the cell becomes current and is scrolled into view;
//   e. RowColChange(lastBookmark, lastCol), the bookmark and column before
//      the move (lastBookmark is the written row's bookmark when the add-new
//      row was left).
//
// Moves asked for inside any grid event (Col, Row, Bookmark, MoveNext...;
// FirstRow and Scroll only scroll) are queued and delivered in order once the
// event in hand returns; asked for outside any event, they run at once. sendKey with
// wait = true processes a key at once and delivers the queued moves first (a
// key the screen "waits for"); flush() delivers the queue at once (the
// screens' "let pending events run"). A move to the cell already current does
// nothing and raises nothing.
//
// The data control's own moves (MoveNext, FindFirst, setBookmark...) change
// its current record at once, so the caller can read the record it asked for;
// Validate and the row write run first. The grid's RowColChange for such a
// move is queued: inside a grid event it comes when that event returns,
// outside one with the next turn of the event loop (or flush()), after the
// code that moved has finished, as a bound grid follows its data control.

#include "platform/grid/DataControl.h"
#include "platform/grid/GridColumn.h"
#include "platform/gridtypes/GridTypes.h"

#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QLineEdit;
class QTableView;
class QKeyEvent;
class QMouseEvent;

namespace qmv {

class GridView;
class GridModel;
class GridEditor;

// The grid's list of selected (highlighted) rows, by bookmark.
class SelBookmarkList {
public:
    int Count() const { return int(m_items.size()); }
    QVariant Item(int i) const { return m_items.at(size_t(i)); }
    QVariant operator[](int i) const { return Item(i); }
    void Add(const QVariant& bookmark);
    void Remove(int index);  // Remove(0) takes the first entry away
    void Clear();
    bool contains(const QVariant& bookmark) const;

private:
    friend class DataGrid;
    std::vector<QVariant> m_items;
    std::function<void()> m_changed;
};

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // ---- Data ----
    // Bound mode: the rows of the data control (nullptr returns to
    // application mode).
    void setDataSource(DataControl* dc);
    DataControl* DataSource() const { return m_dc; }
    // Application mode: the number of rows for scrolling; -1 lets the grid
    // count them through UnboundGetRelativeBookmark.
    void setApproxCount(int rows);
    // Cells read again and repainted (bound: values re-read, rows kept).
    void Refresh();
    // Rows and columns taken anew (bound: the data control re-fetches; a
    // pending row is written first). The current row stays when it exists.
    void ReBind();
    // Writes the current row's edit buffer now (commits the cell first).
    bool Update();
    // Commits the cell being edited into the row's edit buffer as a move
    // would (BeforeColUpdate may refuse it: the cell keeps its old value),
    // without writing the row. False when the cell was refused.
    bool commitEdit();
    // Throws the current row's pending changes away (the add-new row
    // returns to AddNewMode 1).
    void CancelUpdate();

    // ---- Columns ----
    int columnCount() const { return int(m_columns.size()); }
    GridColumn& Columns(int index);
    const GridColumn& Columns(int index) const;
    // By caption, else by bound field; nullptr when none.
    GridColumn* Columns(const QString& name);
    GridColumn* columnByField(const QString& field);
    GridColumn* columnByCaption(const QString& caption);
    // Inserts a column at `index` (-1 = at the end).
    GridColumn& addColumn(int index = -1);
    void clearColumns();

    // Held while a screen sets its columns up (adds them and gives each its
    // heading, width and visibility, sets the fonts and the split): the grid
    // lays its columns out once, when the outermost hold ends, as it would
    // have after each change, in place of once for every column and property.
    class ColumnSetUp {
    public:
        explicit ColumnSetUp(DataGrid& grid);
        ~ColumnSetUp();
        ColumnSetUp(const ColumnSetUp&) = delete;
        ColumnSetUp& operator=(const ColumnSetUp&) = delete;

    private:
        QPointer<DataGrid> m_grid;
    };

    // ---- Switches ----
    bool AllowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool on);
    bool AllowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool on);
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool on);
    // Tab and Enter move along the row; with WrapCellPointer they go on to
    // the next row at the row's end.
    bool WrapCellPointer() const { return m_wrapCellPointer; }
    void setWrapCellPointer(bool on) { m_wrapCellPointer = on; }
    // Esc with no cell being edited throws the current row's unsaved
    // changes away (on, the default). Off, such an Esc changes nothing of
    // the row and is the screen's alone (its KeyDown): an entry decides what
    // becomes of its line in hand by what the line holds, never by the key
    // that left it. Esc during a cell's edit cancels that edit either way.
    bool EscapeCancelsRow() const { return m_escapeCancelsRow; }
    void setEscapeCancelsRow(bool on) { m_escapeCancelsRow = on; }
    MarqueeStyle Marquee() const { return m_marquee; }
    void setMarqueeStyle(MarqueeStyle s);
    bool RecordSelectors() const;
    void setRecordSelectors(bool on);

    // ---- Current cell ----
    int Col() const { return m_col; }
    void setCol(int col);
    // Current row as a visible row index (0 = first visible), -1 when the
    // current row is not on screen.
    int Row() const;
    QVariant Bookmark() const;
    void setBookmark(const QVariant& bookmark);
    // Bookmark of the row `offset` rows from the current one (null outside).
    QVariant GetBookmark(int offset) const;
    // 0 on a saved row, 1 on the add-new row, 2 once a new row is begun.
    int AddNewMode() const;
    bool EditActive() const { return m_editing; }
    // The row's edit buffer holds changes not yet written.
    bool DataChanged() const;
    // Shown text of the current cell (the editor's text while editing).
    QString Text() const;
    QVariant Value() const;  // of the current cell

    // Grid moves (queued inside events, like setCol).
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void MoveRelative(int offset);
    // Makes the add-new row current.
    void moveToAddNewRow();

    // Current row position among all rows (the add-new row = rowCount).
    int currentPosition() const;
    int rowCount() const;  // saved rows
    QVariant bookmarkAt(int position) const;
    int positionOf(const QVariant& bookmark) const;

    // ---- Scrolling and geometry (twips) ----
    QVariant FirstRow() const;
    void setFirstRow(const QVariant& bookmark);
    int VisibleRows() const;
    int LeftCol() const;
    void setLeftCol(int col);
    void Scroll(int cols, int rows);
    int RowTop(int visibleRow) const;  // relative to the grid's top
    int RowHeight() const;
    void setRowHeight(int twips);      // 0 = the height the cell font needs
    int columnLeft(int col) const;     // relative to the grid's left; -1 hidden
    int columnWidth(int col) const;    // as shown
    void setHeadLines(double lines);
    double HeadLines() const { return m_headLines; }
    // The fonts are of the design screen, grown with a larger screen.
    void setHeadFont(const QFont& f);
    void setCellFont(const QFont& f);
    // The shown columns take the width the grid has beyond their own, each
    // in proportion to its width, and none is narrower than its heading.
    void setColumnsFill(bool on);
    // A frozen split: the first `columns` columns stay at the left in their
    // own pane while the others scroll; 0 removes it.
    void setFrozenColumns(int columns);
    int frozenColumns() const { return m_frozen; }
    int twipsFromPixels(int px) const;
    int pixelsFromTwips(int twips) const;

    // ---- Rows shown ----
    SelBookmarkList& SelBookmarks() { return m_sel; }
    const SelBookmarkList& SelBookmarks() const { return m_sel; }
    // Alternating row styles: rows 0, 2, 4... take EvenRowStyle, 1, 3, 5...
    // OddRowStyle.
    void setAlternatingRowStyle(bool on);
    CellStyle& EvenRowStyle() { return m_evenStyle; }
    CellStyle& OddRowStyle() { return m_oddStyle; }
    // When on, FetchRowStyle is asked for each shown row.
    void setFetchRowStyle(bool on);
    // Shown text of a cell (value items, number format, FormatText applied).
    QString cellText(int position, int col) const;
    QVariant cellValue(int position, int col) const;
    // The picture a cell shows in place of its text (the column's picture of
    // that row, else a translated value item's picture); null when none.
    const QPixmap* cellPicture(int position, int col) const;
    // The resolved look of a cell as it is painted.
    CellStyle cellStyle(int position, int col) const;
    void Repaint();

    // ---- Messages and keys ----
    // The number comes back as PostEvent once the events in hand are done.
    void PostMsg(int msgId);
    // A key as if pressed on the grid after the form's key preview. With
    // wait, it is processed now (after the queued moves); without, it is
    // queued behind the events in hand.
    void sendKey(int vbKey, int shift = 0, bool wait = true);
    // Characters as if typed on the grid.
    void typeText(const QString& text);
    // A key with its shift state (VbKey's masks).
    struct KeyStroke {
        int vbKey = 0;
        int shift = 0;
    };
    // The keys that move the cursor, each with every shift state that moves
    // it elsewhere (Shift+Tab back, Ctrl+Home and Ctrl+End to the first and
    // last row): each commits the cell being typed first (EVENT ORDER 4).
    static std::span<const KeyStroke> movingKeys();
    // Delivers the queued moves now.
    void flush();
    // A click on a cell (visible row, column) as the mouse would give it.
    void clickCell(int visibleRow, int col, bool doubleClick = false);

    // ---- Events (one handler each; see the order above) ----
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int col)> HeadClick;
    std::function<void()> GotFocus;
    std::function<void(int col, int keyAscii, bool& cancel)> BeforeColEdit;
    std::function<void(int col, const QVariant& oldValue, bool& cancel)> BeforeColUpdate;
    std::function<void(int col)> AfterColUpdate;
    std::function<void(bool& cancel)> BeforeRowColChange;
    std::function<void(const QVariant& lastRow, int lastCol)> RowColChange;
    std::function<void(bool& cancel)> BeforeUpdate;
    std::function<void()> AfterUpdate;
    std::function<void(bool& cancel)> BeforeInsert;
    std::function<void()> AfterInsert;
    std::function<void(bool& cancel)> BeforeDelete;
    std::function<void()> AfterDelete;
    std::function<void()> OnAddNew;
    // For columns whose NumberFormat is FormatTextEvent: replace `value` by
    // what the cell shows. Only the shown text changes.
    std::function<void(int col, QVariant& value, const QVariant& bookmark)> FormatText;
    std::function<void(int split, const QVariant& bookmark, CellStyle& style)> FetchRowStyle;
    std::function<void(int col, const QVariant& bookmark, CellStyle& style)> FetchCellStyle;
    std::function<void(int msgId)> PostEvent;
    std::function<void(const QString& message)> Error;

    // Application mode requests.
    std::function<void(const QVariant& bookmark, int col, QVariant& value)> ClassicRead;
    // Return false to refuse the write (the grid keeps the row and raises Error).
    std::function<bool(const QVariant& bookmark, int col, const QVariant& value)> ClassicWrite;
    // newBookmark null = no such row; approxPosition = its row index (or -1).
    std::function<void(const QVariant& start, int offset, QVariant& newBookmark, int& approxPosition)>
        UnboundGetRelativeBookmark;
    // A new row is being written: append it and give its bookmark (null refuses).
    std::function<void(QVariant& newBookmark)> UnboundAddData;
    std::function<void(const QVariant& bookmark, bool& cancel)> UnboundDeleteRow;

    // ---- Internals used by the view, model and data control ----
    QTableView* view() const;  // the data split's view
    QLineEdit* editor() const;
    void handleViewKey(QKeyEvent* e);
    void handleViewKeyRelease(QKeyEvent* e);
    bool handleEditorKey(QKeyEvent* e);
    void handleViewMouse(int position, int col, bool doubleClick);
    void handleHeadClick(int col);
    void handleFocusIn();
    // From the data control: a move of its own.
    bool dataControlMove(int position, DataAction action);
    bool dataControlAddNew();
    bool dataControlDelete();
    bool dataControlUpdate();
    void dataControlSetField(int fieldIndex, const QVariant& v);
    bool showsAddNewRowForModel() const { return showsAddNewRow(); }
    void columnChanged(int col, bool layout);
    QVariant columnValue(int col) const;
    void setColumnValue(int col, const QVariant& v);
    QString columnText(int col) const;
    bool isEditableCell(int position, int col) const;

    // A grid asks for room for a screenful of rows; layouts may shrink it to
    // a few rows, never to nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // A move asked for by code or a key.
    struct Target {
        enum Kind { Col, VisibleRow, Bookmark, Position, Relative, First, Last, AddNew, Cell } kind = Col;
        int n = 0;
        int col = -1;
        QVariant bookmark;
    };
    struct Queued {
        enum Kind { Move, Key, Notify } kind = Move;
        Target target;
        int vbKey = 0;
        int shift = 0;
        DataAction action = DataAction::Bookmark;
        QVariant lastRow;  // Notify: a RowColChange owed for a data control move
        int lastCol = 0;
    };
    // Row target: a position, or "the add-new row" (resolved after a write,
    // which may have moved it).
    static constexpr int AddNewRowTarget = -2;

    class EventScope;

    void requestMove(const Target& t, DataAction action = DataAction::Bookmark);
    bool resolve(const Target& t, int* row, int* col) const;
    bool executeMove(int row, int col, bool user, DataAction action, bool deferNotify = false);
    void schedulePostedDrain();
    void fireRowColChange(const QVariant& lastRow, int lastCol);
    bool commitCell();
    bool validateAndWrite(DataAction action);
    bool writeCurrentRow();
    bool writeUnbound();
    void drain();
    void replaceEdit(const QVariant& value);
    void processKey(int vbKey, int shift, const QString& text, bool synthetic);
    void keyAction(int vbKey, int shift, const QString& text);
    void keyMove(int vbKey, int shift);
    bool beginEdit(int keyAscii, const QString& initial, bool caretMode);
    void endEditView();
    void cancelEdit();
    void ensureAddNewBegun();
    void deleteCurrentRow();
    void placeEditor();
    void deliverPost(int msgId);
    void applyColumnLayout(int col);
    void applyAllLayout();
    // With the columns filling the grid: a column's width before the fill,
    // and the factor the fill widens the shown columns by.
    int filledWidth(int col) const;
    double fillFactor() const;
    void resetModel();
    // The columns were added or removed: the views take the new set (held
    // while the columns are set up).
    void columnsReplaced();
    void releaseLayout();
    void ensureCurrentVisible();
    void updateSplitGeometry();
    int visibleColumnAfter(int col, int step) const;
    int firstVisibleColumn() const;
    int lastVisibleColumn() const;
    int addNewPosition() const;  // == rowCount()
    bool showsAddNewRow() const;
    int firstVisiblePosition() const;
    QVariant bufferedValue(int position, int col, bool* has) const;
    // The value item a cell shows: the column's item for the cell's value,
    // unless it is a picture drawn for another row that holds the value no
    // longer.
    const ValueItem* shownValueItem(int position, int col, const QVariant& value) const;
    void storeInBuffer(int col, const QVariant& v);
    bool hasRowChanges() const;
    int columnField(int col) const;  // field index of a bound column, -1 none
    void raiseError(const QString& message);
    void fire(const std::function<void()>& f);
    int unboundRowCount() const;
    QVariant unboundBookmarkAt(int position) const;
    int unboundPositionOf(const QVariant& bookmark) const;
    void invalidateUnbound();
    QString editorTextFor(const QVariant& v) const;
    void repaintRow(int position);

    friend class GridModel;
    friend class GridColumn;

    GridView* m_view = nullptr;
    GridView* m_frozenView = nullptr;
    GridModel* m_model = nullptr;
    GridEditor* m_editor = nullptr;
    QPointer<DataControl> m_dc;
    std::vector<std::unique_ptr<GridColumn>> m_columns;

    bool m_allowAddNew = false;
    bool m_allowUpdate = true;
    bool m_allowDelete = false;
    bool m_wrapCellPointer = false;
    bool m_escapeCancelsRow = true;
    MarqueeStyle m_marquee = MarqueeStyle::DottedCellBorder;
    bool m_alternating = false;
    CellStyle m_evenStyle;
    CellStyle m_oddStyle;
    bool m_fetchRowStyle = false;
    double m_headLines = 1.0;
    int m_rowHeightTwips = 0;  // as asked: 0 follows the cell type
    bool m_fillColumns = false;
    double m_fill = 1.0;
    int m_frozen = 0;
    // Column set-ups under way, and what they have put off.
    int m_layoutHeld = 0;
    bool m_resetOwed = false;
    bool m_layoutOwed = false;
    SelBookmarkList m_sel;

    // Current cell. In bound mode the row lives in the data control.
    int m_col = 0;
    int m_unboundPos = 0;
    // Application mode rows.
    int m_approxCount = -1;
    mutable int m_probedCount = -1;
    mutable std::vector<QVariant> m_bookmarkCache;
    QHash<int, QVariant> m_unboundBuffer;  // col → value
    bool m_unboundPendingNew = false;

    // Editing.
    bool m_editing = false;
    bool m_caretMode = false;
    QVariant m_editBase;      // value the edit started from (or last written by code)
    QString m_editBaseText;
    bool m_inCommit = false;
    int m_commitCol = -1;
    QVariant m_commitValue;

    // Dispatch.
    int m_depth = 0;          // inside grid events/operations
    int m_critical = 0;       // between the start of a commit/row write and its end
    int m_drainDepth = 0;
    quint64 m_moveSerial = 0; // counts moves asked for by handlers
    std::deque<Queued> m_queue;
    std::vector<int> m_waitingPosts;
    bool m_drainPosted = false;
    bool m_closing = false;
};

} // namespace qmv
