#include "zoriri/forms/OPTMENU.h"

#include "platform/ui/MessageService.h"
#include "zoriri/engine/HandOff.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("OPTMENU");
const QString kQmv = QStringLiteral("\\qmv");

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

QString OPTMENU::noFloppyMessage()
{
    return QStringLiteral("このコンピュータにはフロッピードライブ（Ａドライブ）がありません。") + QLatin1Char('\r')
           + QStringLiteral("フォーマットはできません。");
}

OPTMENU::OPTMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("初期設定"))
{
    setStyleSheet(QStringLiteral("qmv--zoriri--OPTMENU { background-color: #C0FFC0; }"));
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    m_body->addWidget(frame, 1);
    int row = 0;
    for (const MasterButton& m : kMasters) {
        const QString form = QString::fromUtf8(m.form);
        addButton(grid, row++, 0, QString::fromUtf8(m.name), QString::fromUtf8(m.caption),
                  [this, form] { openForm(form); });
    }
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
              [this] { runAndReturn(QStringLiteral("\\qmv\\Tilmark.exe")); });
    addButton(grid, 5, 1, QStringLiteral("btnOther"), QStringLiteral("そ  の  他  設  定 （F6）"),
              [this] { openForm(QStringLiteral("SETOTHER")); });
    addButton(grid, 6, 1, QStringLiteral("btnExit"), QStringLiteral("終              了 （ESC）"),
              [this] { exitMenu(); });
}

void OPTMENU::Form_Load()
{
    CenterForm(this);
    showProject();
    startClock();
    setKeyPreview(true);
}

bool OPTMENU::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    static const char* byFunctionKey[6] = {"btnMakeKeijo", "btnGowasan", "btnFormat",
                                           "btnBackUp", "btnRestore", "btnOther"};
    const int digit = digitOfKey(vbKey);
    if (digit >= 0 && digit <= 6) {
        click(QString::fromUtf8(kMasters[digit].name));
        return true;
    }
    if (vbKey >= VbKey::F1 && vbKey <= VbKey::F6) {
        click(QString::fromLatin1(byFunctionKey[vbKey - VbKey::F1]));
        return true;
    }
    if (vbKey == VbKey::Escape) {
        click(QStringLiteral("btnExit"));
        return true;
    }
    return false;
}

void OPTMENU::openForm(const QString& name)
{
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(name);
}

void OPTMENU::formatFloppy()
{
    if (MsgBox(QStringLiteral("初期化するフロッピーを Ａドライブにセットして下さい。"), Mb::YesNo | Mb::Information,
               QString())
        != Mb::Yes)
        return;
    startDetached(QStringLiteral("\\QMV\\DATA\\Glimset.exe"), 1, QString());
    // This machine has no floppy drive to hand to the format dialog.
    MsgBox(noFloppyMessage(), Mb::OKOnly | Mb::Information);
}

void OPTMENU::runAndReturn(const QString& program)
{
    if (sayIfNotInstalled(program))
        return;
    Navigator& nav = navigator();
    nav.hide(kName);
    runPoll(program, 3, kQmv);
    nav.show(kName);
}

void OPTMENU::exitMenu()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    const QString caller = handoff::readZivarir(handoff::kJyuuryoSyuukei, 10);
    // Only the second menu is named by "k"; every other value, "j" included,
    // leads back to the start form rather than to no window at all.
    nav.show(caller == handoff::kFromSecondMenu ? QStringLiteral("SUBMENU") : QStringLiteral("MAINMENU"));
}

} // namespace qmv::zoriri
