#pragma once
// The master forms of the option menu (member names, position names, marks
// and foremen) share one way of working: a number box that picks a row of a
// numbered list, a name box, a grid of the list, F1 register, F5 delete and
// Esc back to the option menu. Each form is this base fed a description.

#include "zoriri/forms/ProjectForm.h"
#include "zoriri/engine/MasterTables.h"

#include <functional>

namespace qmv::zoriri {

struct MasterDescription {
    const char* formName;
    const char* caption;        // window caption
    const char* title;          // the top panel's title
    const char* designMessage;  // the message line before a box has the focus
    masters::NameList list;
    const char* dataName;
    const char* gridName;
    const char* gridNumberCaption;
    const char* gridNameCaption;
    const char* numberBox;
    int numberDigits;
    const char* nameBox;
    const char* nameLabel;
    int nameBytes;
    ImeMode nameIme;
    const char* numberHint;
    // "%1" in the name hint stands for the name box's limit (nameLimitText).
    const char* nameHint;
    // The number box gets one blank when it is entered empty.
    bool blankEmptyNumber;
    // The name box selects its text when it is entered.
    bool selectName;
    // Browse keys: PageDown moves pageRows down while 番号 < N - pageDownGap,
    // PageUp pageRows up while 番号 > pageUpLimit, Down one while
    // 番号 < N - downGap, Up one while 番号 > upLimit.
    int pageRows;
    int pageDownGap;
    int pageUpLimit;
    int downGap;
    int upLimit;
    // Register ignores numbers from this one up (0: no limit).
    int registerLimit;
    // Register on an existing row 0 shows this and writes nothing ("" writes).
    const char* zeroRefusal;
    // Register adds a row for a number that has none.
    bool addMissing;
    // What delete stores as the name; the name box shows it afterwards
    // when showDeleteValue, else the name box is emptied.
    const char* deleteValue;
    bool showDeleteValue;
    // Enter on a number without a row.
    enum class Missing { StayInNumber, NameUnder300, NameEmptied } enterMissing;
    // A row picked in the grid never puts 0 into the number box.
    bool zeroPicksOne;
    // The activation's fill of the table, if any.
    std::function<void(Database&)> fill;
    // Register never writes a slot 0 or below (it changes nothing).
    bool zeroNeverWritten = false;
    // A name field that counts characters, full or half width alike: the
    // name box takes this many (0: it counts nameBytes bytes). The box is
    // as wide as nameBytes either way.
    int nameChars = 0;
};

class MasterForm : public PickListForm {
    Q_OBJECT
public:
    MasterForm(Navigator& nav, ZoririApp& app, MasterDescription description);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    void registerName();  // F1
    void deleteName();    // F5
    void exitForm();      // Esc

    const MasterDescription& description() const { return m_d; }

protected:
    bool numberKeyDown(int vbKey, int shift) override;
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlGotFocus(QWidget* control) override;

private:
    qint64 number() const;
    void lookUp();
    void browse(int vbKey);
    void reload();
    void showName();
    void setMessage(const QString& text);
    QString nameHint() const;
    // The name box's limit as the hint and the refusal say it.
    QString nameLimit() const;
    // Runs a database step; false (and a message) when it failed.
    bool write(const std::function<void(Database&)>& step);

    MasterDescription m_d;
    TextBox* m_name = nullptr;
    QLabel* m_message = nullptr;
};

// The limit of a name box of `bytes` CP932 bytes as the entry's boxes say
// it: "全角で５文字、半角で１０文字まで".
QString nameLimitText(int bytes);
// The limit of a name box of `chars` characters of either width:
// "４０文字まで".
QString nameCharsLimitText(int chars);

// SETBUI, SETMEISY and SETFUGO, each in the mode the program is in when it
// opens.
void registerMasterForms(Navigator& nav, ZoririApp& app);

// The member-name master: 部位名２テーブル in processing-date mode.
MasterDescription memberMaster(bool processingDateMode);
// The position-name master.
MasterDescription positionMaster();
// The mark master, or in foreman mode the foreman names of 部位名２テーブル.
MasterDescription markMaster(bool foremanMode);

} // namespace qmv::zoriri
