/*
 * Lays out two columns of buttons and gives each one a key. The left column comes from a table
 * whose position is the key digit and leads to the master forms; the right column runs outside
 * programs, hands over to other jobs, opens one more form or ends the menu. Paths that start a
 * program through runPoll hide the menu for the length of the run. The restore also holds the
 * lists for that time. The way out depends on a value read from the hand-off file at that moment,
 * not on who opened this menu.
 */
#include "zoriri/forms/OPTMENU.h"

#include "platform/core/MessageService.h"
#include "shared/HandOff.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <iterator>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("OPTMENU");
const QString kQmv = QStringLiteral("\\qmv");

// One row of the left column. The name serves both as the button's name and as the target of its
// digit key, so the two cannot drift apart.
struct MasterButton {
    const char* name;
    const char* caption;
    const char* form;
};

// Keys 0 to 6, top to bottom.
const MasterButton kMasters[] = {
    {"btnSetKyk", "取   引   先   登   録 (0)", "SETKYK"},
    {"btnSetJisya", "自   社   名   登   録 (1)", "SETJISYA"},
    {"btnSetTei", "定 尺 取 合 せ 登 録 (2)", "SETTEIJK"},
    {"btnSetBui", "部   位   名   登   録 （3）", "SETBUI"},
    {"btnSetMeisyo", "名     称     登     録 （4）", "SETMEISY"},
    {"brnSetFugo", "符     号     登     録 （5）", "SETFUGO"},
    {"btnSetColor", "太  さ  の  色  設  定 (6)", "SETCOLOR"},
};
} // namespace

OPTMENU::OPTMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("初期設定"))
{
    // Qt style sheets write the :: of a namespaced class as --, so this selector must follow any
    // change of namespace or class name.
    setStyleSheet(QStringLiteral("qmv--zoriri--OPTMENU { background-color: #C0FFC0; }"));
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    m_body->addWidget(frame, 1);
    // The table index is the key digit and the grid row at once: SETFUGO at index 5 sits in row 5
    // under key 5. Moving an entry changes its key, while the digit in its caption stays as typed.
    for (int digit = 0; digit < int(std::size(kMasters)); ++digit) {
        const MasterButton& m = kMasters[digit];
        const QString form = QString::fromUtf8(m.form);
        addButton(grid, digit, 0, QString::fromUtf8(m.name), QString::fromUtf8(m.caption),
                  [this, form] {
                      // Here the mark master always edits marks.
                      if (form == QLatin1String("SETFUGO"))
                          m_app.session.SyokuTourokuFlag = 0;
                      leaveFor(form, Leave::HideFirst);
                  });
        bindDigit(digit, QString::fromUtf8(m.name));
    }
    // Hidden as soon as it is made, yet it keeps row 0 and stands first in the F-key list, so the
    // rows below keep matching F2 to F6.
    addButton(grid, 0, 1, QStringLiteral("btnMakeKeijo"), QStringLiteral("形    状     作    成 （F1）"),
              [this] { startDetached(QStringLiteral("\\QMV\\KEIJO\\Pratlen.exe"), 1, QString()); })
        ->hide();
    addButton(grid, 1, 1, QStringLiteral("btnGowasan"), QStringLiteral("ご    わ     さ    ん  （F2）"),
              [this] { runClearAll(false); });
    addButton(grid, 2, 1, QStringLiteral("btnFormat"), QStringLiteral("フ  ォ  ー  マ  ッ  ト （F3）"),
              [this] { formatFloppy(); });
    addButton(grid, 3, 1, QStringLiteral("btnBackUp"), QStringLiteral("バ  ッ  ク  ア  ッ  プ （F4）"),
              [this] { runAndReturn(QStringLiteral("\\qmv\\Sorvane.exe")); });
    addButton(grid, 4, 1, QStringLiteral("btnRestore"), QStringLiteral("リ     ス     ト     ア （F5）"),
              [this] { restore(); });
    addButton(grid, 5, 1, QStringLiteral("btnOther"), QStringLiteral("そ  の  他  設  定 （F6）"),
              [this] { leaveFor(QStringLiteral("SETOTHER"), Leave::HideFirst); });
    addButton(grid, 6, 1, QStringLiteral("btnExit"), QStringLiteral("終              了 （ESC）"),
              [this] { exitMenu(); });

    // F1 to F6 run the right column from the top; other keys pass on.
    const char* byFunctionKey[] = {"btnMakeKeijo", "btnGowasan", "btnFormat", "btnBackUp", "btnRestore", "btnOther"};
    // Relies on the F-key codes being consecutive: i = 3 gives F4 and btnBackUp.
    for (int i = 0; i < int(std::size(byFunctionKey)); ++i)
        bindKey(VbKey::F1 + i, QString::fromLatin1(byFunctionKey[i]));
    bindKey(VbKey::Escape, QStringLiteral("btnExit"));
}

void OPTMENU::Form_Load()
{
    CenterForm(this);
    showProject();
    startClock();
    setKeyPreview(true);
}

void OPTMENU::runAndReturn(const QString& program)
{
    if (sayIfNotInstalled(program))
        return;
    hiddenWhile([&] { runPoll(program, 3, kQmv); });
}

// The order matters: check the program, hold the lists, note the transfers, run, then mark. The
// installation check comes first so that no list is held for a program that cannot run.
void OPTMENU::restore()
{
    static const QString program = QStringLiteral("\\qmv\\Tilmark.exe");
    if (sayIfNotInstalled(program))
        return;
    // The restore program may replace any project's list: none is opened
    // until it has ended.
    auto lists = holdEveryList(QStringLiteral("リストア"));
    if (!lists)
        return;
    // Must be read before the program runs, since afterwards the restored data stands in its
    // place.
    const auto transferred = transferredBeforeRestore();
    hiddenWhile([&] { runPoll(program, 3, kQmv); });
    // Still done under the hold, so no entry opens a list between the restore and the marking.
    const QString word = markRestoredTransfers(transferred);
    // Nothing is being replaced while the box waits.
    lists.reset();
    if (!word.isEmpty())
        MsgBox(word, Mb::OKOnly | Mb::Exclamation);
}

void OPTMENU::exitMenu()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    const QString caller = shared::handoff::readZivarir(shared::handoff::kJyuuryoSyuukei, 10);
    // Only the second menu is named by "k"; every other value, "j" included,
    // leads back to the start form rather than to no window at all.
    nav.show(caller == shared::handoff::kFromSecondMenu ? QStringLiteral("SUBMENU") : QStringLiteral("MAINMENU"));
}

} // namespace qmv::zoriri
