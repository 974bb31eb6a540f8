#include "zoriri/forms/JR.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/ListRows.h"
#include "shared/TeijyakuLimits.h"
#include "shared/entry/EntryLoad.h"
#include "shared/forms/entry/DadorGridLayout.h"
#include "shared/forms/entry/EntryGridLine.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/forms/entry/MasterLists.h"
#include "shared/list/ListRepository.h"
#include "zoriri/engine/entry/WeightEntry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace qmv::zoriri {

using namespace shared::list;
using namespace shared::entry;
using namespace entry;
using namespace shared::entry_panels;

namespace {
const QString kName = QStringLiteral("JR");
const QString kCaption = QStringLiteral("鉄筋・重量計算");
constexpr int kTwipsPerPixel = 15;
constexpr int kFormWidth = 15360;
constexpr int kFormHeight = 11520;
constexpr int kGridTop = 600;
constexpr int kGridHeight = 8400;
constexpr int kBottomTop = kGridTop + kGridHeight + 60;
// The master lists lie in a strip of their own at the right of the list.
constexpr int kListWidth = 4000;
constexpr int kListHeight = 5000;
constexpr int kMargin = 60;
// The keys of Form_KeyDown (formKeys).
constexpr int kFormKeys[] = {VbKey::Escape, VbKey::Delete, VbKey::Insert, VbKey::F4, VbKey::F12};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    return label(parent, name, text);
}

TextBox* makeBox(QWidget* parent, const char* name, int widthPixels)
{
    return shared::entry_panels::box(parent, name, widthPixels);
}

// A hidden panel stands over the list while it is shown.
QFrame* makePanel(QWidget* parent, const char* name, bool hidden = true)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromUtf8(name));
    f->setFrameShape(QFrame::Panel);
    f->setAutoFillBackground(true);
    if (hidden) {
        f->setProperty("qmvOverlay", true);
        f->hide();
    }
    return f;
}
} // namespace

JR::JR(Navigator& nav, ZoririApp& app) : Form(nav, kName), m_app(app), m_scale(screenScale(this).uniform())
{
    setObjectName(kName);
    setWindowTitle(kCaption);
    buildControls();
    configureBoxes();
    wireGrid();
    wireRowOps();
}

JR::~JR()
{
    // The boxes' handlers use the form; they stop before it goes.
    delete m_boxEvents;
    delete m_underRow;
}

int JR::px(int twips) const
{
    return int(twips * m_scale / kTwipsPerPixel);
}

int JR::twips(int px) const
{
    return qRound(px * kTwipsPerPixel / m_scale);
}

void JR::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    layOutScreen();
}

void JR::layOutScreen()
{
    // The form fills the screen: the project line and the bottom bar span its
    // width, the list takes the height between them beside its master lists.
    // Only the children move: nothing here changes the form's size.
    const auto across = [this](int t) { return qRound(double(t) * width() / kFormWidth); };
    control<QWidget>(QStringLiteral("SSPanel1"))->setGeometry(0, 0, width(), px(kGridTop));
    const int bottomHeight = px(kFormHeight - kBottomTop);
    const int bottomTop = std::max(px(kGridTop) + px(kGridHeight) / 2, height() - bottomHeight);
    const int listLeft = width() - px(kListWidth) - px(kMargin);
    // Under the list a band as high as the member panel, which stands under
    // the current row, the last one on screen too.
    const int band = control<QWidget>(QStringLiteral("pnlBKMF"))->height() + px(kMargin);
    m_grid->setGeometry(0, px(kGridTop), listLeft - px(kMargin),
                        std::max(px(kGridHeight) / 2, bottomTop - band - px(kGridTop)));
    for (const char* name : {"dbgBui", "dbgMeisyo", "dbgFugo"})
        control<QWidget>(QString::fromUtf8(name))
            ->setGeometry(listLeft, px(kGridTop), px(kListWidth), std::min(px(kListHeight), m_grid->height()));
    auto* bottom = control<QWidget>(QStringLiteral("SSPanel2"));
    bottom->setGeometry(0, bottomTop, width(), height() - bottomTop);
    if (m_underRow)
        m_underRow->follow();
    control<QWidget>(QStringLiteral("cmd_Esc"))->setGeometry(across(13500), px(600), across(1500), px(450));
    control<QWidget>(QStringLiteral("lblMsg1"))->setGeometry(px(kMargin), px(60), across(13000), px(300));
    control<QWidget>(QStringLiteral("lblMsg2"))->setGeometry(px(kMargin), px(400), across(13000), px(300));
}

QLabel* JR::lbl(const char* name) const
{
    return control<QLabel>(QString::fromUtf8(name));
}

TextBox* JR::box(const char* name) const
{
    return control<TextBox>(QString::fromUtf8(name));
}

void JR::setMessages(const QString& msg1, const QString& msg2)
{
    lbl("lblMsg1")->setText(msg1);
    lbl("lblMsg2")->setText(msg2);
}

void JR::buildControls()
{
    FillScreen(this);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(screenPoints(11, this));
    setFont(f);

    auto* project = makePanel(this, "SSPanel1", false);
    makeLabel(project, "Label1", QStringLiteral("現在選択中の工事名"))->move(px(120), px(150));
    makeLabel(project, "lblKojNo")->move(px(2400), px(150));
    auto* kojNa = makeLabel(project, "lblKojNa");
    kojNa->setFixedWidth(px(8000));
    kojNa->move(px(3000), px(150));

    m_dc = new DataControl(this);
    m_dc->setObjectName(QStringLiteral("datDador"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgJR"));
    // The shown columns share the list's width in their proportions.
    m_grid->setColumnsFill(true);

    // The master lists beside the grid, shown by the boxes.
    struct Master {
        const char* grid;
        const char* control;
        const char* nameField;
    };
    for (const Master& m : {Master{"dbgBui", "datBui", "部位名"}, Master{"dbgMeisyo", "datMeisyo", "名称名"},
                            Master{"dbgFugo", "datFugo", "符号名"}}) {
        auto* dc = new DataControl(this);
        dc->setObjectName(QString::fromUtf8(m.control));
        auto* g = new DataGrid(this);
        g->setObjectName(QString::fromUtf8(m.grid));
        g->setAllowUpdate(false);
        g->setAllowAddNew(false);
        g->setProperty("nameField", QString::fromUtf8(m.nameField));
        g->hide();
    }

    // Member, floor, name and mark.
    auto* bkmf = makePanel(this, "pnlBKMF");
    struct B {
        const char* box;
        int width;
        const char* caption;
        const char* captionName;
    };
    for (const B& b : {B{"txtBui", 540, "部位", "Label11"}, B{"txtKai", 540, "階", "Label10"},
                       B{"txtMeisyoNo", 540, "名称", "Label9"}, B{"txtFugoNo", 540, "符号", "Label8"}}) {
        makeBox(bkmf, b.box, px(b.width));
        makeLabel(bkmf, b.captionName, QString::fromUtf8(b.caption));
    }
    makeLabel(bkmf, "lblBui")->setFixedWidth(px(1500));
    makeLabel(bkmf, "lblKai")->setFixedWidth(px(1230));
    makeBox(bkmf, "txtMeisyo", px(1500));
    makeBox(bkmf, "txtFugo", px(1250));
    bkmf->resize(px(8000), px(700));

    auto* tori = makePanel(this, "pnlTori");
    int x = 60;
    for (const char* name : {"txtTori1", "txtTori2", "txtTori3"}) {
        makeBox(tori, name, px(700))->move(px(x), px(60));
        x += 900;
    }
    makeLabel(tori, "lblTori1", QStringLiteral("～"))->move(px(780), px(60));
    makeLabel(tori, "lblTori2", QStringLiteral("通"))->move(px(x), px(60));
    tori->resize(px(x + 300), px(480));

    // The bottom bar: exit, the copy panels and the two message lines.
    auto* bottom = makePanel(this, "SSPanel2", false);
    auto* esc = new QPushButton(QStringLiteral("終了(Esc)"), bottom);
    esc->setObjectName(QStringLiteral("cmd_Esc"));
    esc->setFocusPolicy(Qt::NoFocus);
    connect(esc, &QPushButton::clicked, this, [this] { JR_End(); });
    makeLabel(bottom, "lblMsg1");
    makeLabel(bottom, "lblMsg2");

    // The copy range and the floors it goes to, each on one line, every
    // caption as wide as its text beside its box.
    auto* copy = makePanel(bottom, "pnlCopy");
    const int gap = px(60);
    const QList<QWidget*> range =
        rangeLine(copy, {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"}, "lblCopy", px(600));
    const int boxHeight = range.at(1)->height();
    const int copyRight = lineUp(range, gap, gap / 2, boxHeight, gap);
    copy->setGeometry(px(60), px(750), copyRight + gap, boxHeight + gap);

    auto* kaiCopy = makePanel(bottom, "pnlKaicopy");
    TextBox* startKai = sizedBox(kaiCopy, "txtStartKai", px(600));
    const int kaiRight = lineUp({caption(kaiCopy, "lblKaiCopy0", QStringLiteral("開始")), startKai,
                                 caption(kaiCopy, "lblKaiCopy1", QStringLiteral("階  ～  終了")),
                                 sizedBox(kaiCopy, "txtEndKai", px(600)),
                                 caption(kaiCopy, "lblKaiCopy2", QStringLiteral("階へ複写"))},
                                gap, gap / 2, startKai->height(), gap);
    kaiCopy->setGeometry(copy->geometry().right() + px(300), px(750), kaiRight + gap, startKai->height() + gap);

    auto* busy = makePanel(this, "SSPanel3");
    makeLabel(busy, "lblSSPanel3", QStringLiteral("お待ち下さい"))->move(px(120), px(60));
    auto* bar = new QProgressBar(busy);
    bar->setObjectName(QStringLiteral("AddProgBar1"));
    bar->setGeometry(px(120), px(400), px(5760), px(300));
    bar->hide();
    busy->setGeometry(px(4000), px(4000), px(6000), px(800));

    m_underRow = new UnderRow(this, m_grid);
}

void JR::Form_Load()
{
    Session& s = m_app.session;
    const WeightEntryOpen opened = openWeightEntry(s, SystemInfo::now().date());
    if (!opened.ok) {
        goBack(opened.message);
        return;
    }
    // What an opening of a stopped program began and left without its
    // figures goes before the list is read.
    shared::openBegunLines(s, m_begun, opened.opening);
    try {
        m_names = MasterNameCache::load(*s.dbTorvel, s.ShukkabiMode);
        m_repo = std::make_unique<ListRepository>(*opened.genba);
        m_dc->setDatabase(opened.genba);
        m_dc->setRecordSource(kListTable, {QStringLiteral("頁"), QStringLiteral("行")});
        m_grid->setDataSource(m_dc);
        // Member names: 部位名２テーブル in processing-date mode. A click
        // on a row of a list picks its number as Enter in the list's box.
        const QString memberTable = s.ShukkabiMode == 2 ? QStringLiteral("部位名２テーブル") : QStringLiteral("部位名テーブル");
        struct Master {
            const char* grid;
            const char* control;
            QString table;
            const char* box;
            bool (JR::*enter)(int);
        };
        const Master masters[] = {
            {"dbgBui", "datBui", memberTable, "txtBui", &JR::memberKey},
            {"dbgMeisyo", "datMeisyo", QStringLiteral("名称名テーブル"), "txtMeisyoNo", &JR::nameNoKey},
            {"dbgFugo", "datFugo", QStringLiteral("符号名テーブル"), "txtFugoNo", &JR::markNoKey}};
        for (const Master& m : masters) {
            auto* g = control<DataGrid>(QString::fromUtf8(m.grid));
            shared::bindMasterList(*g, *control<DataControl>(QString::fromUtf8(m.control)), s.dbTorvel, m.table,
                           g->property("nameField").toString());
            shared::pickOnClick(*g, [this, box = m.box, enter = m.enter](int64_t number) {
                this->box(box)->setText(QString::number(number));
                (this->*enter)(VbKey::Return);
            });
        }
    } catch (const std::exception& e) {
        shared::logFailure(formName(), e);
        goBack(QStringLiteral("工事データベースを開けませんでした。") + QLatin1Char('\r') + shared::failureText(e));
        return;
    }
    shared::Read_KakouchoIni(s);
    lbl("lblKojNo")->setText(opened.lblKojNo);
    lbl("lblKojNa")->setText(opened.lblKojNa);
    setKeyPreview(true);
    m_loaded = true;
    m_grid->PostMsg(1);
}

void JR::goBack(const QString& message)
{
    // Nothing was written; the screen the opener named comes back, once the
    // opener's own step is over. The form goes now, before it is ever shown:
    // a window shown and taken away again in one turn of the program still
    // has its activation coming from the window system, which then takes the
    // keyboard from the screen that came back and leaves it with no window.
    m_leaving = true;
    MsgBox(message, Mb::OKOnly | Mb::Exclamation);
    Navigator& nav = navigator();
    nav.unload(kName);
    QTimer::singleShot(0, &nav, [nav = &nav] { nav->show(weightEntryReturnForm()); });
}

void JR::Form_Activate()
{
    if (m_leaving || !m_loaded)
        return;
    control<QWidget>(QStringLiteral("SSPanel3"))->hide();
}

void JR::Form_Unload()
{
    m_grid->setDataSource(nullptr);
    m_dc->close();
}

void JR::Set_dbgJRLayout()
{
    shared::applyEntryGridColumns(*m_grid, weightEntryColumns());
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setWrapCellPointer(true);
    m_grid->Columns(JrPageRow).setLocked(true);
}

void JR::Set_dbgJRStyle()
{
    // Read afresh each time: the colour settings may have changed.
    shared::applyDadorColourRules(*m_grid, weightEntryColourRules(shared::entry::readDiameterColours()));
}

bool JR::Is_Teijyaku(double metres) const
{
    return shared::list::Is_Teijyaku(metres, m_app.Teijyaku13Umu == 1);
}

QString JR::Make_BuKaiMeiFuText() const
{
    return shared::list::Make_BuKaiMeiFu(SaveBui, SaveKai, QString(), QString(), SaveMeisyo, SaveFugo).buKaiMeiFu;
}

std::span<const int> JR::formKeys()
{
    return kFormKeys;
}

bool JR::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (!m_loaded || m_leaving || m_busy || m_formKeysOff)
        return false;
    if (std::ranges::find(kFormKeys, vbKey) == std::ranges::end(kFormKeys))
        return false;
    const int col = m_grid->Col();
    const bool rowColumn = col == JrPageRow || col == JrFutosa;
    using namespace VbKey;
    switch (vbKey) {
    case Escape:
        // Esc ends the entry from wherever the keyboard is (also before the
        // layout has placed the cursor); only a cell being typed right of
        // the diameter takes it, to cancel what is typed.
        if (!escapeCancelsEdit()) {
            JR_End();
            return true;
        }
        return false;
    case Delete:
        if (!rowColumn)
            return false;
        if (m_app.session.TegakiFlag == 1) {
            MsgBox(QStringLiteral("手書き読み取りのデータが有る現場です\r行の削除は出来ません。　空白行にして下さい。"), Mb::OKOnly);
        } else if (MsgBox(QStringLiteral("削除してもよろしいですか？"), Mb::YesNo | Mb::Question,
                          QStringLiteral("重量計算入力"))
                   == Mb::Yes) {
            Delete_DadorRow();
        }
        return true;
    case Insert:
        if (rowColumn)
            Record_Insert();
        return true;
    case F4:
        if (m_app.session.TegakiFlag == 1) {
            MsgBox(QStringLiteral("手書き読み取りのデータが有る現場です\r行の複写は出来ません。\r複写したい分だけ読み取らせて下さい。"),
                   Mb::OKOnly);
        } else if (col == JrPageRow || col == JrTori) {
            control<QWidget>(QStringLiteral("pnlCopy"))->show();
            box("txtStartPage")->setFocus();
            copyBoxGotFocus(box("txtStartPage"));
        }
        return true;
    case F12:
        if (col == JrPageRow)
            newLineKey();
        return true;
    default:
        return false;
    }
}

bool JR::escapeCancelsEdit() const
{
    const int col = m_grid->Col();
    return m_grid->EditActive() && col > JrPageRow && col != JrLabel && col != JrFutosa;
}

void JR::closeEvent(QCloseEvent* event)
{
    // The window's close (its title bar's button, Alt+F4) is the entry's
    // end, wherever the keyboard is; while a row operation runs it waits.
    if (event->spontaneous() && m_loaded && !m_leaving && navigator().form(formName()) == this) {
        event->ignore();
        if (!m_busy)
            runReported(formName(), [this] { JR_End(); });
        return;
    }
    Form::closeEvent(event);
}

void JR::newLineKey()
{
    if (!isNewRow() && m_grid->SelBookmarks().Count() > 0)
        m_grid->SelBookmarks().Remove(0);
    if (m_dc->RecordCount() > 0)
        m_grid->MoveLast();
    m_grid->flush();
    m_grid->moveToAddNewRow();
    setCol(JrLabel);
    m_grid->flush();
}

void JR::JR_End()
{
    if (m_leaving)
        return;
    m_leaving = true;
    Session& s = m_app.session;
    // The line in hand first: a new one with neither count nor cut length is
    // given up, and said in the day log as the processing-list entry says
    // it, unless it holds only what reaching it took over from the line
    // above; anything else is stored, with what Enter along it gives, as
    // every store of the new line gives it.
    if (m_loaded && m_grid->EditActive())
        m_grid->commitEdit();
    const bool typed = m_loaded && newLineHoldsTyping();
    const shared::LineInHandAtEnd inHand =
        m_loaded ? shared::settleLineInHand(*m_grid, *m_dc, m_begun, m_rowWriteFailures) : shared::LineInHandAtEnd{};
    if (!inHand.leave) {
        m_leaving = false;
        return;
    }
    m_grid->setDataSource(nullptr);
    m_dc->close();
    if (m_loaded && s.dbGenba) {
        if (inHand.givenUp && typed)
            shared::logDeletedLines(s, {*inHand.givenUp}, shared::kUnfinishedLineLog);
        shared::removeFailingBegunLines(formName(), s, kJrEndWording, m_begun);
    }
    // The site database is let go; the menus open it again when they come back.
    m_repo.reset();
    s.dbGenba.reset();
    Navigator& nav = navigator();
    const QString next = weightEntryReturnForm();
    nav.unload(kName);
    nav.show(next);
}

} // namespace qmv::zoriri
