/*
 * Puts many small settings on one screen, where most frames pair an input with its own register
 * button, so that settings are checked and stored separately. In the number frames the handler
 * checks the text, writes the stored setting, and changes the value in the app or session object
 * once the write has worked. Form_Load reads stored switches into those objects and fills the
 * boxes; Form_Activate refreshes what depends on printers, installed programs and the current
 * mode. Boxes and frames are found by object name, so names set in the constructor must match
 * those used later.
 */
#include "zoriri/forms/SETOTHER.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CodeTables.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/SwitchSet.h"
#include "shared/forms/PrinterNameBox.h"
#include "shared/forms/tags/TagPrinterChoice.h"
#include "zoriri/engine/MasterTables.h"
#include "zoriri/engine/Switches.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace qmv::zoriri {

namespace {

const QString kName = QStringLiteral("SETOTHER");

// Programs whose presence decides whether a frame can show: Form_Load tests for the first,
// Form_Activate for the other three.
const QString kDeliveryNotes = QStringLiteral("\\QMV\\Dador\\Halvex.exe");
const QString kCombination = QStringLiteral("\\QMV\\Galvine.exe");
const QString kSheetReader = QStringLiteral("\\QMV\\fennix\\Fennix.Exe");
const QString kPlanDrawing = QStringLiteral("\\Pondrel\\BIN\\Kestral.exe");

bool installed(const QString& program)
{
    return ProcessRunner::instance().isInstalled(program);
}

// Finds a switch by its definition name, which can differ from the variable that holds the value:
// EfuGyo, for instance, is kept in m_app.EfuGyou.
const shared::SwitchDef& def(const char* member)
{
    return shared::switchDef(QString::fromLatin1(member));
}

// Section and key names of the stored printer settings. They address what is already saved, so
// with a changed report key reportDriver would fall back to its default.
const QString kDador = QStringLiteral("Dador");
const QString kPrinters = QStringLiteral("プリンタ");
const QString kReportKey = QStringLiteral("集計用ドライバ名");
const QString kTagKey = QStringLiteral("エフ用ドライバ名");

// The registered report printer.
QString reportDriver()
{
    return Settings::GetSetting(kDador, kPrinters, kReportKey, QStringLiteral("EPSON VP-4200"));
}

// Says why the write just made failed: call it before any other write.
QString saveFailedMessage()
{
    return shared::iniWriteFailureText(QStringLiteral("設定を保存できませんでした。")) + QLatin1Char('\r')
           + QStringLiteral("設定は変更されていません。");
}

} // namespace

QString SETOTHER::standardHint()
{
    return QStringLiteral("それぞれの項目を変更して、その項目の中の　登録　ボタンを押して下さい");
}

// Shown when registerNumber stores 0 in place of a typed 1, because five lines per tag and the
// layout-made tags exclude each other.
QString SETOTHER::exclusionMessage()
{
    return QStringLiteral("エフレイアウト作成版は、１枚５行印字に対応していません！！");
}

QString SETOTHER::notNumberMessage()
{
    return QStringLiteral("数字で入力して下さい。");
}

// Creates every frame, including those that show only under some condition; four of these are
// hidden here and brought out later. No setting is read while building, so the boxes start empty
// until Form_Load fills them.
SETOTHER::SETOTHER(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("その他設定"));
    fillScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblTitle"), QStringLiteral("様々な動作環境の 設  定")));

    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pnlFrames"));
    auto* al = new QVBoxLayout(area);
    // The grade frame, the tallest, stands at the left of the first two rows,
    // and each frame puts its box beside its 登録 button, so that every frame
    // that may show fits the screen in the suite's type.
    auto* top = new QHBoxLayout;
    auto* grades = new QGridLayout;
    auto* firstRows = new QVBoxLayout;
    top->addLayout(grades);
    top->addLayout(firstRows, 1);
    al->addLayout(top);
    QGridLayout* rows[4];
    for (int r = 0; r < 4; ++r) {
        rows[r] = new QGridLayout;
        if (r < 2)
            firstRows->addLayout(rows[r]);
        else
            al->addLayout(rows[r]);
    }
    al->addStretch(1);
    root->addWidget(area, 1);

    // Row 1.
    QGroupBox* sd = frame("Frame2", QStringLiteral("ＳＤ"), grades, 0);
    auto* sl = new QGridLayout(sd);
    for (int i = 1; i <= 10; ++i) {
        // Two columns of five pairs: for i = 7, col is 1 and line is 1, so the label goes to grid
        // column 2 and the box to column 3.
        const int col = (i - 1) / 5;
        const int line = (i - 1) % 5;
        sl->addWidget(makeLabel(QStringLiteral("lblSD%1").arg(i), QString::number(i), sd), line, col * 2);
        TextBox* b = makeTextBox(QStringLiteral("txtSD%1").arg(i), sd, 0, ImeMode::Off);
        b->setMaxLength(10);
        sl->addWidget(b, line, col * 2 + 1);
    }
    sl->addWidget(makeButton(QStringLiteral("btnSD"), QStringLiteral("登録"), sd, [this] { registerGrades(); }), 5, 0, 1, 4);

    // Makes a frame for a text setting. The click handler copies the box pointer and `member`,
    // since both locals are gone when the click comes. `member` has to be a string literal,
    // because only its address is kept.
    auto textFrame = [this, &rows](int column, const char* frameName, const QString& caption, const char* boxName,
                                   const QString& unit, const char* button, const char* member) {
        QGroupBox* f = frame(frameName, caption, rows[0], column);
        auto* fl = new QVBoxLayout(f);
        TextBox* b = makeTextBox(QString::fromLatin1(boxName), f, 0, ImeMode::Off);
        auto* line = new QHBoxLayout;
        line->addWidget(b, 1);
        line->addWidget(makeLabel(QString::fromLatin1(boxName) + QStringLiteral("Label"), unit, f));
        fl->addLayout(line);
        fl->addWidget(makeButton(QString::fromLatin1(button), QStringLiteral("登録"), f, [this, b, member] {
            registerText(b, member);
        }));
    };
    textFrame(0, "Frame1", QStringLiteral("在庫転送先"), "Txtdrvname", QStringLiteral("ドライブ名"), "Command1", "ZorezDrvName");
    textFrame(1, "Frame3", QStringLiteral("定尺プラスの長さ"), "TxtPlustei", QStringLiteral("mmプラス"), "Command2", "PlusNagasa");

    QGroupBox* calc = frame("Frame4", QStringLiteral(" 定尺計算"), rows[0], 2);
    auto* cl = new QVBoxLayout(calc);
    m_nagasa = new QCheckBox(QStringLiteral("長さ優先"), calc);
    m_nagasa->setObjectName(QStringLiteral("nagasa"));
    m_loss = new QCheckBox(QStringLiteral("ロス優先"), calc);
    m_loss->setObjectName(QStringLiteral("loss"));
    for (QCheckBox* c : {m_nagasa, m_loss}) {
        cl->addWidget(c);
        // clicked, unlike toggled, is not emitted by setChecked, so flipLength can set both boxes
        // without being called again.
        connect(c, &QCheckBox::clicked, this, [this] { flipLength(); });
    }
    cl->addWidget(makeButton(QStringLiteral("Command3"), QStringLiteral("登録"), calc, [this] {
        if (shared::saveSwitch(def("LossYuusen"), QString::number(m_app.LossYuusen)))
            backToHint();
        else
            MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
    }));

    numberFrame(rows[0], 3, "KNinjiFrame", " 納品・受領・ 内訳", "txtKNflg", "cmdKNFlg", "NouhinUchiwakeUmu",
                {"０＝使わない", "１＝使う"});
    numberFrame(rows[0], 4, "TeijyakuTFrame", "定尺ﾃｰﾌﾞﾙ", "txtTTable", "cmdTTable", "TeijyakuTableUmu",
                {"１＝使う", "０＝使わない"});
    numberFrame(rows[0], 5, "ToriTeiFra", " 取付重量 ", "txtToriTei", "cmdToriTei", "TeijyakuToriKakikae",
                {"１＝定尺に合わす", "０＝変えない"})
        ->setToolTip(QStringLiteral("1 にするｔ取付重量が定尺重量を上回る時、定尺重量に取付重量を合わせます。"));
    numberFrame(rows[0], 6, "Tei13Frm", " 定尺13m ", "txtTei13", "cmdTei13", "Teijyaku13Umu", {"０＝使わない", "１＝使う"});
    // Both start hidden: the first appears when its setting is 1 or on Shift+F12, the second while
    // ZoririFlag is 1.
    showFrame("TeijyakuTFrame", false);
    showFrame("Tei13Frm", false);

    // Row 2.
    numberFrame(rows[1], 0, "Frame12", "zevに重量", "Text8", "Command10", "KakouchoZoriri",
                {"0　重量をださない ", "１　各行に出す", "２　頁重量のみ"});
    numberFrame(rows[1], 1, "Frame8", "通り、階の印字", "Text3", "Command6", "ToriKaiInji", {"0 　印字あり  ", "1 　印字しない"});
    TextBox* check = numberFrame(rows[1], 2, "Frame9", "エフ形状別集計", "Text5", "Command12", "TeijyakuCheck",
                                 {"0　定尺を自動計算 ", "１　定尺もチェック"});
    check->parentWidget()->layout()->addWidget(
        makeButton(QStringLiteral("Command7"), QStringLiteral("登録"), check->parentWidget(),
                   [this, check] { registerNumber(check, def("TeijyakuCheck")); }));
    TextBox* shipping = numberFrame(rows[1], 3, "Frame7", "出荷日設定", "Text4", "Command5", "ShukkabiMode",
                                    {"0  在庫あり  ", "2  加工日で管理"});
    {
        QWidget* f = shipping->parentWidget();
        QLabel* c0 = makeLabel(QStringLiteral("lblKakoubi0"), QStringLiteral("0  定尺集計(加工日"), f);
        QLabel* c1 = makeLabel(QStringLiteral("lblKakoubi1"), QStringLiteral("1  取付集計(加工日"), f);
        TextBox* k = makeTextBox(QStringLiteral("kakoubiSFT"), f, 0, ImeMode::Off);
        QPushButton* kb = makeButton(QStringLiteral("KSzoririSB"), QStringLiteral("登録"), f,
                                     [this, k] { registerNumber(k, def("KakoubiSyukeiKubun")); });
        // The cast holds because numberFrame gives each frame it builds a QVBoxLayout; another
        // layout type there would break this line.
        auto* fl = static_cast<QVBoxLayout*>(f->layout());
        fl->addWidget(c0);
        fl->addWidget(c1);
        auto* line = new QHBoxLayout;
        line->addWidget(k, 1);
        line->addWidget(kb);
        fl->addLayout(line);
        // Collected so that showProcessingDate can show or hide the four as one group.
        m_processingDate << c0 << c1 << k << kb;
    }
    {
        QGroupBox* f = frame("Frame5", QStringLiteral(" ルクソン設定"), rows[1], 4);
        auto* fl = new QVBoxLayout(f);
        // The layouts in two columns, the layout box under the second.
        auto* layouts = new QGridLayout;
        int i = 0;
        for (const char* c : {"2   10行線あり", "4   15行線あり", "7   15行職長日付あり   ", "8   15行線あり ﾒﾓあり   ",
                              "9   15行線あり ﾒﾓなし   "}) {
            // Filled downwards, three to a column. The fourth and fifth captions (i = 3 and 4)
            // land in rows 0 and 1 of the second column, which leaves its row 2 free for the box.
            layouts->addWidget(makeLabel(QStringLiteral("lblReader%1").arg(i), QString::fromUtf8(c), f), i % 3, i / 3);
            ++i;
        }
        layouts->addWidget(makeTextBox(QStringLiteral("Text1"), f, 0, ImeMode::Off), 2, 1);
        fl->addLayout(layouts);
        fl->addWidget(makeLabel(QStringLiteral("lblReaderGamen"), QStringLiteral("0  修正画面なし  １　修正画面あり"), f));
        auto* line = new QHBoxLayout;
        line->addWidget(makeTextBox(QStringLiteral("Text2"), f, 0, ImeMode::Off), 1);
        line->addWidget(makeButton(QStringLiteral("Command4"), QStringLiteral("登録"), f, [this] { registerReader(); }));
        fl->addLayout(line);
    }

    // Row 3.
    numberFrame(rows[2], 0, "Frame15", "重量明細長さ別", "SyukeiJyuF", "SyukeiJyuB", "ZoririSyukeiMeisai",
                {"0　重量をださない ", "１　重量を出す"});
    TextBox* efuRun = numberFrame(rows[2], 1, "Frame20", "エフレイアウト", "EfuRunT", "EfuRunTB", "EfuHouhou",
                                  {"0　固　定", "1　ﾚｲｱｳﾄ作成版"});
    // Typing here leaves the value the tag-lines check uses at the stored one.
    connect(efuRun, &QLineEdit::textChanged, this, [this] { m_app.EfuHouhou = shared::readSwitch(def("EfuHouhou")); });
    numberFrame(rows[2], 2, "Frame19", "エフの形状", "EfuKeiSST", "EfuKeiSSB", "EfuKeijoSyosai",
                {"0＝線細い", "1＝標　準", "2＝詳細寸法大"});
    numberFrame(rows[2], 3, "Frame13", "エフの印字行数", "Text9", "Command11", "EfuGyo", {"0 　１行１枚  ", "1 　最大１枚５行"});
    {
        QGroupBox* f = frame("Frame21", QStringLiteral("ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ用"), rows[2], 4);
        auto* fl = new QHBoxLayout(f);
        m_dot = new QCheckBox(QStringLiteral("ドット有"), f);
        m_dot->setObjectName(QStringLiteral("DotChk"));
        // A click changes the session value at once; the button below is what stores it.
        connect(m_dot, &QCheckBox::clicked, this, [this] { session().DotUmu = m_dot->isChecked() ? 1 : 0; });
        fl->addWidget(m_dot);
        fl->addWidget(makeButton(QStringLiteral("DotChkB"), QStringLiteral("登録"), f, [this] {
            const int16_t v = m_dot->isChecked() ? 1 : 0;
            if (!shared::saveSwitch(def("DotUmu"), QString::number(v))) {
                MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
                return;
            }
            session().DotUmu = v;
            setMessage(v ? QStringLiteral("ドットプリンター【有り】にしました　登録完了！")
                         : QStringLiteral("ドットプリンター【無し】にしました　登録完了！"));
        }));
    }

    {
        // The report and tag printers, each picked from this machine's list.
        QGroupBox* f = frame("FramePrint", QStringLiteral("プリンタ"), rows[2], 5);
        auto* fl = new QVBoxLayout(f);
        fl->addWidget(makeLabel(QStringLiteral("lblPrintNa1"), QStringLiteral("集計用ドライバ名"), f));
        // A stored printer this machine lacks shows as stored, marked, so
        // that 登録 of the other box does not put another in its place.
        m_reportPrinter = new shared::forms::PrinterNameBox(f, fl, QStringLiteral("txtPrintNa1"), QStringLiteral("lstPrintNa1"),
                                                            QStringLiteral("lblPrintNa1Missing"));
        fl->addWidget(makeLabel(QStringLiteral("lblPrintNa2"), QStringLiteral("エフ用ドライバ名"), f));
        m_tagPrinter = new shared::forms::PrinterNameBox(f, fl, QStringLiteral("txtPrintNa2"), QStringLiteral("lstPrintNa2"),
                                                         QStringLiteral("lblPrintNa2Missing"));
        fl->addWidget(makeButton(QStringLiteral("btnPrint"), QStringLiteral("登録"), f, [this] { registerPrinters(); }));
    }

    // Row 4.
    numberFrame(rows[3], 0, "Frame18", "加工センター", "DadorSTT", "DadorSTB", "DadorCenterUmu",
                {"０＝無し", "1＝有(注文元)", "2＝有（ｾﾝﾀｰ）"});
    numberFrame(rows[3], 1, "Frame17", "自動加工機", "AutoDador", "AutoDadorB", "AutoDadorUmu", {"０＝無し　１＝有り"});
    numberFrame(rows[3], 2, "Frame10", "改ページの補正", "Text6", "Command8", "KaiPageInch", {"ｲﾝﾁずらす", "（6の倍数がよい）"});
    numberFrame(rows[3], 3, "Frame11", "伏図", "Text7", "Command9", "PlanLinkUmu", {"０＝なし", "１＝あり"});
    numberFrame(rows[3], 4, "FrmGassan", "zev合算", "DadorADD", "cmdKAad", "GassanUmu", {"１＝あり", "０＝なし"});
    numberFrame(rows[3], 5, "FrmDHanchi", "土木ﾊﾝﾁ", "D_HanchiT", "cmdDHnc", "HanchiUmu", {"０＝なし", "１＝あり"});
    // Both start hidden: Form_Load shows them when their setting is 1, and Shift+F10 and Shift+F11
    // show them on request.
    showFrame("FrmGassan", false);
    showFrame("FrmDHanchi", false);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    bl->addWidget(makeButton(QStringLiteral("btnExit"), QStringLiteral("終了 （Esc）"), bottom, [this] { exitForm(); }));
    m_message = makeLabel(QStringLiteral("lblMsg"), standardHint(), bottom);
    bl->addWidget(m_message, 1);
    root->addWidget(bottom);
    setKeyPreview(true);
}

// Top alignment keeps a short frame at its own height beside a taller one in the same row.
QGroupBox* SETOTHER::frame(const char* name, const QString& caption, QGridLayout* row, int column)
{
    auto* f = new QGroupBox(caption, this);
    f->setObjectName(QString::fromLatin1(name));
    row->addWidget(f, 0, column, Qt::AlignTop);
    return f;
}

// Builds the usual frame for a number switch: the captions, then the box and its button on one
// line. The box is returned as a child of the frame, so callers can reach the frame through
// parentWidget() and add to it. `member` is looked up at click time, so it must outlive this call,
// as a string literal does.
TextBox* SETOTHER::numberFrame(QGridLayout* row, int column, const char* frameName, const char* caption,
                               const char* boxName, const char* button, const char* member,
                               std::initializer_list<const char*> captions)
{
    QGroupBox* f = frame(frameName, QString::fromUtf8(caption), row, column);
    auto* fl = new QVBoxLayout(f);
    int i = 0;
    for (const char* c : captions)
        fl->addWidget(makeLabel(QString::fromLatin1(frameName) + QStringLiteral("Caption%1").arg(i++), QString::fromUtf8(c), f));
    TextBox* b = makeTextBox(QString::fromLatin1(boxName), f, 0, ImeMode::Off);
    auto* line = new QHBoxLayout;
    line->addWidget(b, 1);
    line->addWidget(makeButton(QString::fromLatin1(button), QStringLiteral("登録"), f,
                               [this, b, member] { registerNumber(b, def(member)); }));
    fl->addLayout(line);
    return b;
}

// Callers use the result without testing it, so the name has to be one given to a text box in the
// constructor.
TextBox* SETOTHER::box(const char* name) const
{
    return control<TextBox>(QString::fromLatin1(name));
}

void SETOTHER::setMessage(const QString& text)
{
    m_message->setText(text);
}

void SETOTHER::backToHint()
{
    // A refusal or the word of an earlier 登録 no longer applies.
    setMessage(standardHint());
}

void SETOTHER::showFrame(const char* name, bool shown)
{
    if (QWidget* f = control(QString::fromLatin1(name)))
        f->setVisible(shown);
}

// The boxes have two sources. The switches in the list below are read from the store into memory
// first, so that loop must run before their boxes are filled. Others, such as ReaderLayout and
// EfuGyou, are shown as memory already holds them.
void SETOTHER::Form_Load()
{
    ZoririApp& a = m_app;
    Session& s = session();
    for (int i = 1; i <= 10; ++i)
        box(QStringLiteral("txtSD%1").arg(i).toLatin1().constData())->setText(shared::Get_SDMei(s, int16_t(i)));
    box("Txtdrvname")->setText(a.ZorezDrvName);
    box("TxtPlustei")->setText(shared::readSwitchText(def("PlusNagasa")));

    // switchValue gives the address of the variable behind a switch, whether it lies in the app or
    // in the session, so one loop can refresh both.
    for (const char* m : {"LossYuusen", "KaiPageInch", "PlanLinkUmu", "ZoririSyukeiMeisai", "AutoDadorUmu",
                          "DadorCenterUmu", "EfuKeijoSyosai", "EfuHouhou", "GassanUmu", "HanchiUmu", "DotUmu",
                          "TeijyakuTableUmu", "TeijyakuToriKakikae", "NouhinUchiwakeUmu"})
        *switchValue(a, def(m)) = shared::readSwitch(def(m));
    // The frame appears only when the setting is already 1. Otherwise its box stays empty until
    // Shift+F10 fills it from memory.
    if (a.GassanUmu == 1) {
        showFrame("FrmGassan", true);
        box("DadorADD")->setText(QStringLiteral("1"));
    }
    if (a.HanchiUmu == 1) {
        showFrame("FrmDHanchi", true);
        box("D_HanchiT")->setText(QStringLiteral("1"));
    }
    m_dot->setChecked(s.DotUmu == 1);
    if (s.TeijyakuTableUmu == 1) {
        showFrame("TeijyakuTFrame", true);
        box("txtTTable")->setText(QStringLiteral("1"));
    }
    box("txtToriTei")->setText(QString::number(a.TeijyakuToriKakikae));
    box("txtKNflg")->setText(QString::number(a.NouhinUchiwakeUmu));
    showFrame("KNinjiFrame", installed(kDeliveryNotes));

    const std::pair<const char*, int16_t> shown[] = {
        {"Text1", a.ReaderLayout},      {"Text2", a.ReaderGamen},       {"Text4", s.ShukkabiMode},
        {"Text3", a.TooriKaiInji},      {"Text5", a.TeijyakuCheck},     {"Text6", a.KaiPageInch},
        {"Text7", a.PlanLinkUmu},       {"Text8", a.KakouchoJyuuryo},   {"Text9", a.EfuGyou},
        {"SyukeiJyuF", a.ZoririSyukeiMeisai}, {"AutoDador", a.AutoDadorUmu}, {"DadorSTT", s.DadorCenterUmu},
        {"EfuKeiSST", a.EfuKeijouSyousai},
    };
    for (const auto& [name, value] : shown)
        box(name)->setText(QString::number(value));
    // Filled last: its change handler reloads the stored value anyway.
    box("EfuRunT")->setText(QString::number(a.EfuHouhou));

    m_loss->setChecked(a.LossYuusen != 0);
    m_nagasa->setChecked(a.LossYuusen == 0);
    // Brings any other non-zero value to 1, so 2 becomes 1: flipLength ticks ロス優先 for exactly 1,
    // and Command3 saves the number as it stands.
    a.LossYuusen = m_loss->isChecked() ? 1 : 0;
}

// Puts the registered names back, so edits that were not registered are dropped. registerPrinters
// calls it on refusal, cancel, failure and success alike.
void SETOTHER::showPrinters()
{
    m_reportPrinter->fill(reportDriver());
    m_tagPrinter->fill(shared::forms::registeredTagDriver());
}

// Registers both printers as one step: check the changed names, ask, write the report printer,
// then the tag printer, and take the first back if the second fails. With nothing changed the
// question still comes, but a yes writes nothing.
void SETOTHER::registerPrinters()
{
    const QString report = m_reportPrinter->box()->text().trimmed();
    const QString tags = m_tagPrinter->box()->text().trimmed();
    m_reportPrinter->close();
    m_tagPrinter->close();
    // Only what the clerk changed is registered, and only as a printer this
    // machine has: a stored name left as it stood stays stored, also one of
    // a printer that is off or gone.
    const QString before = reportDriver();
    // The comparison ignores surrounding blanks, while `before` keeps the text as it was read, for
    // taking the first write back.
    const bool reportChanged = report != before.trimmed();
    const bool tagsChanged = tags != shared::forms::registeredTagDriver().trimmed();
    // Both names are checked before the question and before any write, so a missing tag printer
    // also holds back a valid report printer.
    for (const auto& [name, changed] : {std::pair{report, reportChanged}, std::pair{tags, tagsChanged}})
        if (changed && !Printers::exists(name)) {
            MsgBox(shared::forms::TagPrinterChoice::notInstalledMessage(name), Mb::OKOnly | Mb::Exclamation);
            showPrinters();
            return;
        }
    if (MsgBox(QStringLiteral("プリンタドライバを登録してもよろしいですか？"), Mb::YesNo | Mb::Question | Mb::DefaultButton2,
               QStringLiteral("確認"))
        != Mb::Yes) {
        showPrinters();
        return;
    }
    if (reportChanged && !Settings::SaveSetting(kDador, kPrinters, kReportKey, report)) {
        MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
        showPrinters();
        return;
    }
    if (tagsChanged && !Settings::SaveSetting(kDador, kPrinters, kTagKey, tags)) {
        // Why before the write that takes the first one back, which would
        // answer for itself.
        const QString failure = saveFailedMessage();
        // Both or neither.
        if (reportChanged)
            Settings::SaveSetting(kDador, kPrinters, kReportKey, before);
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
        showPrinters();
        return;
    }
    // Read back from the store, so the session follows the registered name even when only the tag
    // printer was changed.
    session().SyukeiPrinterName = reportDriver();
    showPrinters();
    backToHint();
}

// The program tests here can only hide a frame. They overrule Form_Load: with its setting at 1,
// TeijyakuTFrame still disappears when its program is missing, though Shift+F12 brings it out
// again.
void SETOTHER::Form_Activate()
{
    ZoririApp& a = m_app;
    showPrinters();
    box("Txtdrvname")->setText(a.ZorezDrvName);
    box("TxtPlustei")->setText(shared::readSwitchText(def("PlusNagasa")));
    box("kakoubiSFT")->setText(QString::number(a.TeijyakuToritsuke));
    // Mode 0 hides the processing-date controls and mode 2 shows them; any other value leaves them
    // as they are.
    if (session().ShukkabiMode == 0)
        showProcessingDate(false);
    else if (session().ShukkabiMode == 2)
        showProcessingDate(true);
    if (!installed(kSheetReader))
        showFrame("Frame5", false);
    if (!installed(kCombination))
        showFrame("TeijyakuTFrame", false);
    if (!installed(kPlanDrawing))
        showFrame("Frame11", false);
    a.Teijyaku13Umu = shared::readSwitch(def("Teijyaku13Umu"));
    if (a.ZoririFlag == 1) {
        showFrame("Tei13Frm", true);
        box("txtTei13")->setText(QString::number(a.Teijyaku13Umu));
    } else {
        showFrame("Tei13Frm", false);
    }
}

// The shift state is compared as a whole, so F10 to F12 open their frames with Shift alone and
// Ctrl+Shift+F10 does nothing. The keys count as handled either way. The box is filled from memory
// at this moment, because Form_Load fills it only for a setting of 1.
bool SETOTHER::Form_KeyDown(int vbKey, int shift)
{
    const bool shiftAlone = shift == VbKey::ShiftMask;
    switch (vbKey) {
    case VbKey::Escape: exitForm(); return true;
    case VbKey::F10:
        if (shiftAlone) {
            showFrame("FrmGassan", true);
            box("DadorADD")->setText(QString::number(m_app.GassanUmu));
        }
        return true;
    case VbKey::F11:
        if (shiftAlone) {
            showFrame("FrmDHanchi", true);
            box("D_HanchiT")->setText(QString::number(m_app.HanchiUmu));
        }
        return true;
    case VbKey::F12:
        if (shiftAlone) {
            showFrame("TeijyakuTFrame", true);
            box("txtTTable")->setText(QString::number(session().TeijyakuTableUmu));
        }
        return true;
    default: return false;
    }
}

// Entering Text9 brings the standard hint back, and entering AutoDador selects its text so that
// typing replaces it.
void SETOTHER::controlGotFocus(QWidget* control)
{
    if (control->objectName() == QLatin1String("Text9"))
        setMessage(standardHint());
    else if (control->objectName() == QLatin1String("AutoDador"))
        static_cast<TextBox*>(control)->selectAll();
}

// The message is written last on purpose of order: moving the focus to Text9 makes controlGotFocus
// set the standard hint, which would replace a message written earlier.
void SETOTHER::refuse(TextBox* b, const QString& shown)
{
    b->setText(shown);
    b->setFocus();
    b->selectAll();
    setMessage(notNumberMessage());
}

// Returns true when a value was stored, also when that is the 0 put in place of an excluded 1.
// Text that is no number brings the stored value back into the box. The value that gets stored is
// the one the rule returns, not the typed one.
bool SETOTHER::registerNumber(TextBox* b, const shared::SwitchDef& d)
{
    int16_t* value = switchValue(m_app, d);
    const std::optional<int16_t> typed = shared::switchNumber(b->text());
    if (!typed) {
        refuse(b, QString::number(shared::readSwitch(d)));
        return false;
    }
    const std::optional<int16_t> normal = shared::normaliseSwitch(d.rule, *typed);
    if (!normal) {
        // A number the switch does not know: nothing stored, the box starts
        // again from 0.
        *value = 0;
        b->setText(QStringLiteral("0"));
        b->setFocus();
        return false;
    }
    int16_t stored = *normal;
    const QLatin1String member(d.member);
    bool excluded = false;
    // The two tag settings may not both be 1. With EfuHouhou at 1, a 1 entered for EfuGyo is
    // stored as 0 and flagged, and the same holds the other way round. A typed 0 passes, so either
    // setting can be turned off to free the other.
    if (stored == 1 && ((member == QLatin1String("EfuGyo") && m_app.EfuHouhou != 0)
                        || (member == QLatin1String("EfuHouhou") && m_app.EfuGyou == 1))) {
        stored = 0;
        excluded = true;
    }
    // The store comes first and memory second, so after a failed write the running program keeps
    // its old value.
    if (!shared::saveSwitch(d, QString::number(stored))) {
        MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    *value = stored;
    // The box still shows the typed 1 and is set to the 0 that was stored. For EfuRunT this fires
    // the change handler, which reads that 0 back.
    if (excluded) {
        b->setText(QStringLiteral("0"));
        setMessage(exclusionMessage());
    } else if (member == QLatin1String("EfuGyo")) {
        setMessage(QStringLiteral("エフの印字行数　登録完了！"));
    } else if (member == QLatin1String("EfuHouhou")) {
        setMessage(QStringLiteral("エフレイアウト　登録完了！"));
    } else {
        backToHint();
        // The new mode takes effect on the screen at once: 2 shows the processing-date controls,
        // any other stored value hides them.
        if (member == QLatin1String("ShukkabiMode"))
            showProcessingDate(stored == 2);
    }
    return true;
}

// Both boxes must hold numbers before either is written, so a bad second box leaves the first
// setting untouched too. The app's values change only after both writes have worked.
void SETOTHER::registerReader()
{
    TextBox* layout = box("Text1");
    TextBox* gamen = box("Text2");
    const shared::SwitchDef& layoutDef = def("ReaderLayout");
    const shared::SwitchDef& gamenDef = def("ReaderGamen");
    const std::optional<int16_t> l = shared::switchNumber(layout->text());
    if (!l) {
        refuse(layout, QString::number(shared::readSwitch(layoutDef)));
        return;
    }
    const std::optional<int16_t> g = shared::switchNumber(gamen->text());
    if (!g) {
        refuse(gamen, QString::number(shared::readSwitch(gamenDef)));
        return;
    }
    const int16_t storedLayout = *shared::normaliseSwitch(layoutDef.rule, *l);
    const int16_t storedGamen = *shared::normaliseSwitch(gamenDef.rule, *g);
    if (!shared::saveSwitch(layoutDef, QString::number(storedLayout))
        || !shared::saveSwitch(gamenDef, QString::number(storedGamen))) {
        MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    m_app.ReaderLayout = storedLayout;
    m_app.ReaderGamen = storedGamen;
    backToHint();
    // The test is on the typed number, not the stored one: 14 is replaced by 7 in the box, while
    // 13 stays as typed.
    if (*l > 13)
        layout->setText(QStringLiteral("7"));
}

// Stores the trimmed text if the switch's rule accepts it. On refusal a drive name goes back to
// the one held in m_app, any other setting to its stored text.
void SETOTHER::registerText(TextBox* b, const char* member)
{
    const shared::SwitchDef& d = def(member);
    const QString text = b->text().trimmed();
    if (!shared::acceptsSwitchText(d.rule, text)) {
        refuse(b, d.rule == shared::SwitchRule::DriveName ? m_app.ZorezDrvName : shared::readSwitchText(d));
        return;
    }
    if (shared::saveSwitch(d, text))
        backToHint();
    else
        MsgBox(saveFailedMessage(), Mb::OKOnly | Mb::Exclamation);
}

// The database comes first: if the save throws, the session keeps its old names and the boxes keep
// what was typed.
void SETOTHER::registerGrades()
{
    std::array<QString, 10> names;
    for (int i = 1; i <= 10; ++i)
        names[size_t(i - 1)] = box(QStringLiteral("txtSD%1").arg(i).toLatin1().constData())->text().trimmed();
    try {
        masters::saveGradeNames(*session().dbTorvel, names);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("ＳＤ名を登録できませんでした。"), e);
        return;
    }
    // Boxes and session count from 1 and the array from 0, so box 10 goes to names[9] and from
    // there to SDMei[10].
    for (int i = 1; i <= 10; ++i)
        session().SDMei[size_t(i)] = names[size_t(i - 1)];
    backToHint();
}

void SETOTHER::showProcessingDate(bool shown)
{
    for (QWidget* w : m_processingDate)
        w->setVisible(shown);
}

// The click has already toggled its box when this runs, so both ticks are set again from
// LossYuusen. With LossYuusen at 0, a click on either box makes it 1, which ticks ロス優先 and clears
// 長さ優先.
void SETOTHER::flipLength()
{
    // The pair always holds exactly one choice; a click on either flips it.
    m_app.LossYuusen = m_app.LossYuusen == 0 ? 1 : 0;
    m_loss->setChecked(m_app.LossYuusen == 1);
    m_nagasa->setChecked(m_app.LossYuusen == 0);
}

// Does nothing once m_app.ending is set, so a further Esc or click does not start the ending
// again. The form is hidden, not unloaded, before endProgram runs.
void SETOTHER::exitForm()
{
    if (m_app.ending)
        return;
    navigator().hide(kName);
    m_app.endProgram();
}

} // namespace qmv::zoriri
