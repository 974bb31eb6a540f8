#include "dador/forms/SUBMENU.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/engine/ProcessingDate.h"
#include "dador/engine/SingleCopy.h"
#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/ProjectLookups.h"
#include "shared/ShippingDate.h"
#include "shared/StartRecovery.h"
#include "shared/TeijyakuLimits.h"
#include "shared/entry/EntryLoad.h"
#include "shared/forms/FormHelpers.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/Activation.h"
#include "zoriri/engine/MasterUpgrade.h"
#include "zoriri/engine/MenuQueries.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QDate>
#include <QtDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::dador {

using zoriri::MenuForm;
namespace handoff = shared::handoff;
namespace startup = zoriri::startup;

namespace {
const QString kName = QStringLiteral("SUBMENU");
const QString kDador = QStringLiteral("Dador");
const QString kReaderSection = QStringLiteral("ルクソン設定");

QString timeText()
{
    return SystemInfo::now().toString(QStringLiteral("HH:mm:ss"));
}
} // namespace

SUBMENU::SUBMENU(Navigator& nav, DadorApp& app)
    : MenuForm(nav, app.shared, kName, QStringLiteral("サブメニュー")), m_dador(app)
{
    addProjectLine(DateStyle::Era, nullptr, QStringLiteral("SSPanel1"));
    auto* row = new QHBoxLayout;
    m_body->addLayout(row);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    int l = 0;
    int r = 0;
    auto addL = [&](const char* name, const QString& caption, std::function<void()> action) {
        addButton(left, l++, 0, QString::fromLatin1(name), caption, std::move(action));
    };
    auto addR = [&](const char* name, const QString& caption, std::function<void()> action) {
        addButton(right, r++, 0, QString::fromLatin1(name), caption, std::move(action));
    };
    addL("cmdKF", QStringLiteral("zev　入力　（F1）"), [this] { cmdKF(); });
    addL("cmdJShuukei", QStringLiteral("重　量　集　計 （F2）"), [this] { cmdJShuukei(); });
    addL("cmdNippo", QStringLiteral("日 報 ・ 月 報 （F3）"), [this] { cmdNippo(); });
    addL("cmdTenso", QStringLiteral("在  庫　転  送 （F4）"), [this] { cmdTenso(); });
    addL("cmdZorez", QStringLiteral("在  庫　管  理 （F5）"), [this] { cmdZorez(); });
    addL("cmdDadorPrint", QStringLiteral("zev 　印字　(F6)"), [this] { printCommand(QStringLiteral("PRTKAKOU")); });
    addL("cmdMeisaiPrint", QStringLiteral("加工明細印字　（F7）"), [this] { printCommand(QStringLiteral("PRTMESAI")); });
    addL("cmdDavura", QStringLiteral("エフ一括 印字　（F8）"), [this] { printCommand(QStringLiteral("PRTEFU")); });
    addL("cmdEfuKeijouPrint", QStringLiteral("エフ形状別印字 （F9）"),
         [this] { printCommand(QStringLiteral("PRTKEIJO")); });
    addL("cmdOption", QStringLiteral("初期設定(ごわさん、ﾊﾞｯｸｱｯﾌﾟ） （F10）"), [this] { cmdOption(); });
    addL("cmdKojiMenuSelect", QStringLiteral("工事名 選択      （F11）"), [this] { cmdKojiMenuSelect(); });
    addL("cmdkeijo", QStringLiteral("形状コピー （F12）"), [this] { cmdkeijo(); });
    addL("cmdMainMenu", QStringLiteral("タ  イ  ト  ル （ESC）"), [this] { cmdMainMenu(); });
    addR("cmdReadDadorPrint", QStringLiteral("読み取りzev　印字　  (0)"),
         [this] { printCommand(QStringLiteral("PRTKAKOU4")); });
    addR("SSCommand1", QStringLiteral("手書き読み取り　（1）"), [this] { ssCommand1(); });
    addR("DadorTMB", QStringLiteral("職長･加工日集計 （2）"), [this] { dadorTMB(); });
    m_machineFrame = new QGroupBox(QStringLiteral("自動加工機"), this);
    m_machineFrame->setObjectName(QStringLiteral("BrandolFrame"));
    auto* machine = new QGridLayout(m_machineFrame);
    addButton(machine, 0, 0, QStringLiteral("BrandolAD"), QStringLiteral("自動加工機へ送信 (3)"), [this] { brandolAD(); });
    right->addWidget(m_machineFrame, r++, 0);
    addR("cmdMeiEfu", QStringLiteral("部位等指定明細印字 (4)"),
         [this] { printProgram(QStringLiteral("\\qmv\\DADOR\\Yarmid.exe"), 0, true); });
    addR("cmdTK", QStringLiteral("登録名 zev  （5）"), [this] { cmdTK(); });
    addR("cmdJRB", QStringLiteral("重量　計算　　　（6）"), [this] { cmdJRB(); });
    addR("cmdPageEfu", QStringLiteral("頁指定明細印字　　 (7)"),
         [this] { printProgram(QStringLiteral("\\qmv\\DADOR\\Trobel1.exe"), 0, true); });
    addR("cmdTouDadorPrt", QStringLiteral("zev印字　（登録名）　　(8)"),
         [this] { printProgram(QStringLiteral("\\qmv\\Varlin1.exe"), 3, false); });
    addR("cmdTouEfuPrt", QStringLiteral("エフ一括印字 （登録名）  （9）"),
         [this] { printProgram(QStringLiteral("\\qmv\\Varlin2.exe"), 3, false); });
    addR("cmdToriKojisel", QStringLiteral("取 引 先 工 事 選 択"), [this] { cmdToriKojisel(); });
    // Adding another site's data has no key and stays hidden: no screen runs it.
    addR("SSCommand2", QStringLiteral("別の現場のデータを合算 "),
         [this] { startDetached(QStringLiteral("\\QMV\\Zerlot.exe"), 1, QString()); });
    button(QStringLiteral("SSCommand2"))->hide();
    buildBoxes();
    m_msg = addFooter(QStringLiteral("MSGB"), kHint);
    auto* wait = addFooter(QStringLiteral("WaitMES"), QStringLiteral("しばらくお待ち下さい"));
    wait->hide();
    addFooter(QStringLiteral("Matimsg1"), QStringLiteral("修復中しばらくお待ち下さい"))->hide();
    addFooter(QStringLiteral("Matimsg2"), QStringLiteral("（このメッセージが消えるまで何もしないで！）"))->hide();
    // Says that the tags go to a dot printer (shown by the activation).
    addFooter(QStringLiteral("lblDotPrt"), QStringLiteral("dot"))->hide();

    const auto zorez = [this] { return m_dador.ZorezPresent == 1; };
    bindKey(VbKey::F1, QStringLiteral("cmdKF"));
    bindKey(VbKey::F2, QStringLiteral("cmdJShuukei"));
    // The report menu (and the shipping-date correction) is offered on the
    // form like the transfer: shown and on F3 while the stock program exists.
    bindKey(VbKey::F3, QStringLiteral("cmdNippo"), zorez);
    bindKey(VbKey::F4, QStringLiteral("cmdTenso"), zorez);
    bindKey(VbKey::F5, QStringLiteral("cmdZorez"), zorez);
    bindKey(VbKey::F6, QStringLiteral("cmdDadorPrint"));
    bindKey(VbKey::F7, QStringLiteral("cmdMeisaiPrint"));
    bindKey(VbKey::F8, QStringLiteral("cmdDavura"));
    bindKey(VbKey::F9, QStringLiteral("cmdEfuKeijouPrint"));
    bindKey(VbKey::F10, QStringLiteral("cmdOption"));
    bindKey(VbKey::F11, QStringLiteral("cmdKojiMenuSelect"));
    bindKey(VbKey::F12, QStringLiteral("cmdkeijo"));
    bindKey(VbKey::Escape, QStringLiteral("cmdMainMenu"));
    bindDigit(0, QStringLiteral("cmdReadDadorPrint"));
    bindDigit(1, QStringLiteral("SSCommand1"));
    bindDigit(2, QStringLiteral("DadorTMB"));
    bindDigit(4, QStringLiteral("cmdMeiEfu"));
    bindDigit(5, QStringLiteral("cmdTK"));
    bindDigit(6, QStringLiteral("cmdJRB"));
    bindDigit(7, QStringLiteral("cmdPageEfu"));
    bindDigit(8, QStringLiteral("cmdTouDadorPrt"));
    bindDigit(9, QStringLiteral("cmdTouEfuPrt"));
    for (int key : {VbKey::D0 + 3, VbKey::Numpad0 + 3})
        bindKey(key, QStringLiteral("BrandolAD"), [this] { return m_app.AutoDadorUmu == 1; });
    setSwallowOtherKeys(true);

    m_readerTimer = new QTimer(this);
    m_readerTimer->setObjectName(QStringLiteral("Timer2"));
    m_readerTimer->setInterval(500);
    connect(m_readerTimer, &QTimer::timeout, this, [this] { readReaderPosition(); });
}

void SUBMENU::readReaderPosition()
{
    // A value that is no number reads 0.
    m_app.ReaderLastPage = static_cast<int16_t>(
        Settings::GetSettingInt(kDador, QStringLiteral("ルクソン"), QStringLiteral("読取最終頁"), 0));
    m_app.ReaderLastGyo = static_cast<int16_t>(
        Settings::GetSettingInt(kDador, QStringLiteral("ルクソン"), QStringLiteral("読取最終行"), 0));
}

void SUBMENU::buildBoxes()
{
    auto box = [this](QBoxLayout* into, const char* name, const QString& label, const QString& hint, bool digits,
                      int maxBytes) {
        if (!label.isEmpty())
            into->addWidget(new QLabel(label, this));
        auto* b = new TextBox(QString::fromLatin1(name), this);
        b->setHintText(hint);
        b->setDigitsOnly(digits);
        if (maxBytes > 0)
            b->setMaxLengthB(maxBytes);
        into->addWidget(b);
        connect(b, &TextBox::gotFocus, this, [this, b](const QString& h) {
            // A refused take-over puts the focus back into the box it names:
            // its reason stays in the message line instead of the hint.
            const bool keepsRefusal = (b == m_era && m_msg->text() == kBadDateMessage)
                                      || (b == m_foreman && m_msg->text() == kUnknownForemanMessage);
            if (!keepsRefusal)
                m_msg->setText(h);
            b->selectAll();
            m_lastBox = b;
            showForemanGrid(b == m_foreman);
        });
        b->installEventFilter(this);
        return b;
    };
    m_dateFrame = new QGroupBox(this);
    m_dateFrame->setObjectName(QStringLiteral("DadorTMSD"));
    auto* date = new QHBoxLayout(m_dateFrame);
    date->addWidget(new QLabel(QStringLiteral("加工日"), this));
    m_era = box(date, "DadorG", {}, QStringLiteral("加工日は西暦ですか和暦ですか（D:西暦 H:平成 R:令和）"), false, 1);
    m_era->setText(QStringLiteral("D"));
    m_year = box(date, "DadorY", {}, QStringLiteral("加工日の年を入力して下さい"), true, 2);
    date->addWidget(new QLabel(QStringLiteral("年"), this));
    m_month = box(date, "DadorM", {}, QStringLiteral("加工日の月を入力して下さい"), false, 2);
    date->addWidget(new QLabel(QStringLiteral("月"), this));
    m_day = box(date, "DadorD", {}, QStringLiteral("加工日の日を入力して下さい"), false, 2);
    date->addWidget(new QLabel(QStringLiteral("日"), this));
    m_foreman = box(date, "SyokuT", QStringLiteral("職長No"), QStringLiteral("職長Noを入力して下さい"), true, 4);
    auto* grid = new QListWidget(this);
    grid->setObjectName(QStringLiteral("dbgSyoku"));
    grid->hide();
    connect(grid, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_foreman->setText(item->data(Qt::UserRole).toString());
        m_foreman->setFocus();
    });
    date->addWidget(grid);
    m_foremanGrid = grid;
    m_body->addWidget(m_dateFrame);

    m_readerFrame = new QGroupBox(this);
    m_readerFrame->setObjectName(QStringLiteral("TyomiRF"));
    auto* reader = new QHBoxLayout(m_readerFrame);
    m_reader = box(reader, "TyomiR", QStringLiteral("手書zev読取レイアウト"),
                   QStringLiteral("手書zev読取用紙のレイアウトを指定して下さい（1 ～ 7）"), true, 2);
    m_fallback = box(reader, "KjpicFudtxt", QStringLiteral("形状が無い時の処理"),
                     QStringLiteral("手書zev読取の空白形状の処理の仕方を指定して下さい(0:直筋 1:前の行の形状の絵をコピー)"),
                     true, 1);
    m_body->addWidget(m_readerFrame);
}

// ---------------------------------------------------------------- load

void SUBMENU::Form_Load()
{
    if (!m_dador.startedUp) {
        if (!startUp())
            return;
        m_dador.startedUp = true;
    } else if (!m_app.session.SentakuDBMei.isEmpty()) {
        // Loaded afresh after a form that unloaded it: the day log opens again.
        shared::entry::openDayLog(m_app.session, SystemInfo::now().date());
    }
    readReaderPosition();
    m_readerTimer->start();
    prepareButtons();
    showProject();
    startClock();
    CenterForm(this);
    setKeyPreview(true);
}

bool SUBMENU::startUp()
{
    Session& s = m_app.session;
    startup::readRunnerNames(s);
    // A second copy of this user on this machine ends, saying why.
    QString why;
    if (!m_dador.singleCopy)
        m_dador.singleCopy = lockSingleCopy(QStringLiteral("Dador"), &why);
    if (!m_dador.singleCopy) {
        qInfo().noquote() << "not started:" << why;
        MsgBox(why, Mb::OKOnly | Mb::Exclamation);
        m_app.endProgram();
        return false;
    }
    shared::recoverLeftoversAndSay(s);
    // The project and the settings come from ZAVUV.INI: one that cannot be
    // read is said, not taken for one without a project.
    if (const QString unreadable = shared::unreadableSettingsText(QString::fromLatin1(schema::kZavuvIni));
        !unreadable.isEmpty()) {
        MsgBox(unreadable, Mb::OKOnly | Mb::Critical);
        m_app.endProgram();
        return false;
    }
    s.PrgMode.clear();
    readDadorStartSwitches(m_dador);
    s.HiroikhnVer = readHiroikhnVer();

    const MasterStep master = upgradeMaster(m_dador);
    if (!master.message.isEmpty())
        MsgBox(master.message, master.ends ? Mb::OKOnly | Mb::Critical : Mb::OKOnly | Mb::Exclamation);
    if (master.ends) {
        m_app.endProgram();
        return false;
    }
    shared::entry::openDadorTM();
    if (s.TeijyakuTableUmu == 1) {
        // Without the fixed table the standard lengths are worked out; the
        // user who switched the table on is told why.
        const QString problem = shared::ensureTeijyakuTable();
        if (!problem.isEmpty())
            MsgBox(problem, Mb::OKOnly | Mb::Exclamation);
        else if (const QString unusable = shared::openTeijyakuTable(s); !unusable.isEmpty())
            MsgBox(unusable + QLatin1Char('\r') + shared::withoutTeijyakuTableText(), Mb::OKOnly | Mb::Exclamation);
    }

    if (Printers::names().isEmpty()) {
        MsgBox(kNoPrinterMessage, Mb::OKOnly);
        m_app.endProgram();
        return false;
    }
    if (!requireProjectDatabases())
        return false;
    handoff::ensureZavuvIni();
    m_dador.ZorezPresent = ProcessRunner::instance().isInstalled(kStockProgram) ? 1 : 0;
    s.SentakuDBMei = handoff::readSentakuDBMei();
    if (!handoff::isUsableSentakuDBMei(s.SentakuDBMei)) {
        // No folder, log or database name is made from a name that names no
        // project database; project selection follows at the activation.
        MsgBox(handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei), Mb::OKOnly | Mb::Exclamation);
        s.SentakuDBMei.clear();
    } else {
        shared::entry::ensureProjectFolder(s.SentakuDBMei);
        shared::entry::openDayLog(s, SystemInfo::now().date());
    }
    try {
        s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        if (!s.SentakuDBMei.isEmpty())
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Full);
    } catch (const std::exception& e) {
        endOnMasterFailure(e);
        return false;
    }
    try {
        s.dbKyaku = shared::openCustomerDatabase();
        if (auto name = shared::customerName(*s.dbKyaku, s.CurTorihikiCd))
            s.CurTorihikiNa = *name;
    } catch (const std::exception&) {
        s.dbKyaku.reset();
    }

    const SiteStep site = prepareSiteDatabase(m_dador);
    if (!site.message.isEmpty())
        MsgBox(site.message, Mb::OKOnly);
    if (site.ends) {
        m_app.endProgram();
        return false;
    }
    if (site.successorDue) {
        // The project belongs to the successor program: it runs instead.
        hide();
        runWait(kSuccessor, 1, QString());
        m_app.endProgram();
        return false;
    }
    loadGradeNames(1, 10);
    fillGradesAndMakers(m_dador);
    readMenuSettings(m_dador, SystemInfo::now().date());
    return true;
}

void SUBMENU::prepareButtons()
{
    Session& s = m_app.session;
    const bool zorez = m_dador.ZorezPresent == 1;
    const bool shipping = s.ShukkabiMode == 1;
    button(QStringLiteral("cmdNippo"))->setVisible(zorez);
    button(QStringLiteral("cmdTenso"))->setVisible(zorez);
    button(QStringLiteral("cmdZorez"))->setVisible(zorez && !shipping);
    if (shipping) {
        button(QStringLiteral("cmdTenso"))->setText(QStringLiteral("出 荷 日 転 送 （F4）"));
        button(QStringLiteral("cmdNippo"))->setText(QStringLiteral("出 荷 日 修 正 （F3）"));
    }
    const bool processingDate = s.ShukkabiMode == 2;
    button(QStringLiteral("DadorTMB"))->setVisible(processingDate);
    m_dateFrame->setVisible(processingDate);
    m_machineFrame->setVisible(m_app.AutoDadorUmu == 1);
    const bool reader = m_app.ReaderLayout >= 1 && ProcessRunner::instance().isInstalled(kReaderProgram);
    button(QStringLiteral("SSCommand1"))->setVisible(reader);
    m_readerFrame->setVisible(reader);
    m_reader->setText(QString::number(m_app.ReaderLayout));
    const bool fallback = DataRoot::isFile(kReaderComponent);
    m_fallback->setVisible(fallback);
    m_fallback->setText(QString::number(
        Settings::GetSettingInt(kDador, kReaderSection, QStringLiteral("形状イメージのコピー"), 0)));
}

// ---------------------------------------------------------------- activation

void SUBMENU::Form_Activate()
{
    if (m_app.ending)
        return;
    Session& s = m_app.session;
    m_dador.SubmenuPrgNo = QStringLiteral("0");
    m_app.ToriAddFlag = 0;
    readDadorActivationSwitches(m_dador);
    if (s.DotUmu == 1)
        control<QLabel>(QStringLiteral("lblDotPrt"))->show();
    showProject();
    setMenuEnabled(true);
    prepareButtons();
    if (s.SentakuDBMei.isEmpty()) {
        cmdKojiMenuSelect();
        return;
    }
    // A slot in use whose list is gone is said before an empty one is made.
    if (const QString notice = zoriri::project::missingSiteDatabaseNotice(s.dbTorvel.get(), s.SentakuDBMei);
        !notice.isEmpty())
        MsgBox(notice, Mb::OKOnly | Mb::Exclamation);
    const ActivationStep a = activate(m_dador, shared::hourglass());
    if (!a.message.isEmpty())
        MsgBox(a.message, a.ends ? Mb::OKOnly : Mb::OKOnly | Mb::Exclamation);
    if (a.ends) {
        m_app.endProgram();
        return;
    }
    if (a.successorDue) {
        // The start's check, left beside another program's step, found the
        // project the successor program's: it runs instead, as at the start.
        hide();
        runWait(kSuccessor, 1, QString());
        m_app.endProgram();
        return;
    }
    if (a.selectProject) {
        cmdKojiMenuSelect();
        return;
    }
    if (s.ShukkabiMode == 2)
        m_era->setFocus();
    else
        button(QStringLiteral("cmdKF"))->setFocus();
    if (a.pelmoraHandOver)
        cmdKF();
}

void SUBMENU::Form_Unload()
{
    // The day log closes with the form.
    m_app.session.DadorLogOpen = 0;
    m_readerTimer->stop();
    stopClock();
    setKeyPreview(false);
}

QStringList SUBMENU::mainCommandGroup() const
{
    QStringList names = {QStringLiteral("cmdEfuKeijouPrint"), QStringLiteral("cmdDavura"),
                         QStringLiteral("cmdJShuukei"),       QStringLiteral("cmdDadorPrint"),
                         QStringLiteral("cmdKF"),             QStringLiteral("cmdKojiMenuSelect"),
                         QStringLiteral("cmdMainMenu"),       QStringLiteral("cmdMeisaiPrint")};
    if (m_dador.ZorezPresent == 1)
        names << QStringLiteral("cmdNippo") << QStringLiteral("cmdTenso") << QStringLiteral("cmdZorez");
    names << QStringLiteral("cmdOption");
    return names;
}

void SUBMENU::setMenuEnabled(bool enabled)
{
    setButtonsEnabled(mainCommandGroup(), enabled);
}

// ---------------------------------------------------------------- keys

bool SUBMENU::Form_KeyDown(int vbKey, int shift)
{
    if (m_app.ending)
        return true;
    QWidget* focus = focusWidget();
    if (focus && (focus == m_era || focus == m_year || focus == m_month || focus == m_day || focus == m_foreman
                  || focus == m_reader || focus == m_fallback))
        return boxKeyDown(focus, vbKey, shift);
    if (vbKey == VbKey::F10 && (shift & (VbKey::ShiftMask | VbKey::CtrlMask | VbKey::AltMask))) {
        repairDatabases();
        return true;
    }
    return MenuForm::Form_KeyDown(vbKey, shift);
}

bool SUBMENU::runBoxCommandKey(int vbKey, bool digitsToo)
{
    const bool zorez = m_dador.ZorezPresent == 1;
    if (vbKey == VbKey::F3) {
        if (zorez)
            click(QStringLiteral("cmdNippo"));
        return true;
    }
    if ((vbKey >= VbKey::F1 && vbKey <= VbKey::F12) || vbKey == VbKey::Escape) {
        MenuForm::Form_KeyDown(vbKey, 0);
        return true;
    }
    if (digitsToo && digitOfKey(vbKey) >= 0) {
        MenuForm::Form_KeyDown(vbKey, 0);
        return true;
    }
    return false;
}

bool SUBMENU::boxKeyDown(QWidget* box, int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::Tab)
        return false;
    if (vbKey == VbKey::Return) {
        enterInBox(box);
        return true;
    }
    if (vbKey == VbKey::Up) {
        if (box == m_year)
            m_era->setFocus();
        else if (box == m_month)
            m_year->setFocus();
        else if (box == m_day)
            m_month->setFocus();
        else if (box == m_foreman)
            m_day->setFocus();
        return true;
    }
    if (box == m_era || box == m_reader || box == m_fallback) {
        // A digit never becomes part of the era letter: it runs its command.
        if (runBoxCommandKey(vbKey, box == m_era))
            return true;
        return false;  // the character reaches the box
    }
    if (vbKey == VbKey::Escape) {
        click(QStringLiteral("cmdMainMenu"));
        return true;
    }
    // Function keys run nothing here; typed characters reach the box.
    return vbKey >= VbKey::F1 && vbKey <= VbKey::F12;
}

void SUBMENU::enterInBox(QWidget* box)
{
    const auto number = [](const TextBox* b, bool& ok) { return b->text().trimmed().toInt(&ok); };
    bool ok = false;
    if (box == m_era) {
        if (m_era->text().isEmpty())
            return;
        m_era->setText(m_era->text().toUpper());
        if (QStringList{QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("R")}.contains(m_era->text()))
            m_year->setFocus();
    } else if (box == m_year) {
        if (m_year->text().isEmpty()) {
            m_foreman->setFocus();
            return;
        }
        const int y = number(m_year, ok);
        const QString era = m_era->text().toUpper();
        if ((era == QLatin1String("D") || era == QLatin1String("R")) && ok && y >= 1)
            m_month->setFocus();
        else if (era == QLatin1String("H") && ok && y >= 1 && y <= 31)
            m_month->setFocus();
    } else if (box == m_month) {
        const int m = number(m_month, ok);
        if (ok && m >= 1 && m <= 12)
            m_day->setFocus();
    } else if (box == m_day) {
        const int d = number(m_day, ok);
        if (ok && d >= 1 && d <= 31)
            m_foreman->setFocus();
    } else if (box == m_foreman) {
        showForemanGrid(false);
        if (!m_foreman->text().trimmed().isEmpty()) {
            const int n = number(m_foreman, ok);
            Database* torvel = m_app.session.dbTorvel.get();
            bool known = false;
            try {
                known = ok && torvel && foremanExists(*torvel, n);
            } catch (const DbError&) {
                known = false;
            }
            if (!known) {
                showForemanGrid(true);
                return;
            }
        }
        button(QStringLiteral("cmdKF"))->setFocus();
    } else if (box == m_reader) {
        askReaderLayout();
    } else if (box == m_fallback) {
        askShapeFallback();
    }
}

bool SUBMENU::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_lastBox)
        leaveBox(static_cast<QWidget*>(watched));
    return MenuForm::eventFilter(watched, event);
}

void SUBMENU::leaveBox(QWidget* box)
{
    bool ok = false;
    if (box == m_era) {
        const QString t = m_era->text().toUpper();
        m_era->setText(QStringList{QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("R")}.contains(t)
                           ? t
                           : QString());
    } else if (box == m_year) {
        const int y = m_year->text().trimmed().toInt(&ok);
        if (!m_year->text().isEmpty() && (!ok || y < 1 || y > 99))
            m_year->clear();
    } else if (box == m_month) {
        const int m = m_month->text().trimmed().toInt(&ok);
        if (!m_month->text().isEmpty() && (!ok || m < 1 || m > 12))
            m_month->clear();
    } else if (box == m_day) {
        const int d = m_day->text().trimmed().toInt(&ok);
        if (!m_day->text().isEmpty() && (!ok || d < 1 || d > 31))
            m_day->clear();
    }
    // The foreman box is checked on Enter and by the take-over only; leaving
    // it never pulls the focus back.
}

void SUBMENU::askReaderLayout()
{
    const QString typed = m_reader->text().trimmed();
    if (typed.isEmpty())
        return;
    const int answer = MsgBox(QStringLiteral("[ ") + typed + QStringLiteral(" ]に読取用紙を変更します。\r\r よろしいですか？？"),
                              Mb::YesNo | Mb::Information, QStringLiteral(" "));
    if (answer == Mb::Yes) {
        const int16_t stored = storedReaderLayout(typed.toLongLong());
        Settings::SaveSetting(kDador, kReaderSection, QStringLiteral("定義体"), QString::number(stored));
        m_app.ReaderLayout = stored;
    }
    m_reader->setText(QString::number(m_app.ReaderLayout));
    m_msg->setText(kHintAfterReader);
    button(QStringLiteral("cmdKF"))->setFocus();
}

void SUBMENU::askShapeFallback()
{
    const QString typed = m_fallback->text().trimmed();
    if (typed.isEmpty())
        return;
    const int answer = MsgBox(QStringLiteral("[ ") + typed + QStringLiteral(" ]に処理方法を変更します。\r\r よろしいですか？？"),
                              Mb::YesNo | Mb::Information, QStringLiteral(" "));
    if (answer == Mb::Yes)
        Settings::SaveSetting(kDador, kReaderSection, QStringLiteral("形状イメージのコピー"),
                              QString::number(storedShapeFallback(typed.toLongLong())));
    // Either way the box shows what is stored now.
    m_fallback->setText(QString::number(
        Settings::GetSettingInt(kDador, kReaderSection, QStringLiteral("形状イメージのコピー"), 0)));
    m_msg->setText(kHintAfterReader);
    button(QStringLiteral("cmdKF"))->setFocus();
}

void SUBMENU::showForemanGrid(bool on)
{
    auto* grid = static_cast<QListWidget*>(m_foremanGrid);
    if (on && grid->count() == 0 && m_app.session.dbTorvel) {
        try {
            for (const auto& [number, name] : foremen(*m_app.session.dbTorvel)) {
                auto* item = new QListWidgetItem(QString::number(number) + QStringLiteral("  ") + name, grid);
                item->setData(Qt::UserRole, QString::number(number));
            }
        } catch (const DbError&) {
        }
    }
    grid->setVisible(on);
}

bool SUBMENU::takeKakoubiSyokucho()
{
    Session& s = m_app.session;
    if (s.ShukkabiMode != 2)
        return true;
    const ProcessingDateBoxes boxes{m_era->text(), m_year->text(), m_month->text(), m_day->text(),
                                    m_foreman->text()};
    const TakeOverResult r = dador::takeKakoubiSyokucho(s, boxes, s.dbTorvel.get());
    if (r.failure == TakeOverResult::Failure::BadDate) {
        m_msg->setText(kBadDateMessage);
        m_era->setFocus();
        return false;
    }
    if (r.failure == TakeOverResult::Failure::UnknownForeman) {
        m_msg->setText(kUnknownForemanMessage);
        m_foreman->setFocus();
        return false;
    }
    if (!r.dateText.isEmpty())
        m_app.entry.DadorBiText = r.dateText;
    m_app.entry.DadorSyokuNo = r.foreman;
    return true;
}

// ---------------------------------------------------------------- commands

void SUBMENU::appendDayLog(const QString& text)
{
    Session& s = m_app.session;
    if (s.SentakuDBMei.isEmpty())
        return;
    // The log stays available after a command stopped: reopened as at load.
    shared::entry::openDayLog(s, SystemInfo::now().date());
    DayLog::appendQuoted(s.DadorLogPath, text + timeText());
}

void SUBMENU::closeProjectDatabase()
{
    m_app.session.dbGenba.reset();
}

bool SUBMENU::siteNumberPresent()
{
    Session& s = m_app.session;
    std::optional<int32_t> siteNo;
    try {
        if (s.dbTorvel)
            if (auto slot = zoriri::project::ProjectRegister(*s.dbTorvel).find(s.CurKojNo))
                siteNo = slot->siteNo;
    } catch (const DbError&) {
    }
    if (siteNo.value_or(0) > 0)
        return true;
    MsgBox(kNoSiteNumberMessage, Mb::OKOnly);
    return false;
}

void SUBMENU::cmdKF()
{
    Session& s = m_app.session;
    appendDayLog(QStringLiteral(" zev入力　開始 "));
    if (s.ShukkabiMode == 1 && !siteNumberPresent())
        return;
    if (!takeKakoubiSyokucho())
        return;
    setMenuEnabled(false);
    if (s.CurKojNa.isEmpty()) {
        cmdKojiMenuSelect();
        return;
    }
    m_app.entry.DadorGridFirstSW = 0;
    closeProjectDatabase();
    // The day log is closed only now that the entry form opens.
    s.DadorLogOpen = 0;
    shared::DADOR::open(m_app.session, m_app.entry, navigator(), kName);
}

void SUBMENU::cmdNippo()
{
    setMenuEnabled(false);
    leaveFor(m_app.session.ShukkabiMode == 1 ? QStringLiteral("NIPPOSYUSEI2") : QStringLiteral("NIPOMENU"),
             Leave::HideFirst);
}

std::optional<QString> SUBMENU::askShippingDate()
{
    const QString today = SystemInfo::now().date().toString(QStringLiteral("yyyyMMdd"));
    for (;;) {
        const std::optional<QString> answer =
            InputBox(QStringLiteral("加工年月日をいれてください。"), QStringLiteral("加工年月日"), today);
        if (const auto date = shared::shippingDateAnswer(answer.value_or(QString())))
            return date;
        if (m_app.ending)
            return std::nullopt;
    }
}

void SUBMENU::cmdTenso()
{
    if (m_app.session.ShukkabiMode == 1) {
        if (!siteNumberPresent())
            return;
        const auto date = askShippingDate();
        if (!date)
            return;
        m_app.entry.ShukkabiDate = *date;
    }
    setMenuEnabled(false);
    leaveFor(QStringLiteral("TNSOMENU"), Leave::HideFirst);
}

void SUBMENU::printCommand(const QString& form)
{
    // The print forms read the list as they open: while another program's
    // step commits on it, that is said at once, the menu staying.
    if (m_app.session.dbGenba)
        if (const QString why = shared::refusalWhileCommitting(*m_app.session.dbGenba); !why.isEmpty()) {
            MsgBox(why, Mb::OKOnly | Mb::Exclamation);
            return;
        }
    setMenuEnabled(false);
    closeProjectDatabase();
    leaveFor(form, Leave::HideFirst);
}

void SUBMENU::cmdOption()
{
    setMenuEnabled(false);
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, handoff::kFromSecondMenu);
    leaveFor(QStringLiteral("OPTMENU"), Leave::Unload);
}

void SUBMENU::cmdKojiMenuSelect()
{
    setMenuEnabled(false);
    leaveFor(QStringLiteral("KOJSENTK"), Leave::Unload);
}

void SUBMENU::cmdMainMenu()
{
    Session& s = m_app.session;
    setMenuEnabled(false);
    s.DadorLogOpen = 0;
    hide();
    // A name that failed to open is never written back: ZAVUV.INI keeps the
    // project it named.
    if (!s.SentakuDBMei.isEmpty())
        handoff::writeSentakuDBMei(s.SentakuDBMei);
    m_app.endProgram();
}

void SUBMENU::dadorTMB()
{
    const QStringList others = {QStringLiteral("cmdkeijo"), QStringLiteral("SSCommand1"), QStringLiteral("DadorTMB")};
    // The button that has the keyboard is disabled with the rest while the
    // launcher is up, which hands the keyboard on to the next control that
    // takes it; it gets it back when they are enabled again.
    const QPointer<QWidget> back = focusWidget();
    setMenuEnabled(false);
    setButtonsEnabled(others, false);
    closeProjectDatabase();
    navigator().showModal(QStringLiteral("DadorTMF"), [this, others, back] {
        if (m_app.ending)
            return;
        setMenuEnabled(true);
        setButtonsEnabled(others, true);
        if (back && back->isEnabled() && back->isVisible())
            back->setFocus();
    });
}

void SUBMENU::cmdJRB()
{
    Session& s = m_app.session;
    if (m_dador.SubmenuPrgNo == QLatin1String("10"))
        s.JR_InputMode = 6;
    else if (m_dador.SubmenuPrgNo == QLatin1String("11"))
        s.JR_InputMode = 7;
    else
        s.JR_InputMode = MsgBox(kEntryModeQuestion, Mb::YesNo | Mb::Question) == Mb::Yes ? 6 : 7;
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, handoff::kFromSecondMenu);
    leaveFor(QStringLiteral("JR"), Leave::HideFirst);
}

void SUBMENU::cmdJShuukei()
{
    if (startup::readJisyaMei().contains(QStringLiteral("沙霧興業"))) {
        setMenuEnabled(false);
        handoff::writeZivarir(handoff::kJyuuryoSyuukei, handoff::kFromSecondMenu);
        leaveFor(QStringLiteral("JSMENU"), Leave::HideFirst);
        return;
    }
    if (sayIfNotInstalled(kWeightTally))
        return;
    setMenuEnabled(false);
    hiddenWhile([this] { runWait(kWeightTally, 1, QString()); });
    handoff::writeZivarir(handoff::kJyuuryoSyuukei, handoff::kFromSecondMenu);
    setMenuEnabled(true);
}

void SUBMENU::cmdZorez()
{
    if (sayIfNotInstalled(kStockProgram))
        return;
    setMenuEnabled(false);
    hiddenWhile([this] { runWait(kStockProgram, 1, QString()); });
    setMenuEnabled(true);
}

void SUBMENU::ssCommand1()
{
    const QString program = m_app.ReaderLayout == 5 ? kOcrProgram : kReaderProgram;
    if (sayIfNotInstalled(program))
        return;
    closeProjectDatabase();
    appendDayLog(QStringLiteral(" 手書き読み取り　開始 "));
    button(QStringLiteral("cmdKF"))->setEnabled(false);
    if (m_app.ReaderLayout == 5)
        startDetached(program, 1, QString());
    else
        hiddenWhile([this, program] { runPoll(program, 1, QString()); });
    button(QStringLiteral("cmdKF"))->setEnabled(true);
    m_app.ReaderRunFlg = 1;
    appendDayLog(QStringLiteral(" 手書き読み取り　終了 "));
}

void SUBMENU::brandolAD()
{
    if (sayIfNotInstalled(kMachineLink))
        return;
    hiddenWhile([this] { runWait(kMachineLink, 1, QStringLiteral("\\qmv\\brandol\\")); });
}

void SUBMENU::cmdTK()
{
    if (!takeKakoubiSyokucho())
        return;
    if (sayIfNotInstalled(kPellun))
        return;
    writePellunHandOver(m_app.entry.DadorBiText, m_app.entry.DadorSyokuNo);
    closeProjectDatabase();
    button(QStringLiteral("cmdKF"))->setEnabled(false);
    hiddenWhile([this] { runPoll(kPellun, 1, QString()); });
    button(QStringLiteral("cmdKF"))->setEnabled(true);
}

void SUBMENU::printProgram(const QString& commandLine, int windowStyle, bool poll)
{
    if (sayIfNotInstalled(commandLine))
        return;
    handoff::writeZivarir(handoff::kCallPrg, kCallPrgSelf);
    closeProjectDatabase();
    hiddenWhile([&] {
        if (poll)
            runPoll(commandLine, windowStyle, QStringLiteral("\\qmv\\"));
        else
            runWait(commandLine, windowStyle, QStringLiteral("\\qmv\\"));
    });
}

void SUBMENU::cmdToriKojisel()
{
    Session& s = m_app.session;
    if (sayIfNotInstalled(kCustomerSelection))
        return;
    handoff::writeZivarir(handoff::kPrgNo, QString());
    QString prgNo;
    hiddenWhile([&] {
        runWait(kCustomerSelection + QStringLiteral(" 1"), 1, QString());
        prgNo = handoff::readZivarir(handoff::kPrgNo);
    });
    if (m_app.ending)
        return;
    m_dador.SubmenuPrgNo = prgNo;
    // The project changes wholly or not at all: a name is taken only with
    // its register row.
    const QString selected = handoff::readSentakuDBMei();
    if (handoff::isUsableSentakuDBMei(selected) && s.dbTorvel) {
        try {
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, selected)) {
                s.SentakuDBMei = selected;
                startup::takeProject(s, *row, startup::ProjectFields::Selection);
                showProject();
            }
        } catch (const DbError& e) {
            shared::sayFailure(formName(), QStringLiteral("選んだ工事に切り替えられませんでした。"), e);
            return;
        }
    }
    if (prgNo == QLatin1String("3"))
        cmdKF();
    else if (prgNo == QLatin1String("10") || prgNo == QLatin1String("11"))
        cmdJRB();
}

void SUBMENU::cmdkeijo()
{
    setMenuEnabled(false);
    startDetached(kShapeCopy, 1, QString());
    QApplication::processEvents();
    setMenuEnabled(true);
}

} // namespace qmv::dador
