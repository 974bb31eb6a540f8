#include "zoriri/forms/SUBMENU.h"

#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/MessageService.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/HandOff.h"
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

SUBMENU::SUBMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("サブメニュー"))
{
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* row = new QHBoxLayout;
    m_body->addLayout(row, 1);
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
              [this] { openPrint(); });
    leftGrid->setRowStretch(2, 1);
    addButton(leftGrid, 3, 0, QStringLiteral("cmdOption"), QStringLiteral("初 期 設 定 （F10）"),
              [this] { openOptionMenu(); });
    rightGrid->setRowStretch(0, 1);
    addButton(rightGrid, 1, 0, QStringLiteral("cmdKojiMenuSelect"), QStringLiteral("工事名 選択 （F11）"),
              [this] { openProjectSelection(); });
    addButton(rightGrid, 2, 0, QStringLiteral("cmdMainMenu"), QStringLiteral("タ  イ  ト  ル （ESC）"),
              [this] { backToMainMenu(); });
}

void SUBMENU::Form_Load()
{
    Session& s = m_app.session;
    startup::readReaderSwitches(m_app);
    if (!requireProjectDatabases())
        return;
    handoff::ensureZavuvIni();
    s.SentakuDBMei = handoff::readSentakuDBMei();
    try {
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        if (!s.SentakuDBMei.isEmpty())
            if (auto row = findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Short);
    } catch (const std::exception& e) {
        endOnMasterFailure(e);
        return;
    }
    CenterForm(this);
    setKeyPreview(true);
    showProject();
    startClock();
    setAllButtonsEnabled(true);
    loadGradeNames(1, 4);
    startup::readReportSettings(m_app, SystemInfo::now().date());
}

void SUBMENU::Form_Activate()
{
    if (m_app.ending)
        return;
    const ActivationResult r = activateSecondMenu(m_app);
    showProject();
    setAllButtonsEnabled(true);
    if (!r.ok) {
        MsgBox(r.error, Mb::OKOnly | Mb::Critical);
        if (r.unusableName)
            openProjectSelection();
        else
            m_app.endProgram();
        return;
    }
    if (r.upgrade.endProgram) {
        MsgBox(kDateTableMessage, Mb::OKOnly);
        m_app.endProgram();
        return;
    }
    if (!r.upgrade.dateTableError.isEmpty())
        MsgBox(QStringLiteral("zev日付テーブルを追加できませんでした。") + QLatin1Char('\r') + r.upgrade.dateTableError,
               Mb::OKOnly | Mb::Exclamation);
}

bool SUBMENU::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    switch (vbKey) {
    case VbKey::Tab:
        return false;
    case VbKey::F1:
        click(QStringLiteral("cmdJShuukei"));
        break;
    case VbKey::F2:
        click(QStringLiteral("cmdDadorPrint"));
        break;
    case VbKey::F10:
        click(QStringLiteral("cmdOption"));
        break;
    case VbKey::F11:
        click(QStringLiteral("cmdKojiMenuSelect"));
        break;
    case VbKey::Escape:
        click(QStringLiteral("cmdMainMenu"));
        break;
    default:
        break;
    }
    return true;
}

void SUBMENU::runWeightTally()
{
    if (sayIfNotInstalled(kWeightTally))
        return;
    setAllButtonsEnabled(false);
    Navigator& nav = navigator();
    nav.hide(kName);
    runWait(kWeightTally, 1, QStringLiteral("\\QMV"));
    nav.show(kName);
    setAllButtonsEnabled(true);
}

void SUBMENU::openPrint()
{
    setAllButtonsEnabled(false);
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(QStringLiteral("PRTKAKOU"));
}

void SUBMENU::openOptionMenu()
{
    setAllButtonsEnabled(false);
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(QStringLiteral("OPTMENU"));
}

void SUBMENU::openProjectSelection()
{
    setAllButtonsEnabled(false);
    // Unloading discards this menu; the next show loads it afresh.
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("KOJSENTK"));
}

void SUBMENU::backToMainMenu()
{
    setAllButtonsEnabled(false);
    Navigator& nav = navigator();
    nav.hide(kName);
    nav.show(QStringLiteral("MAINMENU"));
    if (!m_app.ending)
        handoff::writeSentakuDBMei(m_app.session.SentakuDBMei);
}

} // namespace qmv::zoriri
