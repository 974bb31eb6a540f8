#pragma once
// The weight-calculation entry "鉄筋・重量計算": the grid dbgJR over the
// current project's 加工テーブル, in which lines are typed cell by cell by
// diameter (JR_InputMode 6) or by member and floor first (7, through the
// boxes of pnlBKMF), with their totals and standard lengths worked out by
// the line model. Rows are deleted, inserted and copied (also to other
// floors) by the row operations, each in one transaction.
//
// Files: JR.cpp (controls, load, form keys, exit), JR_grid.cpp (grid
// events: column checks, moves, new-line numbering, posted messages),
// JR_boxes.cpp (member, floor, name and mark boxes), JR_rowops.cpp (delete,
// insert, range and floor copy).

#include "platform/ui/Form.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/ListLine.h"
#include "shared/list/ListLookups.h"
#include "zoriri/ZoririApp.h"
#include "shared/entry/BegunLines.h"

#include <memory>
#include <optional>
#include <span>

class QCloseEvent;
class QLabel;
class QResizeEvent;

namespace qmv {
class DataControl;
class DataGrid;
class TextBox;
namespace shared::list {
class ListRepository;
}
namespace shared::entry_panels {
class UnderRow;
}
} // namespace qmv

namespace qmv::zoriri {

class JR : public Form {
    Q_OBJECT
public:
    JR(Navigator& nav, ZoririApp& app);
    ~JR() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    // The keys the form answers before its list and its boxes (its key
    // preview), wherever the keyboard is; every other key goes on to them.
    static std::span<const int> formKeys();
    // A key a line box of the member panel answers (pnlBKMF, entry by member
    // and floor): each box's own keys; any other key is the box's text, and
    // Tab and Shift+Tab stand for Enter and ← in every box.
    struct BoxKey {
        const char* box;
        int vbKey;
    };
    static std::span<const BoxKey> lineBoxKeys();
    // The boxes of the line's head that ← (and Shift+Tab, which stands for
    // it) leaves without confirming, each with the box the keyboard goes
    // back to and the field of the line it shows. What was typed there is
    // dropped: the box, and the name, number or floor text beside it, show
    // again what the line holds, so no Enter of another box (which writes
    // the head from all of them) stores it.
    struct HeadBoxBack {
        const char* box;
        const char* back;
        const char* field;
    };
    static std::span<const HeadBoxBack> headBoxesBack();

    void JR_End();
    // The label of SaveBui, SaveKai, SaveMeisyo and SaveFugo.
    QString Make_BuKaiMeiFuText() const;
    bool Is_Teijyaku(double metres) const;

    DataGrid* grid() const { return m_grid; }
    DataControl* dataControl() const { return m_dc; }

    // Member, floor, name and mark of the line last left.
    QString SaveBui, SaveKai, SaveMeisyo, SaveFugo;
    // 1 from a layout over an empty list to the first finished line.
    int32_t JR_EmptySW = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- JR.cpp ----
    void buildControls();
    void goBack(const QString& message);
    void Set_dbgJRLayout();
    void Set_dbgJRStyle();
    void newLineKey();
    // Esc goes to the cell being typed (right of the diameter) and cancels
    // what is typed there; anywhere else it ends the entry.
    bool escapeCancelsEdit() const;
    QLabel* lbl(const char* name) const;
    TextBox* box(const char* name) const;
    void setMessages(const QString& msg1, const QString& msg2);
    // Pixels for twips and back, grown with the screen as the type is.
    int px(int twips) const;
    int twips(int px) const;
    // The project line, the list, its master lists and the bottom bar, placed
    // for the form's size.
    void layOutScreen();

    // ---- JR_grid.cpp ----
    void wireGrid();
    void onPostEvent(int msg);
    void onRowColChange(const QVariant& lastRow, int lastCol);
    void onBeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void onAfterColUpdate(int col);
    void onGridKeyDown(int& key, int shift);
    void onOnAddNew();
    void dropUntypedNewLine();
    // The new line in hand holds something of the clerk's: its label, a cut
    // length, or a count or diameter not only taken over from the line above.
    bool newLineHoldsTyping() const;
    void onFormatText(int col, QVariant& value);
    void onValidate();
    // A row write the file refused: said; a line deleted elsewhere is read
    // again, any other refusal leaves the row as typed and current.
    void rowWriteFailed(const QString& message);
    void fillBoxesFromRow();
    void fillBoxesFromPrevious(int64_t n);
    shared::list::ListLine currentLine() const;
    shared::list::CheckContext checkContext() const;
    // Checks `text` for the column, whose cell held `oldValue` before; an
    // accepted value goes into the row buffer with what follows from it, by
    // Enter and by the column update of any other way off the cell alike.
    // Nullopt for a column without a check.
    std::optional<shared::list::CheckResult> checkColumn(int col, const QString& text, const QVariant& oldValue);
    void Calc_Teijyaku(shared::list::ListLine& line);
    int32_t Calc_Goukei() const;
    // A new line with its cut length, as the grid stores it by whichever way
    // it was left, carries what Enter along it gives: the counts of the line
    // above when it has none, its total, and the standard length its figures
    // give.
    void completeNewLineStored();
    void takeOverCountsFromLineAbove(const shared::list::PreviousLine& prev, int64_t n);
    QString cellTextOf(const QString& field) const;
    void setCell(const QString& field, const QVariant& value);
    bool isNewRow() const;
    void setCol(int col);
    int32_t Last_IndexNo() const;
    // The line the repeat keys and prefills read the line before of.
    int64_t referenceNumber() const;

    // ---- JR_boxes.cpp ----
    void configureBoxes();
    bool boxEvent(QObject* watched, QEvent* event);
    // A key of the line box `box`; true when the box took it.
    bool lineBoxKey(const QString& box, int key);
    void boxGotFocus(TextBox* tb);
    // Gives a box the focus and does what its focus brings (hint, layout,
    // list, selection), also when the window system is slow to say so.
    void focusBox(const char* name);
    bool memberKey(int key);
    bool floorKey(int key);
    bool nameNoKey(int key);
    bool nameKey(int key);
    bool markNoKey(int key);
    bool markKey(int key);
    void layoutBoxes(const char* focused);
    void Make_BuKaiMeiFu();
    // Writes the line's head from the boxes as they show it, the keyboard
    // staying where it is: what a box confirmed is the line's at once.
    void writeLineHead();
    // ← from a box of the head: the box and its companion show what the line
    // holds, and the keyboard goes back.
    void backFromHeadBox(const QString& box);
    void Make_ToriText();
    void markDone();
    void repeatLine(bool withGridLines);
    void blankLine();
    void switchRounding();
    void memberUpDown(bool up);
    void backToGrid(int col);

    // ---- JR_rowops.cpp ----
    void wireRowOps();
    bool copyBoxEvent(QObject* watched, QEvent* event);
    void copyBoxGotFocus(TextBox* tb);
    void Delete_DadorRow();
    void Record_Insert();
    void startCopy();
    void runFloorCopy();
    void copyRange(const std::optional<std::pair<int32_t, int32_t>>& floors);
    void cancelCopyPanel(bool floorPanel);
    bool jumpTo(const char* boxName, int position, const char* next);
    // The status panel with its caption; `steps` above 0 shows its progress
    // bar at 0 of them.
    void showBusy(const QString& caption, int steps = 0);
    void stepBusy(int done, int steps);
    void hideBusy();
    void reloadList(std::optional<int64_t> rowId, int position = -1);

    ZoririApp& m_app;
    double m_scale = 1.0;
    shared::entry_panels::UnderRow* m_underRow = nullptr;  // the member panel under the current row
    DataGrid* m_grid = nullptr;
    DataControl* m_dc = nullptr;
    std::unique_ptr<shared::list::ListRepository> m_repo;
    shared::list::MasterNameCache m_names;
    QObject* m_boxEvents = nullptr;
    // The form's keys are off while the end-row box of the range has the focus.
    bool m_formKeysOff = false;
    bool m_loaded = false;
    bool m_leaving = false;
    int m_busy = 0;
    // Row writes the file refused (a move that stored nothing).
    int m_rowWriteFailures = 0;
    // The new lines this opening began: leaving the form removes those that
    // fail its end test (neither count nor cut length).
    shared::entry::BegunLines m_begun{shared::entry::EndTest::WeightEntry, shared::entry::kWeightEntryScreen};
};

} // namespace qmv::zoriri
