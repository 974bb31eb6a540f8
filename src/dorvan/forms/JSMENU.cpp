/*
 * Runs the weight-tally program from start-up to exit behind a menu whose buttons open forms,
 * start other executables or leave. Form_Load does the start-up once and may end the program or
 * pass on to a successor before the menu is used. Form_Activate then reads the settings and the
 * project choice again and resets the per-tally fields of the shared DorvanApp, so a tally begins
 * from a known state after a return to the menu. Other executables are checked for being installed
 * before the menu hides for them.
 */
#include "dorvan/forms/JSMENU.h"

#include "dorvan/engine/MenuButtons.h"
#include "dorvan/engine/StartUp.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/CommandFailure.h"
#include "shared/RunWait.h"
#include "shared/tally/CumulativeStore.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qmv::dorvan {

namespace {

const QString kName = QStringLiteral("JSMENU");

using shared::MenuEntry;

// The menu's entry table; the frame is the one of the two CSV tallies.
const std::vector<MenuEntry> kEntries = {
    {"cmdShuukei", "一   括   集   計      (F1)", VbKey::F1, 0, 0},
    {"cmdPGShuukei", "頁  行  別  集  計    (F3)", VbKey::F3, 1, 0},
    {"cmdKeijoShuukei", "形状別 一括 集計    (F5)", VbKey::F5, 2, 0},
    {"cmdKeijoPGShuukeia", "形状別 頁行別 集計 (F7)", VbKey::F7, 3, 0},
    {"cmdKaiShuukei", "階    別    集    計   (F8)", VbKey::F8, 4, 0},
    {"cmdBuiShuukei", "部  位  別  集  計   (F9)", VbKey::F9, 5, 0},
    {"cmdKaiBuiK", "階別･部位別集計   （F10）", VbKey::F10, 6, 0},
    {"cmdVeredeS", "階･部位別圧接数集計  （F4）", VbKey::F4, 0, 1},
    {"cmdDuvaruS", "階･部位別定着板数集計(F6)", VbKey::F6, 1, 1},
    {"cmdJustalS", "階･部位別カプラ数集計 (0)", VbKey::D0, 2, 1},
    {"cmdVozarez", "階･部位別切断数集計   (1)", VbKey::D0 + 1, 3, 1},
    {"cmdMeiEfu", "部位等指定明細印字 (2)", VbKey::D0 + 2, 4, 1},
    {"cmdLindrow", "定着板zev印字　  (3)", VbKey::D0 + 3, 5, 1},
    {"cmdTouroS", " 登 録 名 集 計  （F12）", VbKey::F12, 6, 1},
    {"cmdElbquin", " 全 現 場 集 計 (F2）", VbKey::F2, MenuEntry::kFrameRow, 0},
    {"cmdKjKWXLFB", " 工 事 別 集 計 (F11）", VbKey::F11, MenuEntry::kFrameRow, 1},
    {"Command1", "年号等集計印刷設定", 0, 8, 0},
    {"cmdExit", "終           了 (ESC)", VbKey::Escape, 8, 1},
};

// Sets the 材料明細 entry in the shared ini file: openTally writes "0" and startRegisteredNames writes
// "1".
void writeMaterialReturn(const QString& value)
{
    Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("材料明細"), value, kZivarirIni);
}

} // namespace

JSMENU::JSMENU(Navigator& nav, DorvanApp& app, QString arguments)
    : MenuForm(nav, app.session, kName, QStringLiteral("重量集計メニュー")), m_app(app), m_arguments(std::move(arguments))
{
    // Qt style sheets write the namespace separator "::" as "--"; with colons the rule would not
    // match this class.
    setStyleSheet(QStringLiteral("qmv--dorvan--JSMENU { background-color: #FFE0C0; }"));
    setQuietWhileWaiting(true);
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("重量集計メニュー"));
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    auto* csv = new QGroupBox(QStringLiteral(" ＣＳＶデータ書き出し機能付き "), this);
    csv->setObjectName(QStringLiteral("FramCSV"));
    auto* csvGrid = new QGridLayout(csv);
    // The entry table leaves row 7 free for this frame: its plain buttons use rows 0 to 6 and row
    // 8.
    grid->addWidget(csv, 7, 0, 1, 2);

    // The first argument of openTally is the tally kind, not the place in the menu: 頁行別 stands
    // second but is kind 2, and 形状別 stands third but is kind 1. FrmBackUp picks its label and data
    // by the same number, so the two must agree.
    const QHash<QString, std::function<void()>> actions = {
        {QStringLiteral("cmdShuukei"), [this] { openTally(0, QStringLiteral("JS"), false); }},
        {QStringLiteral("cmdPGShuukei"), [this] { openTally(2, QStringLiteral("PGJS"), true); }},
        {QStringLiteral("cmdKeijoShuukei"), [this] { openTally(1, QStringLiteral("KEIJOJS"), true); }},
        {QStringLiteral("cmdKeijoPGShuukeia"), [this] { openTally(3, QStringLiteral("PKEIJOJS"), true); }},
        {QStringLiteral("cmdKaiShuukei"), [this] { openTally(4, QStringLiteral("KAIJS"), true); }},
        {QStringLiteral("cmdBuiShuukei"), [this] { openTally(5, QStringLiteral("BUIJS"), true); }},
        {QStringLiteral("cmdTouroS"), [this] { startRegisteredNames(); }},
        {QStringLiteral("cmdKaiBuiK"), [this] { sibling(QStringLiteral("\\qmv\\DadorTM\\Osbrin1.exe 4"), 1, false, false); }},
        {QStringLiteral("cmdVeredeS"), [this] { sibling(QStringLiteral("\\qmv\\dador\\Verede.exe"), 3, true, true); }},
        {QStringLiteral("cmdDuvaruS"), [this] { sibling(QStringLiteral("\\qmv\\dador\\Duvaru.exe"), 3, false, true); }},
        {QStringLiteral("cmdJustalS"), [this] { sibling(QStringLiteral("\\qmv\\dador\\Justal.exe"), 3, false, true); }},
        {QStringLiteral("cmdVozarez"), [this] { sibling(QStringLiteral("\\qmv\\dador\\vozarez.exe"), 3, false, true); }},
        {QStringLiteral("cmdLindrow"), [this] { sibling(QStringLiteral("\\qmv\\dador\\Lindrow.exe"), 3, false, true); }},
        {QStringLiteral("cmdMeiEfu"),
         [this] {
             // Written before Yarmid starts, so the entry is in place by the time that program can
             // read it.
             Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("CALL PRG"),
                                            QStringLiteral("\\qmv\\dorvan1.exe"), kZivarirIni);
             // Checked before hiding, so the menu stays on screen when there is nothing to start.
             if (sayIfNotInstalled(QStringLiteral("\\qmv\\DADOR\\Yarmid.exe")))
                 return;
             hiddenWhile([this] { runWait(QStringLiteral("\\qmv\\DADOR\\Yarmid.exe"), 0, QStringLiteral("\\qmv\\")); });
         }},
        {QStringLiteral("cmdKjKWXLFB"), [this] { runWait(QStringLiteral("\\qmv\\Taskern.exe"), 1, QStringLiteral("\\qmv")); }},
        {QStringLiteral("cmdElbquin"), [this] { runWait(QStringLiteral("\\qmv\\Elbquin.exe"), 1, QStringLiteral("\\qmv")); }},
        {QStringLiteral("Command1"), [this] { navigator().showModal(QStringLiteral("SETJS")); }},
        {QStringLiteral("cmdExit"), [this] { exitProgram(); }},
    };
    // A button name without an action yields an empty function from the hash, so a new entry in
    // kEntries needs a matching key in actions, spelled the same.
    addEntries(grid, csvGrid, kEntries,
               [&actions](const MenuEntry& e) { return actions.value(QString::fromLatin1(e.button)); });
    // An entry with key 0 gets no shortcut, which here applies to Command1.
    for (const MenuEntry& e : kEntries)
        if (e.key)
            bindKey(e.key, QString::fromLatin1(e.button));
    auto* lblKakou = new QLabel(QStringLiteral("［加工日・出荷日・階別・部位別］"), csv);
    lblKakou->setObjectName(QStringLiteral("Label1"));
    csvGrid->addWidget(lblKakou, 1, 1);
    auto* lblDate = new QLabel(QStringLiteral("［指定した日付でCSVﾌｧｲﾙ作成］"), csv);
    lblDate->setObjectName(QStringLiteral("Label2"));
    csvGrid->addWidget(lblDate, 1, 0);
    // The creation date and time of this run, the key of a tally saved in it.
    for (const char* n : {"LabelCD", "LabelCT"}) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
        l->hide();
    }
    // The hint is provisional; applyVisibility sets it again on activation, once it is known
    // whether the menu is reduced.
    addFooter(QStringLiteral("JSMENUMS"), menuHint(false));
}

// The start-up messages come first whatever the outcome, so the user learns the reason before the
// program ends or hands over. They carry the critical icon when the outcome is End and the
// exclamation icon otherwise.
void JSMENU::Form_Load()
{
    const StartOutcome out = startUp(m_app, m_arguments);
    for (const QString& m : out.messages)
        MsgBox(m, out.next == StartOutcome::Next::End ? Mb::OKOnly | Mb::Critical : Mb::OKOnly | Mb::Exclamation);
    // The return keeps the rest of the load from running after the end was asked for;
    // Form_Activate has its own test of ending for the same purpose.
    if (out.next == StartOutcome::Next::End) {
        m_app.endProgram();
        return;
    }
    if (out.next == StartOutcome::Next::HandOver) {
        hide();
        // The successor outside the suite: when it is not installed the
        // program table says so; dorvan1 ends either way.
        shared::ShellWait(m_app.session, kSuccessor, 1);
        m_app.endProgram();
        return;
    }
    // One box appears for each missing grade with the same text, so two missing grades mean two
    // boxes.
    for (int code : out.missingGrades) {
        Q_UNUSED(code);
        MsgBox(kNoGradeMessage, Mb::OKOnly);
    }
    control<QLabel>(QStringLiteral("LabelCD"))->setText(m_app.CurSakuseiBi);
    control<QLabel>(QStringLiteral("LabelCT"))->setText(m_app.CurSakuseiJikan);
    CenterForm(this);
    setKeyPreview(true);
}

// Collects the mode, the installed sibling programs and the profile into one input and lets
// visibleMenuButtons decide. Buttons are set both ways, shown or hidden, so one hidden at an
// earlier activation comes back when the conditions change.
void JSMENU::applyVisibility()
{
    MenuButtonInput in;
    in.mode = m_app.SyukeiMode;
    in.verede = m_app.VeredeExists != 0;
    in.justal = m_app.JustalExists != 0;
    in.duvaru = m_app.DuvaruExists != 0;
    in.shukkabiMode = m_app.session.ShukkabiMode;
    // Just the exact value "j" reduces the menu; a missing key reads as an empty string and does
    // not.
    in.reduced = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("重量集計"), QString(), kZivarirIni, 10)
                 == QLatin1String("j");
    in.couplerAlwaysShown = m_app.profile.couplerAlwaysShown;
    const QSet<QString> shown = visibleMenuButtons(in);
    for (const QString& name : buttonNames())
        button(name)->setVisible(shown.contains(name));
    // The frame is switched apart from the buttons; while it is hidden, the buttons inside it do
    // not show either.
    control<QWidget>(QStringLiteral("FramCSV"))->setVisible(shown.contains(QStringLiteral("FramCSV")));
    control<QLabel>(QStringLiteral("JSMENUMS"))->setText(menuHint(in.reduced));
}

void JSMENU::Form_Activate()
{
    // Once the end is under way, an activation would otherwise reopen the project and, in modes 2
    // and 3, start dorvan2.
    if (m_app.ending)
        return;
    Session& s = m_app.session;
    const bool handOver = m_app.SyukeiMode == 2 || m_app.SyukeiMode == 3;
    // Minimised before the project is opened, as the menu is only passed through in these two
    // modes.
    if (handOver)
        showMinimized();
    // Read at each activation, so a setting changed while another form or program was in front
    // takes effect on return.
    m_app.MeisaiWeightShow = Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("明細画面重量表示"), 0);
    m_app.Suuryou_Title = static_cast<int16_t>(
        Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("数量表タイトル"), 1));
    // Title type 3 takes its text from the ini file; the other types clear it, so an earlier text
    // does not linger.
    m_app.Suuryou_TitleText = m_app.Suuryou_Title == 3
                                  ? Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("数量表印字タイトル"),
                                                                 QString(), kZavuvIni)
                                  : QString();
    s.SentakuDBMei = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), QString(), kZavuvIni);
    const ActivationList list = openListAtActivation(m_app, s.SentakuDBMei, m_app.SyukeiMode);
    s.dbGenba = list.db;
    // A project that does not open is reported, but the activation goes on with a null dbGenba and
    // the menu still appears.
    if (!s.dbGenba)
        MsgBox(list.why, Mb::OKOnly | Mb::Exclamation);
    for (const QString& failure : list.said)
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
    // With HozonFlag at 0 the material choice falls back to its defaults at each return. In
    // cumulative mode the choice made earlier is kept.
    if (m_app.HozonFlag == 0) {
        m_app.ZaishituType = 2;
        m_app.ZairyouSel = 15;
    }
    applyVisibility();
    // These belong to the tally just left. TotalsChanged left at 1, for example, would make
    // FrmBackUp skip its layout question for the next floor tally.
    m_app.SavedTallyLoaded = 0;
    m_app.TotalsChanged = 0;
    m_app.RFloorIncl = 0;
    m_app.PHFloorIncl = 0;
    m_app.NoFloorIncl = 0;
    m_app.SpecialFloorCode = 0;
    // Mode 2 starts "\qmv\dorvan2.exe 2". This program ends afterwards in either case, also when
    // dorvan2 is not installed and the user has been told so.
    if (handOver) {
        const QString cmd = QStringLiteral("\\qmv\\dorvan2.exe %1").arg(m_app.SyukeiMode);
        if (!sayIfNotInstalled(cmd))
            shared::ShellWaitLoop(cmd, 3, QStringLiteral("\\qmv"));
        m_app.endProgram();
        return;
    }
    m_app.TeityakuSel = 0;
    m_app.HoopSel = 0;
}

void JSMENU::openTally(int kubun, const QString& form, bool hide)
{
    // Set before the form opens, so that code running while it loads already finds the new kind.
    m_app.SyukeiKubun = kubun;
    if (hide)
        leaveFor(form, Leave::HideFirst);
    else
        navigator().show(form);
    writeMaterialReturn(QStringLiteral("0"));
}

// The mode decides the argument: 1 and 3 pass 0, 4 passes 4, and the others pass nothing. In mode
// 4 the command is therefore "\qmv\dorvan2.exe 4".
void JSMENU::startRegisteredNames()
{
    const int32_t mode = m_app.SyukeiMode;
    QString cmd = QStringLiteral("\\qmv\\dorvan2.exe");
    if (mode == 1 || mode == 3)
        cmd += QStringLiteral(" 0");
    else if (mode == 4)
        cmd += QStringLiteral(" 4");
    // Written ahead of the start, so dorvan2 finds "1" there from its first moment.
    writeMaterialReturn(QStringLiteral("1"));
    if (sayIfNotInstalled(cmd))
        return;
    hiddenWhile([this, cmd] { runPoll(cmd, 3, QStringLiteral("\\qmv")); });
}

// wait chooses between runWait and runPoll, and hide decides two things: whether the menu
// disappears meanwhile and whether a working folder is passed. cmdKaiBuiK uses neither, so Osbrin1
// runs through runPoll with an empty folder while the menu stays visible.
void JSMENU::sibling(const QString& commandLine, int style, bool wait, bool hide)
{
    const QString folder = hide ? QStringLiteral("\\qmv\\dador") : QString();
    if (sayIfNotInstalled(commandLine))
        return;
    // Captured by value, so the function does not depend on the parameters of this call.
    const auto run = [this, commandLine, style, wait, folder] {
        if (wait)
            runWait(commandLine, style, folder);
        else
            runPoll(commandLine, style, folder);
    };
    if (hide)
        hiddenWhile(run);
    else
        run();
}

void JSMENU::exitProgram()
{
    hide();
    // With the cumulative mode on, the figures tallied so far stay for the
    // next run and for the material-detail program.
    if (m_app.HozonFlag == 1 && m_app.lastOverallTally) {
        // A failed save is reported but does not stop the exit.
        if (const auto failure = shared::tally::Save_HozonData(*m_app.lastOverallTally))
            MsgBox(*failure, Mb::OKOnly | Mb::Exclamation);
    }
    m_app.endProgram();
}

} // namespace qmv::dorvan
