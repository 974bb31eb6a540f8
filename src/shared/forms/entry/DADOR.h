#pragma once
// The processing-list entry form: the grid dbgDador over the current
// project's 加工テーブル, the line boxes below it and a row of on-screen
// command buttons. The grid is bound in the data control datDador; edits of
// registered lines are checked by the line model (src/shared/list) and
// written when the row is left.
//
// Files: DADOR.cpp (controls, load, activation, buttons), DADOR_grid.cpp
// (the grid's wiring, the current line and its write, the column checks,
// the row/column change), DADOR_entry.cpp (editing registered lines: each
// column's entry from the shape rightwards, the grid's keys, clicks and new
// row), DADOR_keys.cpp (the form's keyboard commands), DADOR_members.cpp
// (the member box that starts every line, its commands, and leaving the
// form), DADOR_boxes.cpp (the other line entry boxes), DADOR_rowops.cpp
// (renumbering, the walk, deleting and inserting lines, the tag-range
// marks, the range panel and the date/foreman frame), DADOR_pictures.cpp
// (the lines' drawn pictures), DADOR_layout.cpp (column layouts and
// colours), DADOR_panels.cpp (the panels and where they stand).

#include "platform/ui/Form.h"
#include "shared/Formula.h"
#include "shared/list/BoxChecks.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/ListLine.h"
#include "shared/list/ListLookups.h"
#include "shared/tally/RowRange.h"
#include "shared/entry/EntryContext.h"
#include "shared/entry/BegunLines.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QCloseEvent;
class QKeyEvent;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;
class QTimer;

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
namespace shared::list {
class ListRepository;
}
} // namespace qmv

namespace qmv::shared {

namespace entry_panels {
class UnderRow;
}

// The entry modes of AddUpdateSW.
inline const QString kAdd = QStringLiteral("ADD");
inline const QString kUpdate = QStringLiteral("UPDATE");
inline const QString kInsert = QStringLiteral("INSERT");

class DADOR : public Form {
    Q_OBJECT
public:
    DADOR(Navigator& nav, const entry::EntryContext& context);
    ~DADOR() override;

    // Where the shape window of the current line stands, on the screen: its
    // left edge at the right of the cut-length column, below the line (above
    // it where the screen has no room below), wholly on the screen.
    QPoint shapeWindowPlace(const QSize& frame) const;

    // Opens the entry form the way the second menu's processing-list button
    // (and Dador's start form) does: without a current project, project
    // selection opens instead. `menu` is the caller, hidden on the way.
    static void open(Session& session, entry::EntryState& state, Navigator& nav, const QString& menu);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    // The command keys the form answers first (its key preview), each bound
    // to its command; the list's and the boxes' own keys go on to them.
    static std::vector<int> formKeys();

    // Public procedures other forms and the buttons call.
    void cmdBtn_Click(int index);
    void Get_LastData();
    void Dador_End();

    // The pause of the continuous shape correction: the pause form arms the
    // timer when it shows and sets the resume signal from its button; the
    // timer's next tick carries the correction on through the grid.
    void armCorrectionResume();
    void resumeCorrection();
    void Timer1_Timer();

    DataGrid* grid() const { return m_grid; }
    DataControl* dataControl() const { return m_dc; }

    // The boxes of the line's head that ← (and ↑ where the box takes it)
    // leaves without confirming, each with the box the keyboard goes back
    // to. What was typed in the box is dropped there: the box shows again
    // what the line holds, so no Enter of another box (which writes the
    // head or the grid lines from all their boxes) stores it.
    struct HeadBoxBack {
        const char* box;
        const char* back;
        const char* field; // of the line, shown in the box (a number box: the name or mark it picks)
    };
    static const std::vector<HeadBoxBack>& headBoxesBack();
    // The floor box's keys that stand for a floor (the roof, the penthouse,
    // no floor): the floor is the line's at once, as Enter makes it.
    struct FloorKey {
        int vbKey;
        int32_t floor;
    };
    static const std::vector<FloorKey>& floorKeys();

    // Public variables.
    QString AddUpdateSW = QStringLiteral("ADD");
    int16_t KirisuJumpSW = 0;
    int16_t KeijoESCF = 0;
    int32_t DBVer = 0;
    int32_t posNo = 0;
    int32_t WEndPage = 0;
    int32_t WEndgyou = 0;
    int16_t shiftOn = 0;
    int16_t KEY_Enable_SW = 0;

    // The row operations the command keys ran, in order (Record_Insert,
    // Delete_DadorRow ...), so the callers' conditions can be seen.
    QStringList rowOperationCalls;

    // The grid column positions every layout shares.
    enum Pos : int {
        PosPageRow = 1, PosLabel = 2, PosTori = 3, PosFutosa = 4, PosShape = 5, PosKirisun = 6,
        PosHonsu = 7, PosKasho = 8, PosGoukei = 9, PosTeiHon = 10, PosSouKei = 11, PosAssetu = 12,
        PosYobi2 = 42,
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- DADOR.cpp ----
    void buildControls();
    QPushButton* cmdBtn(int index) const { return m_cmdBtn[static_cast<size_t>(index)]; }
    void Hide_cmdBtn(int n);
    void setButton(int index, const QString& caption, int left, int top, int width, const QString& tip,
                   bool show = true);
    void goBackToMenu();
    // Pixels for twips, grown with the screen as the type is.
    int px(int twips) const;
    // Pixels for twips across the form's width, as it fills the screen.
    int acrossPx(int twips) const;
    // The list, the lookup lists, the message lines and the buttons, placed
    // for the form's size.
    void layOutScreen();
    void placeButton(int index);
    // The left edge of the strip the lookup lists lie in.
    int lookupLeft() const;
    void panelColour(QWidget* panel);
    void showLookupPanels(bool show);

    // ---- DADOR_panels.cpp ----
    // The line panels that stand under the list's current row while its
    // cells are typed, and the panels of the foot.
    void buildPanels();
    // A line panel under the current row, its left edge at the right of the
    // column `col`; the row is brought wholly into sight first.
    void placeUnderRow(QWidget* panel, int col);
    // The range panel, its result line and the date/foreman frame in the
    // band under the list; the notice SSPanel3 where the buttons stand (over
    // the list's place while the list is hidden).
    void placeFootPanels();
    void placeNotice();
    // The member panel's boxes from the member box rightwards; hidden
    // companions take no room. The panel is as wide as what it shows.
    void layoutLineHead();

    // ---- DADOR_layout.cpp ----
    void applyLayout();
    void Set_dbgDadorStyle();

    // ---- DADOR_grid.cpp ----
    void wireGrid();
    void onPostEvent(int msg);
    void onRowColChange(const QVariant& lastRow, int lastCol);
    // The steps of a move to the cell at `col`, in the order they run.
    // What every move does first: the notice read, the date frame down, the
    // pictures of the line reached.
    void movedOn(const QVariant& lastRow, int lastCol, int col);
    // Reaching the new row fills the line's head boxes from the line above;
    // the number of the new line, or 0 where the move reached none.
    int64_t newRowDefaults(const QVariant& lastRow);
    void modeMessagesAndButtons(bool efu, bool machine);
    void memberColumnReached();
    // A move to another line in the same column while the continuous shape
    // correction runs.
    void correctionRowReached(int col);
    // The messages and the head's panels go as any other column is reached.
    void clearForColumn();
    void pageRowReached(bool efu, bool machine);
    void gridLinesReached(int64_t newLineNumber);
    void diameterReached();
    // A cell entryColumn hands to its column's member: the mode it was
    // reached in and the message line under the list.
    struct EntryCell {
        int col;
        QString field;
        bool add;
        bool update;
        QLabel* msg2;
    };
    using ColumnEntry = void (DADOR::*)(const EntryCell&);
    // The grid's row write failed: said naming the file; a line another
    // program deleted is said and the list read again.
    void rowWriteFailed(const QString& message);
    // Registers the pictures of the line at `position` with the grid once
    // per opening; false when they could not be made.
    bool preparePicturesAt(int position);
    void writeShownFlags();
    void showPgGyoCntFrm();
    void hidePgGyoCntFrm();
    void buttonLayout(char which);

    // Line model glue.
    shared::list::ListLine currentLine() const;
    // Writes the fields of `after` that differ from `before` into the current
    // row's buffer (the edited column `skipField` excepted).
    void writeBack(const shared::list::ListLine& before, const shared::list::ListLine& after,
                   const QString& skipField = QString());
    shared::list::CheckContext checkContext(shared::list::CommitWay way) const;
    // Runs the check of the column at `col`, whose cell held `oldValue`
    // before the text was typed; nullopt for a column without one. Every way
    // a typed cell is kept runs it: Enter, and the grid's column update when
    // the cell is left any other way.
    std::optional<shared::list::CheckResult> checkColumn(int col, const QString& text, const QVariant& oldValue,
                                                         shared::list::CommitWay way, bool commitToBuffer);
    // The cut length of the current line from its shape's formula with the
    // program's elongation (tens rounding as IchiMarume says, unless
    // `rounding` is false: Calc_KirisunSiki); shows the formula's messages.
    int32_t Calc_Kirisun(const shared::list::ListLine& line, bool showMessages = true, bool rounding = true);
    void Calc_Teijyaku(shared::list::ListLine& line);
    QString fieldOf(int col) const;
    QString cellText(int col) const;
    QString cellTextOf(const QString& field) const;
    bool isNewRow() const;
    // On the new row, once a value of the line has been written into it.
    bool newLineBegun() const;
    void setCol(int col);
    void flush();

    // ---- DADOR_entry.cpp ----
    void entryColumn(int col);
    // The entry of the column at `col` (of field `field`); null for a column
    // with none.
    static ColumnEntry columnEntry(int col, const QString& field);
    void shapeEntry(const EntryCell& cell);
    void cutLengthEntry(const EntryCell& cell);
    void countEntry(const EntryCell& cell);
    void placesEntry(const EntryCell& cell);
    void totalEntry(const EntryCell& cell);
    void standardLengthEntry(const EntryCell& cell);
    // The places' or the standard length's box, under the line's new total.
    void quantityBoxEntry(const EntryCell& cell);
    void grandTotalEntry(const EntryCell& cell);
    // The welds and the weld partner's diameter.
    void weldEntry(const EntryCell& cell);
    void steelEntry(const EntryCell& cell);
    void workDateEntry(const EntryCell& cell);
    // A column that ends a registered line being changed.
    void lineEndEntry(const EntryCell& cell);
    void transferDateEntry(const EntryCell& cell);
    // The button back to new-line entry, alone or with the others hidden.
    void newLineButton();
    void hideButtons(bool keepNewLineButton);
    void onBeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    // True when it moved the current cell.
    bool onAfterColUpdate(int col);
    void onBeforeRowColChange(bool& cancel);
    void onGridKeyDown(int& key, int shift);
    // ← in the list: back along the line where the line's order differs
    // from the columns'; true when the key is taken.
    bool listLeftKey(int col);
    // Enter (and →) on a cell of the list: the cell's check, as the column
    // update runs it for every other way off the cell.
    struct ListCellTyped {
        int col;
        QString text;     // as typed
        QVariant stored;  // the cell's value before it was typed
    };
    void listEnterKey(int& key, int col);
    // 径, 切寸法, 本数, ヶ所 and 本/定: the cell is written and the line goes on.
    void enterOnFigure(int& key, const ListCellTyped& cell);
    // 圧接, 予備2 and 予備7, which end the line.
    void enterAtLineEnd(int& key, const ListCellTyped& cell, const QString& field);
    void onClick();
    void onOnAddNew();
    void onFormatText(int col, QVariant& value);
    void onValidate();
    void onGotFocus();
    void nextLine();
    void endLineInGrid();
    void insertedLineDone();
    void stampHeaderDateAndForeman();
    static QString kSteelPromptText();
    // The cut length the shape window's line takes.
    int32_t cutAfterShape(const shared::list::ListLine& line);

    // ---- DADOR_pictures.cpp ----
public:
    // The picture of the line at `position` drawn with its dimensions, the
    // size of picDador; nullopt (after the missing-shape message, once per
    // shape and opening) when the shape has no rows.
    std::optional<QImage> drawLinePicture(int position, int32_t shapeNo);
    // F8 of the member box: every line's pictures prepared while the form
    // shows that it is drawing. The caller returns to the member box.
    void drawAllPictures();
    // The shape input's drawing of a completed line, shown for its 形状Cd.
    void setShapePicture(int32_t keijoCd, const QImage& picture);

private:
    void addLinePicture(int position, const QString& field, const QImage& picture);
    // The line at `position` is to be drawn when reached: not drawn in this
    // opening, or drawn under picture codes it holds no longer (another
    // program numbers them again, Dador's start and the print previews).
    bool picturesToDraw(int position) const;
    // The new line's drawing, shown under its code until the line is stored,
    // then as drawn for its row; dropped when another new line begins.
    void newLineStored(int position);
    void dropNewLinePicture();

    // ---- DADOR_keys.cpp ----
    void memberBoxTakesKeyboard();
    // The new line's 新規 panel, and its member box with the keyboard and
    // its text selected.
    void newLineHeadTakesKeyboard();
    // F7 and F8 mark the tag range here (EfuGyou 1 under a profile with the
    // marks): the marks' keys, buttons and help text show.
    bool tagMarks() const;
    // The form's commands; true when the key is consumed.
    bool commandKey(int vbKey, int shift);
    // A command key as it came, with the list's column it was typed on.
    struct KeyPress {
        int key;
        int shift;
        int col;
        bool onPageRow() const { return col == PosPageRow; }
    };
    // Each command key runs one member; true when the key is consumed.
    using KeyCommand = bool (DADOR::*)(const KeyPress&);
    struct KeyBinding {
        int key;
        KeyCommand command;
    };
    // Every command key with its command (formKeys reads the same table).
    static std::span<const KeyBinding> keyBindings();
    // The command bound to `vbKey`; null for a key the form leaves alone.
    static KeyCommand keyCommand(int vbKey);
    bool shiftKey(const KeyPress& press);
    bool leaveKey(const KeyPress& press);
    bool deleteLineKey(const KeyPress& press);
    bool insertLineKey(const KeyPress& press);
    // F3 deletes a range of lines, F4 copies one.
    bool rangeKey(const KeyPress& press);
    bool shapeCorrectionKey(const KeyPress& press);
    bool renumberKey(const KeyPress& press);
    // F7 marks where the tag range starts, F8 where it ends.
    bool tagMarkKey(const KeyPress& press);
    bool dateAndForemanKey(const KeyPress& press);
    bool scanRowsKey(const KeyPress& press);
    bool linkProgramKey(const KeyPress& press);
    bool newLineKey(const KeyPress& press);
    // A key typed on the list in new-line entry goes to the box of the line
    // that stands (Esc aside); true when it went there.
    bool listKeyToLineBox(QObject* watched, QKeyEvent* key);
    // Esc on the column `col` cancels the cell of the list being typed
    // there; anywhere else it ends the entry.
    bool escapeCancelsEdit(int col) const;
    void newLineEntry();
    // False when the line in hand could not be stored on the way.
    bool toNewLine(bool allowUpdate);
    void newLineButtons();
    void editRegisteredLines();
    void clearDateAndForeman();

    // ---- DADOR_members.cpp ----
    void memberBoxGotFocus();
    bool shapeInputShown() const;
    bool memberBoxKey(int vbKey, int shift);
    TextBox* lineBox(const char* name) const;
    // Shows the one companion of the head's boxes (lblBui, lblKai, txtMeisyo
    // or txtFugo) and closes the row up.
    void showHeadCompanion(const char* visible);
    void fillHeadFromCurrentLine();
    void fillHeadFromLastLine();
    void memberButtons();
    void memberBoxLostFocus();
    // Esc in a box of the line: the entry ends as from the member box.
    void leaveFromBox();
    // Make_BuKaiMeiFu and Make_Tori into the grid's current line.
    void writeLineHead();
    void writeGridLines();
    // The number of the line being entered: one past the last line on the
    // new row, else the current line's 行No.
    int64_t lineNumberInHand() const;
    void confirmMember();
    void returnToMemberBox();
    void blankLine();
    void switchRounding();
    void startLinkProgram();
    void copyFromLineAbove(bool withGridLines);
    void memberUp();
    void memberDown();

    // ---- DADOR_boxes.cpp ----
    void configureLineBoxes();
    // The list beside a number box (dbgBui, dbgMeisyo, dbgFugo) puts the row
    // of the box's number current.
    void followListNumber(const char* list);
    // The line boxes' own key, focus and character handling; true when the
    // event is consumed.
    bool lineBoxEvent(QObject* watched, QEvent* event);
    void lineBoxGotFocus(TextBox* tb);
    void lineBoxLostFocus(TextBox* tb);
    bool lineBoxKey(TextBox* tb, int key, int shift);
    bool floorKey(TextBox* tb, int key);
    // ← from a box of the head: the box (and its number or name beside it)
    // shows what the line holds, and the keyboard goes back.
    void backFromHeadBox(TextBox* tb);
    bool numberBoxKey(TextBox* tb, int key, bool name);
    bool textBoxKey(TextBox* tb, int key, bool name);
    void markConfirmed(bool openGridLines);
    bool gridLineKey(TextBox* tb, int key, int which);
    bool diameterKey(TextBox* tb, int key);
    // The quantity boxes' Enter and back, as their steps: which box, its
    // panel and the column back, its check, and what each box does with the
    // value it accepted.
    enum class QuantityBox { CutLength, Count, Places, PiecesPerBar, Welds };
    bool quantityKey(TextBox* tb, int key);
    static QuantityBox quantityBoxOf(const TextBox* tb);
    static const char* quantityPanel(QuantityBox box);
    int quantityBackColumn(QuantityBox box) const;
    shared::list::BoxCheck checkQuantityBox(QuantityBox box, const QString& text, const shared::list::ListLine& before,
                                            shared::list::ListLine& after);
    // The cut length or the count: the standard length chosen again where
    // the figure asks it, and on to the next column.
    void figureBoxConfirmed(QuantityBox box, const shared::list::ListLine& before, const shared::list::ListLine& after);
    void placesBoxConfirmed(const shared::list::ListLine& before, const shared::list::ListLine& after);
    // The line ends here (thin bars), or goes on to its welds.
    void piecesPerBarBoxConfirmed(const shared::list::ListLine& after);
    void weldsBoxConfirmed(const shared::list::ListLine& after);
    void askWeldPartner();
    bool partnerKey(TextBox* tb, int key);
    void rechooseStandardLength();
    void refuseInBox(TextBox* tb, const shared::list::BoxCheck& r);
    void toColumn(const char* panel, int col);
    void clearQuantityBoxes();
    // Stores the line by moving the grid on and starts the next one. When the
    // file does not take it (said by rowWriteFailed) the line stays current
    // as typed and the box of `fromCol` comes back for another try; false then.
    bool closeLine(int fromCol);
    // The cut length, count and places of the line last confirmed in the
    // 本/定 box (KakuteiKirisun, KakuteiHonsu, KakuteiKasho).
    shared::list::RememberedValues m_kakutei;
    int16_t FutosaFocusSW = 0;
    // The box of the line that had the keyboard last (the member box too).
    QPointer<TextBox> m_lineBoxInHand;

    // ---- DADOR_rowops.cpp ----
    // The range panel pnlCopy, the date/foreman frame DadorTMSD and the
    // progress panel SSPanel3: their boxes' events and texts.
    void wireRowOps();
    // Focus for a box of this form even while the page/row pop-up is the
    // active window: the boxes do their work when they get the focus.
    void giveFocus(QWidget* box);
    void Recalc_GyoNo();
    void Scan_DadorRows();
    void Delete_DadorRow();
    // Delete under a profile that may keep the line as an empty one: the
    // question (or none with 合算有無 or hand-written sheet lines), then the
    // empty line, the deletion, or nothing.
    bool deleteOrBlankLine();
    // Empties the current line in place (one transaction), logs it and shows
    // the list again on it.
    void blankDadorRow();
    void Record_Insert();
    void toggleMark(bool start);
    struct RangeBoxes;
    const RangeBoxes& copyBoxes() const;
    const RangeBoxes& dateRangeBoxes() const;
    bool rangeBoxEvent(const RangeBoxes& r, int index, QEvent* event);
    void rangeEnter(const RangeBoxes& r, int index);
    void rangeEndRow(const RangeBoxes& r);
    void rangeOpened(const RangeBoxes& r);
    bool prepareDateAndForeman(const RangeBoxes& r);
    void replaceDateAndForeman(const RangeBoxes& r);
    void deleteRange(const RangeBoxes& r);
    void copyRange(const RangeBoxes& r);
    void rangeFailed(const RangeBoxes& r);
    // The span between the boxes' two places of the whole list.
    shared::tally::Outcome<shared::tally::GyoRange> rangeOfBoxes(const RangeBoxes& r) const;
    void closeRange(bool endKey, bool dateReset);
    bool dateBoxEvent(int index, QEvent* event);
    void dateBoxEnter(int index);
    void dateBoxLeft(int index);
    void showForemen();
    void showProgress(const QString& caption);
    void completionNotice();
    // After a line's deletion: the notice up, and the list takes the
    // keyboard again on its page/row column.
    void rowOperationDone();
    void pageRowTakesKeyboard();
    // "1頁/6行" of the current stored line; empty on the new row.
    QString currentPageRow() const;
    void hideProgress();
    // Re-reads the list after a row operation, the row `rowId` current (or
    // the row at `position`, or the last line).
    void reloadList(std::optional<int64_t> rowId, int position = -1);

    entry::EntryContext m_ctx;
    DataGrid* m_grid = nullptr;
    DataControl* m_dc = nullptr;
    std::unique_ptr<shared::list::ListRepository> m_repo;
    std::shared_ptr<Database> m_dbDadorTM;
    shared::list::MasterNameCache m_names;
    shared::KeisanSikiM m_evaluator;
    // The replaced stock-length limits are told once per opening.
    bool m_limitsWarned = false;
    std::array<QPushButton*, 12> m_cmdBtn{};
    // Where the layouts put each button and the labels across the top, in
    // twips of the design screen.
    struct ButtonPlace {
        int left = 0;
        int top = 0;
        int width = 0;
    };
    std::array<ButtonPlace, 12> m_buttonPlaces{};
    struct Across {
        QWidget* widget;
        int left;
        int top;
        int width;
    };
    std::vector<Across> m_across;
    double m_scale = 1.0;
    // The band under the list the line and range panels stand in, and where
    // the rows of buttons begin, in pixels.
    int m_panelBand = 0;
    int m_bandTop = 0;
    int m_buttonsTop = 0;
    entry_panels::UnderRow* m_underRow = nullptr;  // the line panel under the current row
    QTimer* m_timer1 = nullptr;

    // Form-level state.
    int16_t BuiKeySW = 0;
    int16_t CmdActiveSW = 0;   // = PageGyoInputSW = RangeInputSW
    int16_t UpdatingSW = 0;    // = GyoSyoriSW = GridLockSW
    int16_t RangeDelSW = 0;    // = PageGyoDelSW = GyoDeleteSW
    int16_t OkikaeMode = 0;    // 1 date, 2 foreman, 3 both to write over a range
    int16_t KuhakuGyoSW = 0;
    int16_t UpdRowSW = 0;      // = ZaisituSW
    int16_t UpdColSW = 0;      // = ZaisituF
    int32_t PostMsgNo = 0;
    QWidget* RetFocusCtl = nullptr;  // = LastEntryBox = WActiveTxt
    QString PrevBui, PrevKai, PrevMeisyo, PrevFugo, PrevTori1, PrevTori2, PrevTori3;  // = Bui_Save ...
    QString PrevKeijouNo;
    std::array<int32_t, 12> KeiColor{};
    // The last 行No of the list, kept up to date in memory so moving through
    // the list runs no query over it.
    int32_t m_lastGyoNo = 0;
    // Rows whose pictures were registered since the form opened (their
    // 表示ﾌﾗｸﾞ is True); the flag is written by row id, never through the
    // row buffer, so browsing rewrites no line.
    QSet<qint64> m_shownRows;
    // Flags not written yet; written together shortly after, and before the
    // form closes.
    QList<int64_t> m_pendingShown;
    // The picture codes (形状Cd, 名称Cd) each row's pictures were drawn under.
    struct DrawnCodes {
        QString shape;
        QString name;
    };
    QHash<qint64, DrawnCodes> m_drawnCodes;
    // The shape window's drawing of the new line before it is stored.
    struct NewLinePicture {
        QString code;
        QPixmap picture;
    };
    std::optional<NewLinePicture> m_newLinePicture;
    QTimer* m_flagTimer = nullptr;
    // Shapes without rows already reported in this opening.
    QSet<int32_t> m_missingShapes;
    // Row writes the file refused since the form opened.
    int m_rowWriteFailures = 0;
    // The new lines this opening began: leaving the form removes those that
    // fail the end test.
    entry::BegunLines m_begun{entry::EndTest::ProcessingList, entry::kProcessingListScreen};

    QObject* m_rowOpsEvents = nullptr;  // the filter of the range and date boxes
    DataControl* m_torv = nullptr;      // Torv: the foreman list dbgsyoku shows
    bool m_linkRunning = false;
    bool m_loaded = false;
    bool m_leaving = false;
    // The page/row column is only passed on the way to the line's member
    // box (Insert, the end of the range panel): the page/row pop-up is not
    // shown for it.
    bool m_passingPageRow = false;
    // F12 stores the cell in hand of a registered line: the grid's events
    // of that store do not move the cursor along the line.
    bool m_steppingOff = false;
    // The notice "行再計算完了 [ESC]で終了" is up; the next move takes it down.
    bool m_noticeStands = false;
};

} // namespace qmv::shared
