#include "zoriri/forms/MAINMENU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/ProjectLookups.h"
#include "shared/StartRecovery.h"
#include "shared/TeijyakuLimits.h"
#include "shared/forms/FormHelpers.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/MasterUpgrade.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("MAINMENU");
}

const QStringList& MAINMENU::guardedButtons()
{
    static const QStringList names = {QStringLiteral("cmdSubMenu"), QStringLiteral("cmdJR"),
                                      QStringLiteral("cmdOptionMenu"), QStringLiteral("cmdKojSentk"),
                                      QStringLiteral("cmdEnd")};
    return names;
}

MAINMENU::MAINMENU(Navigator& nav, ZoririApp& app) : MenuForm(nav, app, kName, QStringLiteral("重量計算"))
{
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("鉄筋そよみシステム"));
    // The clock sits in the left column, under the first button.
    auto* clockColumn = new QVBoxLayout;
    addProjectLine(DateStyle::Western, clockColumn);
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    addButton(grid, 0, 0, QStringLiteral("cmdJR"), QStringLiteral("太さから　重量入力 (1)"), [this] { openEntry(6); });
    // The program's version, under its name.
    auto* version = new QHBoxLayout;
    addLabel(version, QStringLiteral("lblVer"), QStringLiteral("バージョン"));
    addLabel(version, QStringLiteral("VerNo"), QStringLiteral("1750220"));
    version->addStretch(1);
    clockColumn->addLayout(version);
    clockColumn->addStretch(1);
    grid->addLayout(clockColumn, 1, 0, 6, 1, Qt::AlignTop);
    addButton(grid, 0, 1, QStringLiteral("cmdJRBuiKai"), QStringLiteral("部位・階　重量入力（4）"),
              [this] { openEntry(7); });
    addButton(grid, 1, 1, QStringLiteral("cmdSubMenu"), QStringLiteral("集   計 　印 　字    （2）"),
              [this] { openSecondMenu(); });
    addButton(grid, 2, 1, QStringLiteral("cmdKojSentk"), QStringLiteral("工  事   名  選　択 (3)"),
              [this] { openProjectSelection(); });
    addButton(grid, 3, 1, QStringLiteral("cmdToriKojsntk"), QStringLiteral("取引先工事名選択 (5)"),
              [this] { selectByCustomer(); });
    addButton(grid, 4, 1, QStringLiteral("cmdOptionMenu"), QStringLiteral("初    期    設    定  (0)"),
              [this] { openOptionMenu(); });
    addButton(grid, 5, 1, QStringLiteral("btnGowasan"), QStringLiteral("ご　わ　さ　ん  （F2）"),
              [this] { runClearAll(true); });
    addButton(grid, 6, 1, QStringLiteral("cmdEnd"), QStringLiteral("終              了 （ESC）"),
              [this] { endProgram(); });

    // The clear-all button has no key; every key but Tab is the menu's.
    bindDigit(1, QStringLiteral("cmdJR"));
    bindDigit(2, QStringLiteral("cmdSubMenu"));
    bindDigit(3, QStringLiteral("cmdKojSentk"));
    bindDigit(4, QStringLiteral("cmdJRBuiKai"));
    bindDigit(5, QStringLiteral("cmdToriKojsntk"));
    bindDigit(0, QStringLiteral("cmdOptionMenu"));
    bindKey(VbKey::Escape, QStringLiteral("cmdEnd"));
    setSwallowOtherKeys(true);
}

void MAINMENU::Form_Load()
{
    Session& s = m_app.session;
    shared::recoverLeftoversAndSay(s);
    if (!settingsReadable())
        return;
    startup::readRunnerNames(s);
    s.PrgMode = QStringLiteral("JR");
    startup::readStartSwitches(m_app);

    if (!requireProjectDatabases())
        return;
    if (!ProcessRunner::instance().isInstalled(startup::kCustomerSelection))
        button(QStringLiteral("cmdToriKojsntk"))->hide();
    readSelectedProjectName();
    if (!openMasterDatabase())
        return;
    takeCustomerDatabase();
    if (!takeSelectedProject())
        return;
    showProject();
    loadGradeNames(1, 10);
    startClock();
    startup::readReportSettings(m_app, SystemInfo::now().date());
    CenterForm(this);
    setKeyPreview(true);
}

bool MAINMENU::settingsReadable()
{
    // Every setting and the project come from ZAVUV.INI: one that is there
    // but cannot be read is said as such, never taken for an empty file the
    // program would then work on and write over.
    const QString unreadable = shared::unreadableSettingsText(QString::fromLatin1(schema::kZavuvIni));
    if (unreadable.isEmpty())
        return true;
    MsgBox(unreadable, Mb::OKOnly | Mb::Critical);
    m_app.endProgram();
    return false;
}

void MAINMENU::readSelectedProjectName()
{
    Session& s = m_app.session;
    shared::handoff::ensureZavuvIni();
    s.SentakuDBMei = shared::handoff::readSentakuDBMei();
    if (!shared::handoff::isUsableSentakuDBMei(s.SentakuDBMei)) {
        MsgBox(shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei), Mb::OKOnly | Mb::Exclamation);
        s.SentakuDBMei.clear();
        m_selectProjectOnActivate = true;
    }
}

bool MAINMENU::openMasterDatabase()
{
    Session& s = m_app.session;
    // A file that is no master database is left as it is and the program
    // ends; an upgrade that could not finish is reported, and the program
    // ends only when the layout is not what it needs. Any way out here leaves
    // ZAVUV.INI as it was.
    try {
        auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        MasterUpgradeInput in;
        in.computerName = s.ComputerName;
        in.userName = s.UserName;
        in.jisyaMei = s.JisyaMei;
        in.efuHouhou = m_app.EfuHouhou;
        in.now = SystemInfo::now();
        const MasterUpgradeResult upgrade = upgradeMasterDatabase(*master, in);
        if (upgrade.notAMaster) {
            master.reset();
            DatabaseRegistry::release(QString::fromLatin1(schema::kTorvel));
            MsgBox(startup::notAMasterMessage(), Mb::OKOnly | Mb::Critical);
            m_app.endProgram();
            return false;
        }
        if (upgrade.memberTable2Created) {
            MsgBox(kMemberTable2Message, Mb::OKOnly);
            m_app.endProgram();
            return false;
        }
        if (!upgrade.errors.isEmpty()) {
            MsgBox(startup::masterUpgradeFailedMessage(upgrade.errors, !upgrade.layoutComplete),
                   Mb::OKOnly | (upgrade.layoutComplete ? Mb::Exclamation : Mb::Critical));
            if (!upgrade.layoutComplete) {
                m_app.endProgram();
                return false;
            }
        }
        s.dbTorvel = master;
    } catch (const std::exception& e) {
        endOnMasterFailure(e);
        return false;
    }
    return true;
}

void MAINMENU::takeCustomerDatabase()
{
    // Start-up goes on without a usable customer database (missing, empty,
    // damaged, foreign or held by another program); the screens that need
    // it say so when they open. Nothing is written into such a file.
    try {
        m_app.session.dbKyaku = shared::openCustomerDatabase();
    } catch (const std::exception&) {
        m_app.session.dbKyaku.reset();
    }
}

bool MAINMENU::takeSelectedProject()
{
    Session& s = m_app.session;
    // A register that cannot be read ends the start rather than going on
    // without a project (whose end would then overwrite 選択ＤＢ名).
    if (!s.SentakuDBMei.isEmpty()) {
        try {
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Full);
        } catch (const DbError& e) {
            endOnMasterFailure(e);
            return false;
        }
    }
    if (s.dbKyaku) {
        try {
            if (auto name = shared::customerName(*s.dbKyaku, s.CurTorihikiCd))
                s.CurTorihikiNa = *name;
        } catch (const DbError&) {
            s.dbKyaku.reset();
        }
    }
    return true;
}

void MAINMENU::Form_Activate()
{
    if (m_app.ending)
        return;
    showProject();
    // A slot in use whose list is gone is said before an empty one is made.
    if (const QString notice = project::missingSiteDatabaseNotice(
            m_app.session.dbTorvel.get(), project::selectedSiteDatabaseName(m_app.session.CurKojNo));
        !notice.isEmpty())
        MsgBox(notice, Mb::OKOnly | Mb::Exclamation);
    const ActivationResult r = activateStartForm(m_app, shared::hourglass());
    if (!r.ok) {
        MsgBox(r.error, Mb::OKOnly | Mb::Critical);
        // A project database that cannot be used leads once to project
        // selection, where another project can be chosen; coming back to the
        // same file ends the program. ZAVUV.INI keeps its project either way.
        if (r.projectUnusable && r.file.compare(m_unusableProject, Qt::CaseInsensitive) != 0) {
            m_unusableProject = r.file;
            m_selectProjectOnActivate = false;
            openProjectSelection();
            return;
        }
        m_app.endProgram();
        return;
    }
    m_unusableProject.clear();
    setKeyPreview(true);
    setButtonsEnabled(guardedButtons(), true);
    if (QPushButton* b = button(QStringLiteral("cmdJR")))
        b->setFocus();
    startClock();
    if (m_selectProjectOnActivate) {
        m_selectProjectOnActivate = false;
        openProjectSelection();
    }
}

void MAINMENU::Form_Unload()
{
    setKeyPreview(false);
}

void MAINMENU::openEntry(int16_t inputMode)
{
    Session& s = m_app.session;
    if (s.dbTorvel) {
        std::optional<project::ProjectSlot> slot;
        try {
            slot = project::ProjectRegister(*s.dbTorvel).find(s.CurKojNo);
        } catch (const DbError& e) {
            shared::logFailure(formName(), e);
            MsgBox(shared::failureText(e), Mb::OKOnly | Mb::Critical);
            return;
        }
        if (slot) {
            if (!slot->inUse()) {
                openProjectSelection();
                return;
            }
            s.CurKojNa = slot->name->trimmed();
            if (!slot->dataPath.isEmpty())
                s.SentakuDBMei = slot->dataPath;
            s.CurTorihikiCd = slot->customerOr0();
        }
    }
    setButtonsEnabled(guardedButtons(), false);
    shared::handoff::writeZivarir(shared::handoff::kJyuuryoSyuukei, shared::handoff::kFromMainMenu);
    stopClock();
    s.JR_InputMode = inputMode;
    leaveFor(QStringLiteral("JR"), Leave::HideAfter);
}

void MAINMENU::openSecondMenu()
{
    Session& s = m_app.session;
    stopClock();
    shared::handoff::writeZivarir(shared::handoff::kJyuuryoSyuukei, shared::handoff::kFromMainMenu);
    // Only a project database name gets a take-off copy.
    s.HiroiDBMei = shared::hiroiDatabaseName(shared::handoff::readSentakuDBMei());
    if (!s.HiroiDBMei.isEmpty()) {
        const QString target = DataRoot::dataFile(s.HiroiDBMei);
        if (!DataRoot::isFile(target))
            DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), target, false);
    }
    leaveFor(QStringLiteral("SUBMENU"), Leave::HideAfter);
}

void MAINMENU::openProjectSelection()
{
    setButtonsEnabled(guardedButtons(), false);
    stopClock();
    leaveFor(QStringLiteral("KOJSENTK"), Leave::HideAfter);
}

void MAINMENU::selectByCustomer()
{
    Session& s = m_app.session;
    if (sayIfNotInstalled(startup::kCustomerSelection))
        return;
    // A selection that is cancelled must not open the entry on what an
    // earlier run left behind.
    shared::handoff::writeZivarir(shared::handoff::kPrgNo, QString());
    bool ran = false;
    QString prgNo;
    hiddenWhile([&] {
        ran = runWait(startup::kCustomerSelection, 1, QStringLiteral("\\QMV"));
        prgNo = shared::handoff::readZivarir(shared::handoff::kPrgNo);
    });
    if (!ran || m_app.ending)
        return;
    const QString selected = shared::handoff::readSentakuDBMei();
    if (!shared::handoff::isUsableSentakuDBMei(selected)) {
        MsgBox(shared::handoff::unusableSentakuDBMeiMessage(selected), Mb::OKOnly | Mb::Exclamation);
        openProjectSelection();
        return;
    }
    s.SentakuDBMei = selected;
    try {
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei)) {
            startup::takeProject(s, *row, startup::ProjectFields::Selection);
            showProject();
        }
    } catch (const DbError& e) {
        shared::logFailure(formName(), e);
        MsgBox(shared::failureText(e), Mb::OKOnly | Mb::Critical);
        return;
    }
    if (prgNo == QLatin1String("10"))
        click(QStringLiteral("cmdJR"));
    else if (prgNo == QLatin1String("11"))
        click(QStringLiteral("cmdJRBuiKai"));
}

void MAINMENU::openOptionMenu()
{
    setButtonsEnabled(guardedButtons(), false);
    stopClock();
    shared::handoff::writeZivarir(shared::handoff::kJyuuryoSyuukei, shared::handoff::kFromMainMenu);
    leaveFor(QStringLiteral("OPTMENU"), Leave::HideAfter);
}

void MAINMENU::endProgram()
{
    setButtonsEnabled(guardedButtons(), false);
    shared::handoff::writeSentakuDBMei(m_app.session.SentakuDBMei);
    m_app.endProgram();
}


} // namespace qmv::zoriri
