#include "shared/forms/entry/DADOR.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/NoProjectDatabase.h"
#include "shared/TeijyakuLimits.h"
#include "shared/entry/EntryLoad.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/forms/entry/MasterLists.h"
#include "shared/list/ListRepository.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace qmv::shared {

using namespace shared::list;
using namespace entry_panels;

namespace {
const QString kName = QStringLiteral("DADOR");
const QString kCaption = QStringLiteral("建築・zev入力");
constexpr int kTwipsPerPixel = 15;
// The screen the form was laid out for, in twips. The form fills the screen
// it opens on: what stands across its width keeps its share of the width,
// the list takes the height the lines and buttons at the foot leave.
constexpr int kFormWidth = 15360;
constexpr int kFormHeight = 11520;
constexpr int kGridTop = 960;
constexpr int kGridHeight = 7800;
constexpr int kButtonsTop = 9600;
// The lookup lists (members, names, marks, foremen) lie in a strip of
// their own at the right of the list, clear of its columns.
constexpr int kLookupWidth = 3000;
// The widest row of buttons the layouts set reaches this far.
constexpr int kButtonRowWidth = 15800;
constexpr int kLookupHeight = 4000;
constexpr int kMargin = 60;
// What the foot holds below the band of panels: the message lines and two
// rows of buttons with a margin under them.
constexpr int kFootBelowBand = 1820;

} // namespace

DADOR::DADOR(Navigator& nav, const entry::EntryContext& context) : Form(nav, kName), m_ctx(context), m_scale(screenScale(this).uniform())
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    buildControls();
    configureLineBoxes();
    wireGrid();
    wireRowOps();
}

DADOR::~DADOR()
{
    // The boxes' handlers use the form; they stop before it goes.
    delete m_rowOpsEvents;
    delete m_underRow;
}

int DADOR::px(int t) const
{
    return int(t * m_scale / kTwipsPerPixel);
}

int DADOR::acrossPx(int t) const
{
    return qRound(double(t) * width() / kFormWidth);
}

int DADOR::lookupLeft() const
{
    return width() - px(kLookupWidth) - px(kMargin);
}

void DADOR::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    layOutScreen();
}

void DADOR::layOutScreen()
{
    // Only the children move here: nothing of it changes the form's size.
    for (const Across& a : m_across) {
        a.widget->move(acrossPx(a.left), px(a.top));
        if (a.width > 0)
            a.widget->setFixedWidth(acrossPx(a.width));
    }
    // Under the list a band as high as the highest of the panels that stand
    // there (a line panel under the last row, the range panel, the frame of
    // F9), then the two message lines and the two rows of buttons.
    const int gridTop = px(kGridTop);
    const int foot = std::max(px(kFormHeight - kGridTop - kGridHeight), m_panelBand + px(kFootBelowBand));
    const int gridBottom = std::max(gridTop + px(kGridHeight) / 2, height() - foot);
    m_grid->setGeometry(0, gridTop, lookupLeft() - px(kMargin), gridBottom - gridTop);
    for (const char* name : {"dbgBui", "dbgMeisyo", "dbgFugo", "dbgsyoku"})
        if (auto* g = control<QWidget>(QString::fromUtf8(name)))
            g->setGeometry(lookupLeft(), gridTop, px(kLookupWidth), std::min(px(kLookupHeight), gridBottom - gridTop));
    m_bandTop = gridBottom;
    const int linesTop = gridBottom + m_panelBand;
    const int lineWidth = width() - 2 * px(kMargin);
    auto* msg1 = control<QLabel>(QStringLiteral("lblMsg1"));
    msg1->setFixedWidth(lineWidth);
    msg1->move(px(kMargin), linesTop + px(kMargin));
    auto* msg2 = control<QLabel>(QStringLiteral("lblMsg2"));
    msg2->setFixedWidth(lineWidth);
    msg2->move(px(kMargin), linesTop + px(360));
    m_buttonsTop = linesTop + px(kButtonsTop - kGridTop - kGridHeight);
    for (int i = 0; i < 12; ++i)
        placeButton(i);
    placeFootPanels();
    if (m_underRow)
        m_underRow->follow();
}

void DADOR::placeButton(int index)
{
    const ButtonPlace& at = m_buttonPlaces[static_cast<size_t>(index)];
    if (at.width <= 0)
        return;
    // The rows of buttons keep their proportions across the whole width.
    const auto across = [this](int t) { return qRound(double(t) * width() / kButtonRowWidth); };
    const int top = m_buttonsTop + px(at.top);
    const int left = across(at.left);
    cmdBtn(index)->setGeometry(left, top, across(at.left + at.width) - left, px(400));
}

QPoint DADOR::shapeWindowPlace(const QSize& frame) const
{
    const QRect area = availableArea(this);
    const int row = std::max(m_grid->Row(), 0);
    const int top = m_grid->mapToGlobal(QPoint(0, m_grid->pixelsFromTwips(m_grid->RowTop(row)))).y();
    const int bottom = top + m_grid->pixelsFromTwips(m_grid->RowHeight());
    const int cutRight = m_grid->columnLeft(PosKirisun) < 0
                             ? 0
                             : m_grid->pixelsFromTwips(m_grid->columnLeft(PosKirisun) + m_grid->columnWidth(PosKirisun));
    const int x = std::clamp(m_grid->mapToGlobal(QPoint(cutRight, 0)).x(), area.left(),
                             std::max(area.left(), area.right() + 1 - frame.width()));
    const auto onScreen = [&](int y) {
        return std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    };
    // Of below and above, the place that leaves more of the line in sight.
    const int below = onScreen(bottom);
    const int above = onScreen(top - frame.height());
    const auto covered = [&](int y) { return std::max(0, std::min(bottom, y + frame.height()) - std::max(top, y)); };
    return QPoint(x, covered(below) <= covered(above) ? below : above);
}

void DADOR::buildControls()
{
    FillScreen(this);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(screenPoints(11, this));
    setFont(f);

    // Project line and the mode labels, spread across the width.
    const auto across = [this](QWidget* w, int left, int top, int width = 0) {
        m_across.push_back({w, left, top, width});
        w->move(px(left), px(top));
    };
    across(label(this, "Label1", QStringLiteral("現在選択中の工事名")), 120, 60);
    across(label(this, "lblKojNo"), 2400, 60);
    // The page/row pop-up of edit mode stands right of the name, clear of the
    // mode labels.
    across(label(this, "lblKojNa"), 3000, 60, 5100);
    const char* modeLabels[] = {"Label2", "Label14", "Label15", "Label16"};
    const int modeLeft[] = {8600, 9400, 11000, 12000};
    for (int i = 0; i < 4; ++i) {
        auto* l = label(this, modeLabels[i]);
        across(l, modeLeft[i], 60);
        l->hide();
    }
    control<QLabel>(QStringLiteral("Label2"))->setText(QStringLiteral("出荷日"));
    control<QLabel>(QStringLiteral("Label15"))->setText(QStringLiteral("現場番号"));
    struct L { const char* name; const char* text; int left; };
    const L dateLabels[] = {
        {"SyokuTL", "登録される 加工日", 8600}, {"DadorYC", "", 10300}, {"DadorYL", "年", 10900},
        {"DadorMC", "", 11200}, {"DadorML", "月", 11600}, {"DadorDC", "", 11900}, {"DadorDL", "日", 12300},
        {"DadorBIT", "職長No", 12700}, {"SyokuTC", "", 13600},
    };
    for (const L& d : dateLabels) {
        auto* l = label(this, d.name, QString::fromUtf8(d.text));
        across(l, d.left, 480);
        l->hide();
    }

    // The grid and its data control.
    m_dc = new DataControl(this);
    m_dc->setObjectName(QStringLiteral("datDador"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgDador"));
    // The shown columns share the list's width in their proportions.
    m_grid->setColumnsFill(true);

    // Lookup grids of the line boxes: the member, name and mark masters over
    // their data controls (bound at load), and the foreman list.
    for (const char* name : {"dbgBui", "dbgMeisyo", "dbgFugo", "dbgsyoku"}) {
        auto* g = new DataGrid(this);
        g->setObjectName(QString::fromUtf8(name));
        g->hide();
    }
    for (const char* name : {"datBui", "datMeisyo", "datFugo"})
        (new DataControl(this))->setObjectName(QString::fromUtf8(name));

    buildPanels();

    // Message lines and the on-screen buttons (placed by layOutScreen).
    label(this, "lblMsg1");
    label(this, "lblMsg2");
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdBtn(%1)").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { runReported(kName, [this, i] { cmdBtn_Click(i); }); });
        m_cmdBtn[static_cast<size_t>(i)] = b;
    }

    // Pictures of the current line (the shape input draws into picDador).
    for (const char* name : {"picDador", "WpicMeiS", "PicMeiS"}) {
        auto* l = label(this, name);
        l->hide();
    }

    m_flagTimer = new QTimer(this);
    m_flagTimer->setSingleShot(true);
    m_flagTimer->setInterval(500);
    connect(m_flagTimer, &QTimer::timeout, this, [this] { writeShownFlags(); });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

}

void DADOR::setButton(int index, const QString& caption, int left, int top, int width, const QString& tip, bool show)
{
    QPushButton* b = cmdBtn(index);
    b->setText(caption);
    b->setToolTip(tip);
    m_buttonPlaces[static_cast<size_t>(index)] = {left, top, width};
    placeButton(index);
    if (show)
        b->show();
}

void DADOR::Hide_cmdBtn(int n)
{
    for (int i = 0; i <= n && i < 12; ++i)
        cmdBtn(i)->hide();
}

void DADOR::panelColour(QWidget* w)
{
    // &HFFC0C0 while new lines are entered, &HC0E0FF while registered lines are
    // changed; an inserted line keeps what the panel had.
    QPalette p = w->palette();
    if (AddUpdateSW == kAdd)
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    else if (AddUpdateSW == kUpdate)
        p.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    else
        return;
    w->setPalette(p);
}

void DADOR::open(Session& session, entry::EntryState& state, Navigator& nav, const QString& menu)
{
    if (session.CurKojNa.isEmpty()) {
        nav.unload(menu);
        nav.show(QStringLiteral("KOJSENTK"));
        return;
    }
    state.DadorGridFirstSW = 0;
    nav.hide(menu);
    nav.show(kName);
}

void DADOR::Form_Load()
{
    entry::EntryState& d = m_ctx.state;
    Session& s = m_ctx.session;
    d.PgGyoUpCnt.reset();
    d.KeijoRenzokuSW = 0;
    entry::EntryLoadInput in;
    in.profile = d.profile;
    in.session = &s;
    in.today = SystemInfo::now().date();
    in.ask = [](const QString& prompt, const QString& title, const QString& def) { return InputBox(prompt, title, def); };
    const entry::EntryLoadResult r = entry::runEntryLoad(in);
    if (r.outcome == entry::EntryLoadResult::Outcome::NoDatabase) {
        MsgBox(r.message, Mb::OKOnly);
        try {
            ProcessRunner::instance().startDetached(kCreationTool, 1);
        } catch (const ProcessError& e) {
            shared::sayFailure(formName(), QString(), e);
        }
        m_leaving = true;
        m_ctx.endProgram();
        return;
    }
    if (r.outcome == entry::EntryLoadResult::Outcome::Refused) {
        MsgBox(r.message, Mb::OKOnly | Mb::Exclamation);
        goBackToMenu();
        return;
    }
    d.ShokaiKensu = r.ShokaiKensu;
    DBVer = r.DBVer;
    m_dbDadorTM = r.dbDadorTM;
    if (s.ShukkabiMode == 1) {
        d.ShukkabiDate = r.ShukkabiDate;
        d.ShukkaMemo = r.ShukkaMemo;
    } else if (s.ShukkabiMode == 3) {
        d.ShukkabiDate = r.ShukkabiDate;
        d.SyokuchoID = r.SyokuchoID;
    }
    const char* modeLabels[] = {"Label2", "Label14", "Label15", "Label16"};
    const QString modeTexts[] = {r.Label2, r.Label14, r.Label15, r.Label16};
    for (int i = 0; i < 4; ++i) {
        auto* l = control<QLabel>(QString::fromUtf8(modeLabels[i]));
        l->setText(modeTexts[i]);
        l->setVisible(r.modeLabelsShown);
    }
    for (const char* name : {"SyokuTL", "SyokuTC", "DadorBIT", "DadorYC", "DadorYL", "DadorMC", "DadorML", "DadorDC",
                             "DadorDL"})
        control<QLabel>(QString::fromUtf8(name))->setVisible(r.processingDateLabelsShown);
    // What an opening of a stopped program began and left unfinished goes
    // before the list is read.
    openBegunLines(s, m_begun, r.opening);
    try {
        m_names = MasterNameCache::load(*s.dbTorvel, s.ShukkabiMode);
        // The lists show the masters the boxes look their numbers up in.
        const auto masters = entryMasters(s.ShukkabiMode);
        const std::pair<const char*, const char*> lists[] = {
            {"dbgBui", "datBui"}, {"dbgMeisyo", "datMeisyo"}, {"dbgFugo", "datFugo"}};
        for (size_t i = 0; i < masters.size(); ++i)
            bindMasterList(*control<DataGrid>(QString::fromUtf8(lists[i].first)),
                           *control<DataControl>(QString::fromUtf8(lists[i].second)), s.dbTorvel, masters[i].table,
                           masters[i].nameField);
        m_repo = std::make_unique<ListRepository>(*s.dbGenba, d.profile->oneRegisteredName
                                                                   ? shared::list::RowScope::registeredName(d.TourokuAN)
                                                                   : shared::list::RowScope::all());
        m_lastGyoNo = m_repo->lastGyoNo();
        d.KeijoSyurui = entry::loadShapeClasses(*d.profile, s);
        m_dc->setDatabase(s.dbGenba);
        const shared::list::SqlExpression scope = m_repo->scopeWhere();
        m_dc->setRecordSource({kListTable, scope.sql, scope.params, {QStringLiteral("頁"), QStringLiteral("行")}});
        m_grid->setDataSource(m_dc);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("工事データベースを開けませんでした。"), e);
        goBackToMenu();
        return;
    }
    BuiKeySW = 0;
    CmdActiveSW = 0;
    UpdatingSW = 0;
    AddUpdateSW = kAdd;
    m_grid->setAllowAddNew(true);
    m_grid->setAllowUpdate(false);
    shared::Read_KakouchoIni(s);
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(r.lblKojNo);
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(r.lblKojNa);
    setKeyPreview(true);
    m_loaded = true;
    m_grid->PostMsg(1);
}

void DADOR::goBackToMenu()
{
    // Nothing was written; the menu the form came from comes back, once the
    // opener's own step is over. The form goes now, in its load, before it
    // is ever shown: a window shown and taken away again in one turn of the
    // program still has its activation coming from the window system, which
    // then takes the keyboard from the menu that came back and leaves it
    // with no window.
    m_leaving = true;
    Navigator& nav = navigator();
    // A program whose entry hands back its own way (pellun's name list) goes
    // there: it has no start form of Dador's.
    QTimer::singleShot(0, &nav, [nav = &nav, mode = m_ctx.session.ShukkabiMode, leave = m_ctx.state.leaveEntry] {
        if (leave) {
            leave();
            return;
        }
        nav->show(mode == 1 ? QStringLiteral("TNSOMENU") : QStringLiteral("SUBMENU"));
    });
    nav.unload(kName);
}

void DADOR::Form_Activate()
{
    if (m_leaving || !m_loaded)
        return;
    UpdatingSW = 0;
    const bool add = AddUpdateSW == kAdd;
    m_grid->setAllowAddNew(add);
    m_grid->setAllowUpdate(!add);
    control<QWidget>(QStringLiteral("SSPanel3"))->hide();
    entry::EntryState& d = m_ctx.state;
    if (d.profile->stampsRestartAtActivation) {
        d.DadorBiText = d.DadorBiAtStart;
        d.DadorSyokuNo = d.DadorSyokuNoAtStart;
    }
    const bool dates = m_ctx.session.ShukkabiMode == 2;
    for (const char* name : {"SyokuTL", "SyokuTC", "DadorBIT", "DadorYC", "DadorYL", "DadorMC", "DadorML", "DadorDC",
                             "DadorDL"})
        control<QLabel>(QString::fromUtf8(name))->setVisible(dates);
    if (!dates)
        return;
    const entry::ProcessingDateLabels dl = entry::processingDateLabels(d.DadorBiText, d.DadorSyokuNo);
    control<QLabel>(QStringLiteral("SyokuTC"))->setText(dl.SyokuTC);
    control<QLabel>(QStringLiteral("DadorYC"))->setText(dl.DadorYC);
    control<QLabel>(QStringLiteral("DadorMC"))->setText(dl.DadorMC);
    control<QLabel>(QStringLiteral("DadorDC"))->setText(dl.DadorDC);
}

void DADOR::Form_Unload()
{
    writeShownFlags();
    m_grid->setDataSource(nullptr);
    m_dc->close();
    if (auto* pop = navigator().form(QStringLiteral("PgGyoCntFrm")))
        pop->hide();
}

void DADOR::showLookupPanels(bool show)
{
    for (const char* name : {"pnlBKMF", "dbgBui", "dbgsyoku", "pnlCopy"})
        control<QWidget>(QString::fromUtf8(name))->setVisible(show);
}

void DADOR::cmdBtn_Click(int index)
{
    // Each button sends one key to one key handler, by the entry position
    // and the mode.
    const bool add = AddUpdateSW == kAdd;
    auto form = [this](int key, int shift = 0) { Form_KeyDown(key, shift); };
    auto member = [this](int key) { memberBoxKey(key, 0); };
    using namespace VbKey;
    if (posNo == 0) {
        switch (index) {
        case 0: {
            // Every layout has the material column; its place depends on the
            // program's column set.
            if (m_grid->columnByField(QStringLiteral("予備2")) && AddUpdateSW != kUpdate)
                member(F12);
            else
                form(Delete);
            break;
        }
        case 1: form(F3); break;
        case 2: if (!add) form(F4); break;
        case 3: form(F5); break;
        case 4: form(F6); break;
        case 5: form(F9, shiftOn ? ShiftMask : 0); break;
        case 6: form(Insert); break;
        case 7: form(F12); break;
        case 8:
            if (tagMarks()) {
                form(F7);
                m_grid->setFocus();
            } else {
                form(Escape);
            }
            break;
        case 9: form(F8); m_grid->setFocus(); break;
        case 10: form(Escape); break;
        default: break;
        }
        return;
    }
    if (posNo == 1) {
        switch (index) {
        case 0: member(Multiply); break;
        case 1: member(Divide); break;
        case 2: member(add ? F1 : F6); break;
        case 3: member(add ? F2 : F7); break;
        case 4: member(add ? F8 : F12); break;
        case 5: member(add ? F10 : F1); break;
        case 6: if (add) form(Escape); else member(F2); break;
        case 7: member(F10); break;
        case 8: form(Escape); break;
        default: break;
        }
        return;
    }
    // The other boxes' own keys belong to their handlers; the ways out are here.
    if (index == 8)
        form(Escape);
    else if (index == 0 && posNo >= 6)
        form(F12);
    else if (index == 0 && posNo == 5 && m_grid->Col() > 2 && AddUpdateSW == kUpdate)
        member(F12);
}

void DADOR::Get_LastData()
{
    if (!m_dc->isEOF())
        m_grid->MoveLast();
    flush();
    flush();
    // On the new row the line before it is the list's last line.
    const int32_t n = isNewRow() ? static_cast<int32_t>(lineNumberInHand())
                                 : static_cast<int32_t>(vb::Val(cellTextOf(QStringLiteral("行No"))));
    auto number = [](const OptInt& v) { return v ? QString::number(*v) : QString(); };
    entry::LastDataSources src;
    src.lineByNumber = [this, number](int32_t gyoNo) -> std::optional<entry::PreviousLine> {
        const std::optional<ListLine> l = m_repo->byNumber(gyoNo);
        if (!l)
            return std::nullopt;
        return entry::PreviousLine{QString::number(l->bui.value_or(0)), number(l->kai), l->meisyo, l->fugo, l->tori1,
                                   l->tori2, l->tori3, number(l->honsu), number(l->kasho), number(l->keijoNo)};
    };
    auto found = [](int32_t no) { return no ? std::optional<int32_t>(no) : std::nullopt; };
    src.meisyoNo = [this, found](const QString& t) { return found(m_names.Search_MeisyoNo(t)); };
    src.fugoNo = [this, found](const QString& t) { return found(m_names.Search_FugoNo(t)); };
    const entry::LastDataBoxes b = entry::lastDataBoxes(n, src);
    PrevBui = b.prev.Bui;
    PrevKai = b.prev.Kai;
    PrevMeisyo = b.prev.Meisyo;
    PrevFugo = b.prev.Fugo;
    PrevTori1 = b.prev.Tori1;
    PrevTori2 = b.prev.Tori2;
    PrevTori3 = b.prev.Tori3;
    PrevKeijouNo = b.prev.KeijouNo;
    if (b.txtHonsu)
        control<TextBox>(QStringLiteral("txtHonsu"))->setText(*b.txtHonsu);
    if (b.txtKasho)
        control<TextBox>(QStringLiteral("txtKasho"))->setText(*b.txtKasho);
    const std::pair<const char*, QString> boxes[] = {
        {"txtBui", b.txtBui},       {"txtKai", b.txtKai},     {"txtMeisyoNo", b.txtMeisyoNo},
        {"txtMeisyo", b.txtMeisyo}, {"txtFugoNo", b.txtFugoNo}, {"txtFugo", b.txtFugo},
        {"txtTori1", b.txtTori1},   {"txtTori2", b.txtTori2}, {"txtTori3", b.txtTori3},
    };
    for (const auto& [name, text] : boxes)
        control<TextBox>(QString::fromUtf8(name))->setText(text);
}

} // namespace qmv::shared
