#pragma once
// pellun's start form "登録名zev": its load is pellun's start (settings,
// databases, totals), and it lists the project's registered names, from which
// the user picks names and runs the list's commands.

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"
#include "shared/registered/RegisteredNames.h"

#include <exception>
#include <initializer_list>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qmv {
class TextBox;
}

namespace qmv::pellun {

// The list's standing hint line.
inline const QString kListHint = QStringLiteral(
    "登録名の ０ をクリックして １ としてから処理を選ぶ（連番で削除は削除 (Ｆ５) を押してから番号入力）");

class TOUROKUKAKOU : public Form {
    Q_OBJECT
public:
    TOUROKUKAKOU(Navigator& nav, PellunApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The commands, as their buttons and keys run them.
    void flipPick(int row);    // click or Enter on a list row
    void startNewName();       // F3
    void startRename();        // F7
    void openPicked();         // F2
    void tallyPicked();        // F10
    void deletePicked();       // F5
    void copyPicked();         // F4
    void sortNames();          // F1
    void stockTransfer();      // F8
    void shippingCorrection(); // 出荷日修正
    void readHandWritten();    // F9
    void haunch();             // F12
    void printList();          // F6
    void detailAndTagPrint();  // 明細・エフ 印字 (no key)
    // The command buttons, disabled while the detail and tag print is up.
    void enableCommands(bool on);
    // The names read again and shown (after another form changed picks).
    void reloadNames();
    void deleteAll();          // F5 with Shift, Ctrl or Alt
    void end();                // Esc
    // Picks the name of the number and opens its processing list, once;
    // a number no name has is reported.
    void openNumber(int32_t number);

    // The names as listed, in 登録AN order.
    const std::vector<shared::registered::RegisteredName>& names() const { return m_names; }

    // The number box GTNo: Enter jumps to the typed number and flips its
    // pick (again without a new digit: flips the same name back); Up and
    // Down move in the list; the function keys of the table run their
    // commands. False when the key is left to the box.
    bool numberBoxKey(int vbKey, int shift);
    // The range entry of print (F6) and delete (F5) when no name is picked.
    enum class RangeMode { Delete = 0, Print = 1 };
    void startRangeEntry(RangeMode mode);
    void rangeStartEntered();  // Enter in DelSNo
    void rangeEndFocused();    // DelENo got the focus
    void rangeEndEntered();    // Enter in DelENo
    void cancelRangeEntry();   // Esc in either range box
    // The highest 登録AN of the list, whatever its order: the range's bound.
    int32_t rangeBound() const;
    // The 全部 box ticked (every pick flipped) or cleared (every pick gone).
    void allToggled(bool ticked);

    // The keys the form's map and the number box share: F1 to F3, F5 to F8,
    // F12 (only while the haunch program is offered) and Esc.
    bool commandKey(int vbKey, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillList();
    void showNames();
    void fillPickBox();
    void endOnStartError(const QString& message);
    // A step of the start that failed: logged, said with what did not
    // happen and the file's problem, and the program ends.
    void endOnStartFailure(const QString& lead, const std::exception& e);
    // A later load (after the entry and the other screens) that meets a
    // file another program holds: said, and the names shown as they were;
    // false for anything else, which ends the start as at the first load.
    bool keepNamesOnHeldFile(const std::exception& e);
    // The end of every load: the keyboard in the number box.
    void finishLoad();
    void newNameEntered();
    void newNameChosen(const QString& name);
    void renameEntered();
    // The entry boxes hidden, with the number box shown in their place or
    // hidden too; the keyboard, when it was in one of them, goes into the
    // number box shown or else to the list.
    enum class NumberBox { Shown, Hidden };
    void hideEntryBoxes(NumberBox then = NumberBox::Shown);
    // The number box and its label hidden; the keyboard, when it was in the
    // box, goes to the list.
    void hideNumberBox();
    // Moves the keyboard to the number box or the list.
    void giveKeyboard(QWidget* to);
    void startFloorEntered();
    void endFloorEntered();
    // The one picked name of rename and copy: with several picked, all but
    // the first are let go with a message and the command ends (nullopt).
    std::optional<shared::registered::RegisteredName> singlePick();
    // singlePick, then the question (No lets every pick go); Yes shows the
    // entry boxes named in place of the number box.
    std::optional<shared::registered::RegisteredName> confirmSinglePick(const QString& question, int icon,
                                                                         const QString& title,
                                                                         std::initializer_list<const char*> boxes);
    // The list loaded afresh through the waiting window, picks kept.
    void reshow();
    // The first picked name, nullptr when none (message shown).
    const shared::registered::RegisteredName* firstPickedOrTell();

    PellunApp& m_app;
    std::vector<shared::registered::RegisteredName> m_names;
    int32_t m_openNumber = 0;  // the command line's name, opened once the pause is over
    bool m_byText = false;  // the list is sorted by 登録名

    QTableWidget* m_grid = nullptr;
    QListWidget* m_picks = nullptr;
    TextBox* m_newName = nullptr;
    TextBox* m_rename = nullptr;
    TextBox* m_number = nullptr;
    TextBox* m_rangeStart = nullptr;
    TextBox* m_rangeEnd = nullptr;
    QCheckBox* m_all = nullptr;
    // The pause between a command-line number and its opening.
    QTimer* m_argPause = nullptr;
    int16_t GTNoChkF = 0;  // 1 once a digit was typed into GTNo since its last Enter
    RangeMode DelPriF = RangeMode::Delete;
    bool m_settingAll = false;  // the 全部 box changed by a command, not the user
    QLineEdit* m_startFloor = nullptr;
    QLineEdit* m_endFloor = nullptr;
    QLabel* m_numberName = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace qmv::pellun
