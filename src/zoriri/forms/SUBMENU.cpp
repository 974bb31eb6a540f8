/*
 * Runs the second menu: the constructor lays out two frames of buttons and binds keys to them, and
 * a button starts the weight tally, opens the entry form or leaves for another form. Form_Load
 * opens the register database and takes the chosen project into the session, so the project line
 * has something to show. Form_Activate then acts on the result of activateSecondMenu: the menu
 * stays, gives way to another form or ends the program. A way out disables the buttons first and
 * the next activation enables them, so a second press cannot start another action in between.
 */
#include "zoriri/forms/SUBMENU.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "shared/HandOff.h"
#include "shared/ProjectLookups.h"
#include "shared/forms/FormHelpers.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/StartUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("SUBMENU");
const QString kWeightTally = QStringLiteral("\\QMV\\dorvan1.exe");
} // namespace

// The object names given to addButton are the same strings bindKey uses below, so a button and its
// key binding must be renamed together.
SUBMENU::SUBMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("サブメニュー"))
{
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* row = new QHBoxLayout;
    m_body->addLayout(row);
    auto* left = new QGroupBox(this);
    left->setObjectName(QStringLiteral("Frame1"));
    auto* leftGrid = new QGridLayout(left);
    auto* right = new QGroupBox(this);
    right->setObjectName(QStringLiteral("Frame2"));
    auto* rightGrid = new QGridLayout(right);
    row->addWidget(left, 2);
    row->addWidget(right, 1);
    addButton(leftGrid, 0, 0, QStringLiteral("cmdJShuukei"), QStringLiteral("重　量　集　計 （F1）"),
              [this] { runWeightTally(); });
    addButton(leftGrid, 1, 0, QStringLiteral("cmdDadorPrint"), QStringLiteral("zev 　印字　（F2）"),
              [this] { leaveWith(QStringLiteral("PRTKAKOU"), Leave::HideFirst); });
    addButton(leftGrid, 2, 0, QStringLiteral("cmdKF"), QStringLiteral("zev　入力　（F3）"), [this] { openEntry(); });
    // The option button stands apart, near the foot of its frame.
    leftGrid->setRowMinimumHeight(3, 2 * fontMetrics().height());
    addButton(leftGrid, 4, 0, QStringLiteral("cmdOption"), QStringLiteral("初 期 設 定 （F10）"),
              [this] { leaveWith(QStringLiteral("OPTMENU"), Leave::HideFirst); });
    // The lower right frame holds its two buttons at its foot.
    rightGrid->setRowStretch(0, 1);
    // This way out unloads the menu instead of hiding it. The next showing therefore runs
    // Form_Load again, which reads the chosen project's name afresh and takes that project into
    // the session.
    addButton(rightGrid, 1, 0, QStringLiteral("cmdKojiMenuSelect"), QStringLiteral("工事名 選択 （F11）"),
              [this] { leaveWith(QStringLiteral("KOJSENTK"), Leave::Unload); });
    addButton(rightGrid, 2, 0, QStringLiteral("cmdMainMenu"), QStringLiteral("タ  イ  ト  ル （ESC）"),
              [this] { backToMainMenu(); });

    bindKey(VbKey::F1, QStringLiteral("cmdJShuukei"));
    bindKey(VbKey::F2, QStringLiteral("cmdDadorPrint"));
    bindKey(VbKey::F3, QStringLiteral("cmdKF"));
    bindKey(VbKey::F10, QStringLiteral("cmdOption"));
    bindKey(VbKey::F11, QStringLiteral("cmdKojiMenuSelect"));
    bindKey(VbKey::Escape, QStringLiteral("cmdMainMenu"));
    // Enter, digits, letters and the other function keys do nothing.
    setSwallowOtherKeys(true);
}

void SUBMENU::Form_Load()
{
    Session& s = m_app.session;
    startup::readReaderSwitches(m_app);
    // A failed check ends the load here, before the chosen project's name is read or the register
    // opened.
    if (!requireProjectDatabases())
        return;
    shared::handoff::ensureZavuvIni();
    s.SentakuDBMei = shared::handoff::readSentakuDBMei();
    try {
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        // With an empty name, or one the register has no row for, the session keeps the project
        // fields it already holds and the load goes on.
        if (!s.SentakuDBMei.isEmpty())
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Short);
    } catch (const std::exception& e) {
        // A failure to open the register and a failure of the lookup both end here. The return
        // skips the rest of the load, which shows the project and starts the clock.
        endOnMasterFailure(e);
        return;
    }
    CenterForm(this);
    setKeyPreview(true);
    // Shows what takeProject stored above, so it has to come after the lookup.
    showProject();
    startClock();
    setAllButtonsEnabled(true);
    loadGradeNames(1, 4);
    startup::readReportSettings(m_app, SystemInfo::now().date());
}

void SUBMENU::Form_Activate()
{
    // An activation can still arrive while the program is ending; it must not start work on the
    // project again.
    if (m_app.ending)
        return;
    const ActivationResult r = activateSecondMenu(m_app, shared::hourglass());
    // The project line and buttons are refreshed before the result is looked at, so the menu is
    // current behind whichever message follows.
    showProject();
    setAllButtonsEnabled(true);
    if (!r.ok) {
        MsgBox(r.error, Mb::OKOnly | Mb::Critical);
        if (r.unusableName)
            leaveWith(QStringLiteral("KOJSENTK"), Leave::Unload);
        else if (r.projectBusy)
            // Held by another program for now: the main menu, whose own
            // activation tries the file again, rather than the program's end.
            leaveWith(QStringLiteral("MAINMENU"), Leave::HideFirst);
        else
            m_app.endProgram();
        return;
    }
    // An activation that succeeded can still end the program: the upgrade result is tested
    // separately from r.ok.
    if (r.upgrade.endProgram) {
        MsgBox(kDateTableMessage, Mb::OKOnly);
        m_app.endProgram();
        return;
    }
    // A failure to add the date table is only reported. The menu stays open with its buttons
    // enabled.
    if (!r.upgrade.dateTableError.isEmpty())
        MsgBox(QStringLiteral("zev日付テーブルを追加できませんでした。") + QLatin1Char('\r') + r.upgrade.dateTableError,
               Mb::OKOnly | Mb::Exclamation);
}

void SUBMENU::runWeightTally()
{
    // Tested before the buttons are disabled, so that this return leaves the menu usable.
    if (sayIfNotInstalled(kWeightTally))
        return;
    setAllButtonsEnabled(false);
    hiddenWhile([this] { runWait(kWeightTally, 1, QStringLiteral("\\QMV")); });
    // This path does not leave for another form, so it enables the buttons itself instead of
    // relying on the next activation.
    setAllButtonsEnabled(true);
}

void SUBMENU::openEntry()
{
    setAllButtonsEnabled(false);
    shared::DADOR::open(m_app.session, m_app.entry, navigator(), QStringLiteral("SUBMENU"));
}

void SUBMENU::leaveWith(const QString& form, Leave how)
{
    setAllButtonsEnabled(false);
    leaveFor(form, how);
}

void SUBMENU::backToMainMenu()
{
    // The leave has to come before the test below. Asked earlier, dbGenba would tell of the
    // database held while this menu was open, not of what the main menu managed to open.
    leaveWith(QStringLiteral("MAINMENU"), Leave::HideFirst);
    // Written only when the main menu could open the project database: a
    // file that failed to open never changes the project ZAVUV.INI names.
    if (!m_app.ending && m_app.session.dbGenba)
        shared::handoff::writeSentakuDBMei(m_app.session.SentakuDBMei);
}

} // namespace qmv::zoriri
