#include "zoriri/forms/KAIJS.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/SwitchSet.h"
#include "shared/tally/Tally.h"
#include "zoriri/CommandGuard.h"
#include "zoriri/engine/HandOff.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri {

using shared::tally::FloorRange;

namespace {

const QString kName = QStringLiteral("KAIJS");

QFont pGothic(double points, bool bold)
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont gothic(double points, bool bold)
{
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The number a floor box stands for: its leading number, 0 without one.
int boxNumber(const QString& text)
{
    const double v = vb::Val(text);
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        return v > 0 ? 32767 : -32768;
    return static_cast<int>(vb::RoundHalfEven(v));
}

} // namespace

KAIJS::KAIJS(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("階別集計"));
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setFont(pGothic(14.25, true));
    resize(twips(15270), twips(8205));
    buildTop();
    buildGrid();
    buildRangePanel();
    buildCommandPanel();
    buildPrintPanel();
    m_wait = makeLabel(QStringLiteral("SSPanel4"), QString(), this);
    m_wait->setFrameShape(QFrame::Panel);
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setGeometry(twips(3600), twips(5280), twips(5205), twips(915));
    m_wait->hide();
}

QString KAIJS::noDataMessage()
{
    return QStringLiteral("集計データがありません");
}

QString KAIJS::inclusionText(const FloorRange& r)
{
    QStringList parts;
    if (r.roof)
        parts << QStringLiteral("Ｒ階");
    if (r.penthouse)
        parts << QStringLiteral("Ｐ階");
    if (r.noFloor)
        parts << QStringLiteral("階なし");
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("、")) + QStringLiteral("を含む。");
}

// ---- the screen ----------------------------------------------------------

void KAIJS::buildTop()
{
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setGeometry(0, 0, twips(15270), twips(1500));
    struct L {
        const char* name;
        const char* text;
        int x, y, w, h;
        bool boxed;
    };
    const L labels[] = {
        {"Label1", "取引先名", 315, 210, 0, 0, false}, {"lblKykCd", "", 1600, 152, 650, 400, true},
        {"lblKykNa", "", 2300, 150, 6195, 405, true},  {"Label2", "工事名", 315, 658, 0, 0, false},
        {"lblKojNo", "", 1600, 600, 650, 400, true},   {"lblKojNa", "", 2300, 600, 6200, 400, true},
        {"lblKai", "【＊＊階～＊＊階】", 1575, 1080, 0, 0, false},
        {"ZaishituTXT", "異形(NXW含まず)", 7950, 1125, 0, 0, false},
        {"ZairyouTXT", "すべて", 11520, 1125, 0, 0, false},
    };
    for (const L& l : labels) {
        QLabel* label = makeLabel(QString::fromLatin1(l.name), QString::fromUtf8(l.text), top);
        label->move(twips(l.x), twips(l.y));
        if (l.boxed) {
            label->setFrameShape(QFrame::Box);
            label->setAutoFillBackground(true);
            label->setStyleSheet(QStringLiteral("background: white;"));
            label->setFixedSize(twips(l.w), twips(l.h));
        }
        if (l.name == std::string_view("lblKykCd") || l.name == std::string_view("lblKojNo"))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_lblKai = top->findChild<QLabel*>(QStringLiteral("lblKai"));
    m_lblKai->setStyleSheet(QStringLiteral("color: #000080;"));
    m_lblKai->setMinimumWidth(twips(5000));
    auto* steel = makeButton(QStringLiteral("ZaishituR"), QStringLiteral("材質変更"), top, [this] { ZaishituR_Click(); });
    steel->setGeometry(twips(6840), twips(1080), twips(1095), twips(375));
    auto* cls = makeButton(QStringLiteral("ZairyouR"), QStringLiteral("材料変更"), top, [this] { ZairyouR_Click(); });
    cls->setGeometry(twips(10320), twips(1080), twips(1095), twips(375));
    for (const char* hidden : {"ZaishituR", "ZaishituTXT", "ZairyouR", "ZairyouTXT"})
        top->findChild<QWidget*>(QString::fromLatin1(hidden))->hide();

    struct D {
        const char* box;
        int bytes, x, w;
        const char* label;
        const char* unit;
        int unitX;
    };
    const D dates[] = {{"txtYear", 4, 8730, 780, "Label18", "年", 9585},
                       {"txtMonth", 2, 9945, 420, "Label17", "月", 10440},
                       {"txtDay", 2, 10755, 420, "Label13", "日", 11250}};
    for (const D& d : dates) {
        TextBox* b = makeTextBox(QString::fromLatin1(d.box), top, d.bytes, ImeMode::Off, true);
        b->setAlignment(Qt::AlignRight);
        b->setFont(gothic(12, true));
        b->setGeometry(twips(d.x), twips(620), twips(d.w), twips(360));
        noPasteMenu(b);
        QLabel* unit = makeLabel(QString::fromLatin1(d.label), QString::fromUtf8(d.unit), top);
        unit->setFont(gothic(12, true));
        unit->move(twips(d.unitX), twips(680));
    }
}

void KAIJS::buildGrid()
{
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgKai"));
    m_grid->setGeometry(0, twips(1500), twips(15240), twips(4695));
    watchControl(m_grid);
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
        const int rows = gridRows();
        int i;
        if (start.isNull())
            i = offset < 0 ? rows + offset : offset - 1;
        else
            i = static_cast<int>(vb::Val(start.toString())) + offset;
        if (i < 0 || i >= rows) {
            nb = QVariant();
            return;
        }
        nb = QStringLiteral(" ") + QString::number(i);
        approx = i;
    };
    m_grid->ClassicRead = [this](const QVariant& bm, int col, QVariant& value) {
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        value = cell(i, col);
    };
    m_grid->ClassicWrite = [this](const QVariant& bm, int col, const QVariant& value) {
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        if (i < 0 || i >= gridRows() || col < 0 || col > 12)
            return false;
        m_cells[size_t(i)][size_t(col)] = value;
        return true;
    };
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) { gridBeforeColUpdate(col, cancel); };
    m_grid->AfterColUpdate = [this](int col) {
        runGuarded(kName, [&] { gridAfterColUpdate(col); });
    };
    m_grid->KeyDown = [this](int& key, int) { gridKeyDown(key); };
}

void KAIJS::buildRangePanel()
{
    QFrame* panel = makePanel(QStringLiteral("pnlInputKai"), this);
    panel->setGeometry(twips(2640), twips(2340), twips(6600), twips(3180));
    panel->setAutoFillBackground(true);
    QLabel* hint = makeLabel(QStringLiteral("lblHanni"), QStringLiteral("階の範囲を入力してください"), panel);
    hint->setStyleSheet(QStringLiteral("color: #800000;"));
    hint->setGeometry(twips(270), twips(225), twips(6200), twips(400));
    auto* all = makeButton(QStringLiteral("ALLKAIB"), QStringLiteral("登録されている全ての階"), panel, [this] {
        box("txtStartKai")->setText(QString::number(m_registered.first));
        box("txtEndKai")->setText(QString::number(m_registered.second));
    });
    all->setGeometry(twips(1800), twips(720), twips(3375), twips(495));
    QLabel* l7 = makeLabel(QStringLiteral("Label7"), QStringLiteral("階指定"), panel);
    l7->setStyleSheet(QStringLiteral("color: #800000;"));
    l7->move(twips(960), twips(1440));
    makeLabel(QStringLiteral("Label3"), QStringLiteral("階　～"), panel)->move(twips(3270), twips(1440));
    makeLabel(QStringLiteral("Label4"), QStringLiteral("階"), panel)->move(twips(5250), twips(1440));
    QLabel* l6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Ｒ階=76、ﾍﾟﾝﾄﾊｳｽ階=77、階なし=78"), panel);
    l6->setFont(pGothic(9.75, false));
    l6->move(twips(2280), twips(1920));
    for (const auto& [name, x] : {std::pair{"txtStartKai", 2235}, std::pair{"txtEndKai", 4260}}) {
        TextBox* b = makeTextBox(QString::fromLatin1(name), panel, 3, ImeMode::Off);
        b->setAlignment(Qt::AlignCenter);
        b->setGeometry(twips(x), twips(1372), twips(915), twips(420));
        noPasteMenu(b);
    }
    const struct {
        const char* name;
        const char* caption;
        const char* floor;
        int x;
    } singles[] = {{"RkaiB", "R階のみ", "76", 120}, {"PHkaiB", "ＰＨ階のみ", "77", 1260}, {"NOkaiB", "階無のみ", "78", 2400}};
    for (const auto& s : singles) {
        const QString floor = QString::fromLatin1(s.floor);
        auto* b = makeButton(QString::fromLatin1(s.name), QString::fromUtf8(s.caption), panel, [this, floor] {
            box("txtStartKai")->setText(floor);
            box("txtEndKai")->setText(floor);
        });
        b->setFont(QFont());
        b->setGeometry(twips(s.x), twips(2280), twips(975), twips(510));
    }
    auto* run = makeButton(QStringLiteral("cmdKaiJS"), QStringLiteral("集計実行（F1）"), panel, [this] { cmdKaiJS_Click(); });
    run->setGeometry(twips(3720), twips(2280), twips(2700), twips(510));
}

void KAIJS::buildCommandPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel2"), this);
    panel->setGeometry(0, twips(7200), twips(15270), twips(1005));
    const struct {
        const char* name;
        const char* caption;
        int x;
        void (KAIJS::*click)();
    } buttons[] = {
        {"cmdMeisaiSakusei", "階別重量明細（F1）", 300, &KAIJS::cmdMeisaiSakusei_Click},
        {"cmdKaiHenkou", "階   変   更 （F3）", 3150, &KAIJS::cmdKaiHenkou_Click},
        {"cmdJShuusei", "重 量 修 正 （F5）", 5985, &KAIJS::cmdJShuusei_Click},
        {"cmdExit", "終      了 （Esc）", 8910, &KAIJS::cmdExit_Click},
    };
    for (const auto& b : buttons) {
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel, [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(2700), twips(510));
        w->setEnabled(b.click == &KAIJS::cmdExit_Click);
    }
    TextBox* rate = makeTextBox(QStringLiteral("Text1"), panel, 0, ImeMode::Off);
    rate->setAlignment(Qt::AlignRight);
    rate->setFont(pGothic(12, false));
    rate->setGeometry(twips(11880), twips(360), twips(615), twips(375));
    connect(rate, &QLineEdit::textChanged, this, [this](const QString& t) { m_rate = vb::Val(t) / 100; });
    QLabel* l5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("％入力"), panel);
    l5->setFont(pGothic(12, false));
    l5->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    l5->setGeometry(twips(12600), twips(480), twips(2175), twips(375));
    auto* go = makeButton(QStringLiteral("Command2"), QStringLiteral("実行"), panel, [this] { cmdKaiJS_Click(); });
    go->setGeometry(twips(13560), twips(360), twips(855), twips(375));
    for (QWidget* w : {static_cast<QWidget*>(rate), static_cast<QWidget*>(l5), static_cast<QWidget*>(go)})
        w->hide();
}

void KAIJS::buildPrintPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel3"), this);
    panel->setGeometry(0, twips(7200), twips(15270), twips(1005));
    const struct {
        const char* name;
        const char* caption;
        int x, w;
        void (KAIJS::*click)();
    } buttons[] = {
        {"cmdCutPrint", "階明細印字（F1）", 300, 2715, &KAIJS::cmdCutPrint_Click},
        {"btnBuiPrint", "各階印字（F3）", 3120, 2775, &KAIJS::btnBuiPrint_Click},
        {"btnAllBuiPrint", "階合計表印字（F5）", 6000, 3015, &KAIJS::btnAllBuiPrint_Click},
        {"btnPrintKaiBuiFuto", "部位･階・径（F7）", 9120, 2655, &KAIJS::btnPrintKaiBuiFuto_Click},
        {"btnClose", "終   了 （Esc）", 11880, 2535, &KAIJS::btnClose_Click},
    };
    for (const auto& b : buttons) {
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel, [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(b.w), twips(510));
    }
    panel->hide();
}

QPushButton* KAIJS::button(const char* name) const
{
    return control<QPushButton>(QString::fromLatin1(name));
}

TextBox* KAIJS::box(const char* name) const
{
    return control<TextBox>(QString::fromLatin1(name));
}

bool KAIJS::shows(const char* panel) const
{
    QWidget* w = control(QString::fromLatin1(panel));
    return w && !w->isHidden();
}

void KAIJS::showPanel(const char* panel, bool shown)
{
    QWidget* w = control(QString::fromLatin1(panel));
    w->setVisible(shown);
    if (shown)
        w->raise();
}

// ---- loading ---------------------------------------------------------------

void KAIJS::Form_Load()
{
    m_rate = 0;
    m_app.Zaisitu_Kubun = 0;
    m_app.Zairyou_Kubun = 0;
    fillScreen();
    setKeyPreview(true);
    m_app.ZoririSyukeiMeisai = shared::readSwitch(QStringLiteral("ZoririSyukeiMeisai"));
    Session& s = session();
    std::optional<std::pair<int, int>> floors;
    try {
        const QString path = handoff::projectDatabasePath(s.SentakuDBMei);
        if (path.isEmpty())
            throw PathError(handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei).toStdString());
        s.dbGenba = DatabaseRegistry::open(path, false);
        floors = shared::tally::registeredFloors(*s.dbGenba);
    } catch (const std::exception& e) {
        sayFailure(e);
        cmdExit_Click();
        return;
    }
    // An empty list and a list without a row on the floors -5 to 78 have
    // nothing to tally: the menu comes back, as the end button shows it.
    if (!floors) {
        MsgBox(noDataMessage(), Mb::OKOnly);
        cmdExit_Click();
        return;
    }
    m_registered = *floors;
    if (s.CurTorihikiCd != 0)
        control<QLabel>(QStringLiteral("lblKykCd"))->setText(QString::number(s.CurTorihikiCd));
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(s.CurTorihikiNa);
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    QLabel* hint = control<QLabel>(QStringLiteral("lblHanni"));
    if (m_registered.first <= shared::tally::kKaiLastOrdinary)
        hint->setText(QStringLiteral("データは%1階～%2階まで登録されています。").arg(m_registered.first).arg(m_registered.second));
    else
        hint->setText(QStringLiteral("データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。"));
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        box(d)->setEnabled(false);
    showPanel("pnlInputKai", true);
    box("txtStartKai")->setFocus();
}

// ---- keys ------------------------------------------------------------------

bool KAIJS::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (m_app.ending)
        return false;
    bool handled = false;
    runGuarded(kName, [&] {
        if (shows("pnlInputKai")) {
            if (vbKey == VbKey::F1) {
                cmdKaiJS_Click();
                handled = true;
            } else if (vbKey == VbKey::Escape) {
                cmdExit_Click();
                handled = true;
            }
            return;
        }
        if (shows("SSPanel2")) {
            // The command keys act whether or not their buttons are enabled.
            switch (vbKey) {
            case VbKey::F1:
                cmdMeisaiSakusei_Click();
                handled = true;
                return;
            case VbKey::F3:
                cmdKaiHenkou_Click();
                handled = true;
                return;
            case VbKey::F5:
                cmdJShuusei_Click();
                handled = true;
                return;
            case VbKey::Escape:
                if (correcting())
                    endCorrection();
                else
                    cmdExit_Click();
                handled = true;
                return;
            default:
                return;
            }
        }
        const struct {
            int key;
            const char* button;
        } prints[] = {{VbKey::F1, "cmdCutPrint"},
                      {VbKey::F3, "btnBuiPrint"},
                      {VbKey::F5, "btnAllBuiPrint"},
                      {VbKey::F7, "btnPrintKaiBuiFuto"},
                      {VbKey::Escape, "btnClose"}};
        for (const auto& p : prints)
            if (p.key == vbKey) {
                handled = true;
                QPushButton* b = button(p.button);
                if (b->isEnabled() || vbKey == VbKey::Escape)
                    b->click();
                return;
            }
    });
    return handled;
}

bool KAIJS::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return false;
    if (isPasteKey(vbKey, shift))
        return true;
    if (b == box("txtStartKai") || b == box("txtEndKai"))
        return floorBoxKey(b, vbKey);
    return dateKey(b, vbKey);
}

void KAIJS::controlKeyPress(QWidget* control, int* ascii)
{
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return;
    if (b == box("txtStartKai") || b == box("txtEndKai")) {
        if (*ascii == 22)
            *ascii = 0;
        return;
    }
    digitsOnly(ascii);
}

void KAIJS::controlGotFocus(QWidget* control)
{
    auto* b = qobject_cast<TextBox*>(control);
    if (!b || b->objectName() == QLatin1String("Text1"))
        return;
    if (b != box("txtStartKai") && b != box("txtEndKai"))
        proposeDate(b);
    b->selectAll();
}

// ---- the floor range ---------------------------------------------------------

bool KAIJS::floorBoxKey(TextBox* b, int vbKey)
{
    TextBox* start = box("txtStartKai");
    TextBox* end = box("txtEndKai");
    if (vbKey == VbKey::Up) {
        if (b == end)
            start->setFocus();
        return true;
    }
    if (vbKey != VbKey::Return)
        return false;
    const int n = boxNumber(b->text());
    if (b == start) {
        if (!b->text().isEmpty() && n >= m_registered.first && n <= m_registered.second) {
            end->setFocus();
        } else if (n <= shared::tally::kKaiLastOrdinary) {
            refuseBox(b);
        } else {
            end->setText(b->text());
            button("cmdKaiJS")->setFocus();
        }
        return true;
    }
    if (!b->text().isEmpty() && n <= m_registered.second && boxNumber(start->text()) <= n)
        button("cmdKaiJS")->setFocus();
    else
        refuseBox(b);
    return true;
}

void KAIJS::refuseBox(TextBox* b)
{
    Beep();
    b->setFocus();
    b->selectAll();
}

std::optional<FloorRange> KAIJS::checkedRange()
{
    TextBox* start = box("txtStartKai");
    TextBox* end = box("txtEndKai");
    const auto inRange = [](const TextBox* b) {
        const int n = boxNumber(b->text());
        return !b->text().trimmed().isEmpty() && n >= shared::tally::kKaiLowest && n <= shared::tally::kKaiHighest;
    };
    if (!inRange(start)) {
        refuseBox(start);
        return std::nullopt;
    }
    FloorRange r;
    r.start = static_cast<int16_t>(boxNumber(start->text()));
    if (r.specialAlone()) {
        // A special floor alone: the end follows the start.
        end->setText(QString::number(r.start));
        r.end = r.start;
        return r;
    }
    if (!inRange(end) || boxNumber(end->text()) < r.start) {
        refuseBox(end);
        return std::nullopt;
    }
    r.end = static_cast<int16_t>(boxNumber(end->text()));
    return r;
}

void KAIJS::cmdKaiJS_Click()
{
    auto range = checkedRange();
    if (!range)
        return;
    Database& db = *session().dbGenba;
    const struct {
        bool FloorRange::*flag;
        int floor;
        const char* question;
    } specials[] = {{&FloorRange::roof, shared::tally::kKaiRoof, "Ｒ階を含めますか？"},
                    {&FloorRange::penthouse, shared::tally::kKaiPenthouse, "Ｐ階を含めますか？"},
                    {&FloorRange::noFloor, shared::tally::kKaiNoFloor, "階なしを含めますか？"}};
    for (const auto& sp : specials)
        if (range->end < shared::tally::kKaiRoof && shared::tally::floorHasRows(db, sp.floor))
            (*range).*sp.flag = MsgBox(QString::fromUtf8(sp.question), Mb::YesNo + Mb::Question,
                                       QStringLiteral("階集計"))
                == Mb::Yes;
    if (!tallyAndShow(*range))
        return;
    const QString inclusion = inclusionText(*range);
    m_lblKai->setText(inclusion.isEmpty()
                          ? QStringLiteral("【%1階～%2階】").arg(range->start).arg(range->end)
                          : inclusion);
    for (const char* w : {"ZaishituR", "ZaishituTXT", "ZairyouR", "ZairyouTXT"})
        control(QString::fromLatin1(w))->show();
    showPanel("pnlInputKai", false);
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdJShuusei"})
        button(b)->setEnabled(true);
}

bool KAIJS::tallyAndShow(const FloorRange& range)
{
    shared::tally::FloorTallyRequest rq;
    rq.range = range;
    rq.filter = shared::tally::filterOf(m_app.Zaisitu_Kubun, m_app.Zairyou_Kubun);
    rq.addOnRate = m_rate;
    if (m_rate != 0) {
        m_wait->setText(QStringLiteral("上乗せ中です  お待ち下さい"));
        m_wait->show();
        m_wait->raise();
        m_wait->repaint();
    }
    std::unique_ptr<shared::tally::FloorTally> next;
    const bool ok = runGuarded(kName, [&] { next = shared::tally::Kai_Jyuuryo_Syukei(*session().dbGenba, rq); });
    m_wait->hide();
    if (!ok)
        return false;
    m_tally = std::move(next);
    m_range = range;
    Set_dbgkai();
    shared::tally::TallyResult grades;
    shared::tally::setGradeNames(session(), grades);
    for (size_t d = 0; d < m_gradeNames.size(); ++d)
        m_gradeNames[d] = grades.Syu_SDMei[d];
    return true;
}

void KAIJS::stepFilter(int16_t& filter, const std::vector<const char*>& names, const char* label)
{
    const int count = static_cast<int>(names.size());
    if (filter >= 0 && filter < count) {
        filter = static_cast<int16_t>((filter + 1) % count);
        control<QLabel>(QString::fromLatin1(label))->setText(QString::fromUtf8(names[size_t(filter)]));
    }
    tallyAndShow(m_range);
}

void KAIJS::ZairyouR_Click()
{
    stepFilter(m_app.Zairyou_Kubun, {"すべて", "生材", "生材加工", "切断", "切断加工"}, "ZairyouTXT");
}

void KAIJS::ZaishituR_Click()
{
    stepFilter(m_app.Zaisitu_Kubun, {"異形(NXW含まず)", "ウルボン", "ＮＸＷ"}, "ZaishituTXT");
}

void KAIJS::cmdKaiHenkou_Click()
{
    for (auto& row : m_cells)
        for (size_t c = 1; c < row.size(); ++c)
            row[c] = QVariant();
    m_grid->ReBind();
    showPanel("pnlInputKai", true);
    box("txtStartKai")->setFocus();
}

void KAIJS::cmdExit_Click()
{
    if (m_app.ending)
        return;
    m_app.Zaisitu_Kubun = 0;
    m_app.Zairyou_Kubun = 0;
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("JSMENU"));
}

} // namespace qmv::zoriri
