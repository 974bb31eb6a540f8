#include "dador/forms/OPTMENU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "shared/backup/BackupMedia.h"
#include "zoriri/forms/OPTMENU.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <iterator>

namespace qmv::dador {

namespace {
const QString kName = QStringLiteral("OPTMENU");
const QString kQmv = QStringLiteral("\\qmv");
const QString kBrandol = QStringLiteral("\\qmv\\brandol\\");

struct Entry {
    int key;  // a digit 0-9, or a function key
    const char* name;
    const char* caption;
};
} // namespace

OPTMENU::OPTMENU(Navigator& nav, DadorApp& app)
    : MenuForm(nav, app.shared, kName, QStringLiteral("初期設定")), m_dador(app)
{
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    m_body->addWidget(frame, 1);

    const std::pair<Entry, std::function<void()>> left[] = {
        {{0, "btnSetKyk", "取   引   先   登   録 (0)"}, [this] { openMaster(QStringLiteral("SETKYK"), -1); }},
        {{1, "btnSetJisya", "自   社   名   登   録 (1)"}, [this] { openMaster(QStringLiteral("SETJISYA"), -1); }},
        {{2, "btnSetTei", "定 尺 取 合 せ 登 録 (2)"}, [this] { openMaster(QStringLiteral("SETTEIJK"), -1); }},
        {{3, "btnSetBui", "部   位   名   登   録 （3）"}, [this] { openMaster(QStringLiteral("SETBUI"), -1); }},
        {{4, "btnSetMeisyo", "名     称     登     録 （4）"}, [this] { openMaster(QStringLiteral("SETMEISY"), -1); }},
        {{5, "brnSetFugo", "符     号     登     録 （5）"}, [this] { openMaster(QStringLiteral("SETFUGO"), 0); }},
        {{6, "btnSetColor", "太  さ  の  色  設  定 (6)"}, [this] { openMaster(QStringLiteral("SETCOLOR"), -1); }},
        {{7, "SSCommand1", "職   長   名   登   録 （7）"}, [this] { openMaster(QStringLiteral("SETFUGO"), 1); }},
        {{8, "setBrandolB", "自動加工機仕様登録 （8）"},
         [this] { runMaximised(QStringLiteral("\\qmv\\brandol\\setBrandol.exe"), kBrandol, false); }},
        {{9, "btnSetMaker", "　メ ー カ ー 名　登 録 （9）"}, [this] { openMaster(QStringLiteral("SETMAKER"), -1); }},
    };
    const std::pair<Entry, std::function<void()>> right[] = {
        {{VbKey::F1, "btnMakeKeijo", "形    状     作    成 （F1）"},
         [this] {
             if (runWait(QStringLiteral("\\QMV\\KEIJO\\Pratlen.exe"), 1, QString()))
                 QApplication::processEvents();
         }},
        {{VbKey::F2, "btnGowasan", "zevのみごわさん（F2）"}, [this] { runClearAll(false); }},
        {{VbKey::F3, "btnFormat", "フ  ォ  ー  マ  ッ  ト （F3）"}, [this] { formatFloppy(); }},
        {{VbKey::F4, "btnBackUp", "バ  ッ  ク  ア  ッ  プ （F4）"},
         [this] { backUp(); }},
        {{VbKey::F5, "btnRestore", "デ ー タ リ ス ト ア  （F5）"}, [this] { restore(); }},
        {{VbKey::F6, "btnOther", "そ  の  他  設  定   （F6）"}, [this] { openMaster(QStringLiteral("SETOTHER"), -1); }},
        {{VbKey::F7, "KeijoHenTB", "自動加工機形状TB （F7）"},
         [this] { runMaximised(QStringLiteral("\\qmv\\brandol\\Sarnoth.exe"), kBrandol, false); }},
        {{VbKey::F8, "btnPrintKeijo", "形 状 一 覧  印 刷  （F8）"},
         [this] {
             if (startDetached(QStringLiteral("\\QMV\\KEIJO\\Dravik.exe"), 1, QString()))
                 QApplication::processEvents();
         }},
        {{VbKey::F9, "btnTeijyakuTB", "定尺テーブル 登録 （F9）"},
         [this] { runMaximised(QStringLiteral("\\qmv\\Galvine.exe"), kQmv, true); }},
        {{VbKey::Escape, "btnExit", "終              了 （ESC）"}, [this] { exitMenu(); }},
    };
    int row = 0;
    for (const auto& [e, action] : left) {
        addButton(grid, row++, 0, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), action);
        bindDigit(e.key, QString::fromLatin1(e.name));
    }
    row = 0;
    for (const auto& [e, action] : right) {
        addButton(grid, row++, 1, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), action);
        bindKey(e.key, QString::fromLatin1(e.name));
    }
    // Shown only where the shop has what they serve; every key acts anyway.
    for (const char* hidden : {"SSCommand1", "setBrandolB", "btnFormat", "KeijoHenTB", "btnTeijyakuTB"})
        button(QString::fromLatin1(hidden))->hide();
}

void OPTMENU::Form_Load()
{
    CenterForm(this);
    showProject();
    if (m_app.session.ShukkabiMode == 2)
        button(QStringLiteral("SSCommand1"))->show();
    startClock();
    m_app.session.SyokuTourokuFlag = 0;
    setKeyPreview(true);
}

void OPTMENU::Form_Activate()
{
    showProject();
    if (m_app.AutoDadorUmu == 1) {
        button(QStringLiteral("setBrandolB"))->show();
        button(QStringLiteral("KeijoHenTB"))->show();
    }
    if (m_app.KakouchoJyuuryo == 1)
        button(QStringLiteral("SSCommand1"))->show();
    button(QStringLiteral("btnTeijyakuTB"))->setVisible(m_app.session.TeijyakuTableUmu == 1);
    button(QStringLiteral("btnExit"))->setFocus();
}

void OPTMENU::Form_Unload()
{
    stopClock();
    setKeyPreview(false);
}

void OPTMENU::openMaster(const QString& form, int16_t foremanFlag)
{
    if (foremanFlag >= 0)
        m_app.session.SyokuTourokuFlag = foremanFlag;
    leaveFor(form, Leave::HideFirst);
}

void OPTMENU::runMaximised(const QString& program, const QString& folder, bool hideFirst)
{
    if (sayIfNotInstalled(program))
        return;
    if (hideFirst)
        hiddenWhile([&] { runPoll(program, 3, folder); });
    else
        runPoll(program, 3, folder);
}

namespace {
bool installed(const QString& commandLine)
{
    return ProcessRunner::instance().isInstalled(CommandLine::parse(commandLine).program);
}

// The floppy archive where the floppy is: in the folder that stands for drive a:.
bool floppyArchiveThere()
{
    try {
        return QFileInfo(shared::backup::DriveMap::fromSettings().resolve(OPTMENU::kFloppyArchive)).isFile();
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

// The backup program where the shop has it, otherwise the backup form of our
// own that writes the same sets.
void OPTMENU::backUp()
{
    const QString program = QStringLiteral("\\qmv\\Sorvane.exe");
    if (installed(program))
        runMaximised(program, kQmv, true);
    else
        leaveFor(QStringLiteral("BACKUP2"), Leave::HideFirst);
}

void OPTMENU::restore()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    if (MsgBox(kRestoreQuestion, Mb::YesNo | Mb::Information, QString()) == Mb::Yes && floppyArchiveThere()) {
        nav.show(QStringLiteral("RESTORE"));
        return;
    }
    const QString program = QStringLiteral("\\qmv\\Tilmark.exe");
    if (!installed(program)) {
        // Without the restore program, the restore form of our own.
        nav.show(QStringLiteral("RESTORE2"));
        return;
    }
    // The restore program may replace any project's list: none is opened
    // until it has ended.
    auto lists = holdEveryList(QStringLiteral("リストア"));
    if (!lists) {
        nav.show(kName);
        return;
    }
    const auto transferred = transferredBeforeRestore();
    runPoll(program, 3, kQmv);
    const QString word = markRestoredTransfers(transferred);
    // Nothing is being replaced while the box waits.
    lists.reset();
    nav.show(kName);
    if (!word.isEmpty())
        MsgBox(word, Mb::OKOnly | Mb::Exclamation);
}

void OPTMENU::exitMenu()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(QStringLiteral("SUBMENU"));
}

} // namespace qmv::dador
