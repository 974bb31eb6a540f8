/*
 * Drives the transfer of a project's lines to stock, from planning to commit. A plan is made at
 * opening or once a page and row range is accepted; it fills the weight table, which the user may
 * correct. The transfer then takes the hold on the list, settles destination and date, completes
 * that same plan and commits it with the corrections. A committed plan stays on display but is
 * marked spent, and plan() no longer hands it out. Commands go through run(), so that the
 * program's guard surrounds them, and updateButtons() has to follow a change of plan, header,
 * input or busy state.
 */
#include "shared/forms/transfer/TransferScreen.h"

#include "shared/ProjectLookups.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/StampingHold.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/forms/BER.h"
#include "shared/forms/FormHelpers.h"
#include "shared/forms/transfer/WeightGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <map>

namespace qmv::shared::forms {

using namespace tally;

namespace {
// Dynamic property that makeBox and makeButton set on their controls. eventFilter passes over a
// widget without it, so a control built in another way gets no hint, no key handling and no yard
// typing.
const char* const kControlMark = "transferControl";

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The minimum width is measured in digits of the label's current font, so a font change has to
// come before this call for the width to fit.
void boxed(QLabel* l, int minChars)
{
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    l->setMinimumWidth(minChars * l->fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

// Reads the number a text begins with, as Val does, and gives -1 outside the 16-bit range: "12"
// gives 12, "40000" gives -1, and empty text gives 0. The test stands before CInt so that the
// conversion only meets values it can hold.
int32_t leadingInt(const QString& text)
{
    const double v = vb::Val(text);
    if (v < -32768 || v > 32767)
        return -1;
    return vb::CInt(v);
}
} // namespace

QString TransferScreen::inputNotice()
{
    return QStringLiteral("重量の修正入力作業を中断する場合は、ESCキーを押して下さい");
}

QString TransferScreen::recomputedNotice()
{
    return QStringLiteral("転送する行が他で変更されました。何も書き込んでいません。") + QLatin1Char('\r')
           + QStringLiteral("変更後の行で集計し直しました。表示した重量を確かめてから、もう一度転送して下さい。");
}

QString TransferScreen::waitText()
{
    return QStringLiteral("只今、在庫転送中です。しばらくお待ち下さい。");
}

QString TransferScreen::spentNotice(bool rangeReopens)
{
    return QStringLiteral("表示している重量は転送しました。同じ重量をもう一度転送することはできません。") + QLatin1Char('\r')
           + (rangeReopens ? QStringLiteral("続けて転送する場合は、次の範囲を入力して下さい。")
                           : QStringLiteral("続けて転送する場合は、終了（Esc）してから開き直して下さい。"));
}

QString TransferScreen::nothingNotice()
{
    return QStringLiteral("転送する行がありません。");
}

// The keys are control names plus a few made-up ones for states, such as "done" and "dbgJS.input".
// A name that is not listed, such as that of a range box, gives an empty string.
QString TransferScreen::hint(const QString& control)
{
    static const std::map<QString, QString> hints = {
        {QStringLiteral("txtYear"), QStringLiteral("出荷日（在庫転送日）を入力して下さい　（西暦　年）")},
        {QStringLiteral("txtMonth"), QStringLiteral("出荷日（在庫転送日）を入力して下さい　（月）")},
        {QStringLiteral("txtDay"), QStringLiteral("出荷日（在庫転送日）を入力して下さい　（日）")},
        {QStringLiteral("txtKojNo"),
         QStringLiteral("転送先の工事NOを入力して下さい　（1～500）　[PageUp・PageDown]=一覧")},
        {QStringLiteral("txtKoba"), QStringLiteral("加工場コードを入力して下さい　（1～6）")},
        {QStringLiteral("cmdTnso"), QStringLiteral("[Enter]・[F1]=転送　　[Esc]=終了")},
        {QStringLiteral("cmdSyuusei"), QStringLiteral("[Enter]=重量入力　　[F1]=転送　　[Esc]=終了")},
        {QStringLiteral("cmdModosi"), QStringLiteral("[Enter]=値戻し　　[F1]=転送　　[Esc]=終了")},
        {QStringLiteral("cmdExit"), QStringLiteral("[Enter]・[Esc]=終了")},
        {QStringLiteral("dbgJS"), QStringLiteral("[F1]=転送　　[Esc]=終了")},
        // The weight input: F1 posts only once a change of a header box has
        // brought 転送 back, and Esc ends the input, not the screen.
        {QStringLiteral("dbgJS.input"), QStringLiteral("重量を修正して下さい　　[Enter]=確定　　[Esc]=重量入力の終了")},
        {QStringLiteral("dbgJS.inputReady"),
         QStringLiteral("重量を修正して下さい　　[Enter]=確定　　[F1]=転送　　[Esc]=重量入力の終了")},
        {QStringLiteral("done"), QStringLiteral("転送しました。　[Esc]=終了")},
    };
    const auto it = hints.find(control);
    return it != hints.end() ? it->second : QString();
}

void registerTransferScreen(Navigator& nav, const TransferContext& context, const TransferVariant& variant)
{
    // The lambda keeps its own copies of the context and the variant, so the caller's may go after
    // registration. Each opening builds a new screen from these copies.
    nav.registerForm(variant.name, [context, variant](Navigator& n) -> Form* {
        return new TransferScreen(n, context, variant);
    });
    registerBER(nav);
}

// The base class is initialised first and so reads variant.name before the variant is moved from.
// m_s is bound through m_ctx, not through the emptied parameter, so m_ctx has to be declared ahead
// of m_s, and the context must carry a session.
TransferScreen::TransferScreen(Navigator& nav, TransferContext context, TransferVariant variant)
    : Form(nav, variant.name), m_ctx(std::move(context)), m_variant(std::move(variant)), m_s(*m_ctx.session)
{
    build();
}

TransferScreen::~TransferScreen() = default;

TextBox* TransferScreen::makeBox(const QString& name, QWidget* parent, int bytes, bool digits)
{
    auto* box = new TextBox(name, parent);
    box->setMaxLengthB(bytes);
    box->setDigitsOnly(digits);
    box->setAlignment(Qt::AlignRight);
    box->setProperty(kControlMark, true);
    return box;
}

// The click runs onClick through run(), so a button has the same guard around it as the keys. The
// function is copied into the connection and lives as long as that does.
QPushButton* TransferScreen::makeButton(const QString& name, const QString& caption, QWidget* parent,
                                        std::function<void()> onClick)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setProperty(kControlMark, true);
    connect(b, &QPushButton::clicked, this, [this, onClick] { run(onClick); });
    return b;
}

// Without a guard the command runs bare, its exceptions reach the caller and the result is true.
// With one, the result is whatever the guard returns.
bool TransferScreen::run(const std::function<void()>& command)
{
    if (m_ctx.guard)
        return m_ctx.guard(formName(), command);
    command();
    return true;
}

void TransferScreen::build()
{
    setWindowTitle(m_variant.caption);
    setStyleSheet(QStringLiteral("qmv--shared--forms--TransferScreen { background-color: #C0FFC0; }"));
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    auto* root = new QVBoxLayout(this);

    // The top band: customer, project and the transfer date.
    m_band = new QFrame(this);
    m_band->setObjectName(QStringLiteral("SSPanel1"));
    m_band->setFrameShape(QFrame::Panel);
    m_band->setAutoFillBackground(true);
    QPalette band = m_band->palette();
    band.setColor(QPalette::Window, m_variant.bandColor());
    m_band->setPalette(band);
    auto* bl = new QGridLayout(m_band);
    bl->addWidget(label(QStringLiteral("Label1"), QStringLiteral("取引先名"), m_band), 0, 0);
    auto* kykCd = label(QStringLiteral("lblKykCd"), QString(), m_band);
    boxed(kykCd, 6);
    bl->addWidget(kykCd, 0, 1);
    auto* kykNa = label(QStringLiteral("lblKykNa"), QString(), m_band);
    boxed(kykNa, 30);
    bl->addWidget(kykNa, 0, 2);
    bl->addWidget(label(QStringLiteral("Label2"), QStringLiteral("工事名"), m_band), 1, 0);
    auto* kojNo = label(QStringLiteral("lblKojNo"), QString(), m_band);
    boxed(kojNo, 4);
    bl->addWidget(kojNo, 1, 1);
    auto* kojNa = label(QStringLiteral("lblKojNa"), QString(), m_band);
    boxed(kojNa, 30);
    bl->addWidget(kojNa, 1, 2);
    auto* date = new QHBoxLayout;
    QFont boxFont(QStringLiteral("ＭＳ ゴシック"), 12);
    boxFont.setBold(true);
    m_year = makeBox(QStringLiteral("txtYear"), m_band, 4, true);
    m_month = makeBox(QStringLiteral("txtMonth"), m_band, 2, true);
    m_day = makeBox(QStringLiteral("txtDay"), m_band, 2, true);
    // The units are read as UTF-8 because they are Japanese text, while the label names are plain
    // ASCII. The font is set before the width, since the width is measured from it.
    for (auto [box, unit, name] : {std::tuple{m_year, "年", "Label18"}, std::tuple{m_month, "月", "Label17"},
                                   std::tuple{m_day, "日", "Label13"}}) {
        box->setFont(boxFont);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        date->addWidget(box);
        date->addWidget(label(QString::fromLatin1(name), QString::fromUtf8(unit), m_band));
    }
    bl->addLayout(date, 1, 3);
    bl->setColumnStretch(2, 1);
    root->addWidget(m_band);

    // The range panel of the page forms.
    if (m_variant.rangePanel) {
        m_rangePanel = new QFrame(this);
        m_rangePanel->setObjectName(QStringLiteral("SSPanel4"));
        m_rangePanel->setFrameShape(QFrame::Panel);
        auto* rl = new QVBoxLayout(m_rangePanel);
        m_pageGyo = label(QStringLiteral("lblPageGyo"), QStringLiteral("登録データはありません。"), m_rangePanel);
        rl->addWidget(m_pageGyo);
        auto* line = new QHBoxLayout;
        const char* names[4] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
        const char* after[4][2] = {{"Label6", "頁"}, {"Label7", "行  ～  終了"}, {"Label8", "頁"}, {"Label9", "行"}};
        line->addWidget(label(QStringLiteral("Label5"), QStringLiteral("開始"), m_rangePanel));
        // The index doubles as the RangeEntry::Box value: start page, start row, end page, end
        // row. textChanged also fires on setText, so a kept range put back by Form_Load is
        // reported to m_rangeEntry just as typing is.
        for (int i = 0; i < 4; ++i) {
            m_rangeBoxes[i] = makeBox(QString::fromLatin1(names[i]), m_rangePanel, 4, true);
            m_rangeBoxes[i]->setFixedWidth(m_rangeBoxes[i]->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
            line->addWidget(m_rangeBoxes[i]);
            line->addWidget(label(QString::fromLatin1(after[i][0]), QString::fromUtf8(after[i][1]), m_rangePanel));
            connect(m_rangeBoxes[i], &QLineEdit::textChanged, this,
                    [this, i] { m_rangeEntry.edited(RangeEntry::Box(i)); });
        }
        line->addStretch(1);
        rl->addLayout(line);
        root->addWidget(m_rangePanel);
    }

    // What a restore brought back of the lines transferred since its set was
    // taken, while the list still has such lines to post twice.
    m_restoredNote = label(QStringLiteral("lblRestored"), QString(), this);
    m_restoredNote->setAutoFillBackground(true);
    QPalette yellow = m_restoredNote->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    m_restoredNote->setPalette(yellow);
    QFont bold = m_restoredNote->font();
    bold.setBold(true);
    m_restoredNote->setFont(bold);
    m_restoredNote->setWordWrap(true);
    m_restoredNote->setMargin(4);
    m_restoredNote->hide();
    root->addWidget(m_restoredNote);

    // The weight grid, and under it what the plan stamps without posting.
    DataGrid* grid = WeightGrid::create(this);
    // The grid works on m_table, which this screen fills. showPlan and revert therefore change the
    // table first and call refresh() afterwards.
    m_weights = std::make_unique<WeightGrid>(grid, m_table);
    root->addWidget(grid, 1);
    m_notPostedLine = label(QStringLiteral("lblNotPosted"), QString(), this);
    root->addWidget(m_notPostedLine);
    m_notPostedList = new QListWidget(this);
    m_notPostedList->setObjectName(QStringLiteral("lstNotPosted"));
    // Capped at about five text lines, so that many unposted rows do not squeeze the weight grid
    // above.
    m_notPostedList->setMaximumHeight(m_notPostedList->fontMetrics().height() * 5);
    m_notPostedList->setFocusPolicy(Qt::NoFocus);
    root->addWidget(m_notPostedList);

    // The pick lists over the grid (the lists choose nothing).
    m_datKoj = new DataControl(this);
    m_datKoj->setObjectName(QStringLiteral("datKoj"));
    m_datKoba = new DataControl(this);
    m_datKoba->setObjectName(QStringLiteral("datKoba"));
    // Both pick lists are read-only and take no focus: the keyboard stays in the box, whose PageUp
    // and PageDown scroll the list. They are in no layout, so placePickLists has to position them.
    auto makeList = [this](const QString& name, const QString& numberCaption, const QString& numberField,
                           const QString& nameField) {
        auto* g = new DataGrid(this);
        g->setObjectName(name);
        g->setAllowAddNew(false);
        g->setAllowDelete(false);
        g->setAllowUpdate(false);
        g->clearColumns();
        GridColumn& n = g->addColumn();
        n.setCaption(numberCaption);
        n.setDataField(numberField);
        n.setWidth(900);
        GridColumn& m = g->addColumn();
        m.setCaption(nameField);
        m.setDataField(nameField);
        m.setWidth(4200);
        g->setFocusPolicy(Qt::NoFocus);
        // A pick list opens over the weight grid, as a drop-down list does.
        g->setProperty("qmvOverlay", true);
        g->hide();
        return g;
    };
    m_dbgKoj = makeList(QStringLiteral("dbgKoj"), QStringLiteral("工事No"), QStringLiteral("工事No"), QStringLiteral("工事名"));
    m_dbgKoba = makeList(QStringLiteral("dbgKoba"), QStringLiteral("No"), QStringLiteral("加工場コード"),
                         QStringLiteral("加工場名"));

    // The bottom band: destination, yard, buttons and the message line.
    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("SSPanel2"));
    bottom->setFrameShape(QFrame::Panel);
    auto* bb = new QVBoxLayout(bottom);
    auto* row = new QHBoxLayout;
    row->addWidget(label(QStringLiteral("Label3"), QStringLiteral("転送先工事NO="), bottom));
    m_kojNo = makeBox(QStringLiteral("txtKojNo"), bottom, 3, true);
    m_kojNo->setFixedWidth(m_kojNo->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    row->addWidget(m_kojNo);
    row->addWidget(label(QStringLiteral("Label4"), QStringLiteral("加工場コード="), bottom));
    m_koba = makeBox(QStringLiteral("txtKoba"), bottom, 3, false);
    m_koba->setFixedWidth(m_koba->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    row->addWidget(m_koba);
    row->addStretch(1);
    m_syuusei = makeButton(QStringLiteral("cmdSyuusei"), m_variant.syuuseiCaption, bottom, [this] { startInput(); });
    m_modosi = makeButton(QStringLiteral("cmdModosi"), QStringLiteral("  値戻し    （F3）"), bottom, [this] { revert(); });
    m_tnso = makeButton(QStringLiteral("cmdTnso"), m_variant.tnsoCaption, bottom, [this] { transfer(); });
    m_exit = makeButton(QStringLiteral("cmdExit"), m_variant.exitCaption, bottom, [this] { leave(); });
    for (QPushButton* b : {m_syuusei, m_modosi, m_tnso, m_exit})
        row->addWidget(b);
    bb->addLayout(row);
    if (m_variant.messageLine) {
        m_msgb = label(QStringLiteral("MSGB"), hint(QStringLiteral("txtYear")), bottom);
        m_msgb->setAutoFillBackground(true);
        QPalette p = m_msgb->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xFF));
        p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
        m_msgb->setPalette(p);
        bb->addWidget(m_msgb);
    }
    root->addWidget(bottom);

    // Connected only now because headerChanged runs updateButtons, which uses the weight grid and
    // the four buttons without testing for them. Text set in a header box earlier would go
    // unnoticed.
    for (TextBox* b : {m_year, m_month, m_day, m_kojNo, m_koba})
        connect(b, &QLineEdit::textChanged, this, [this] { headerChanged(); });
    m_weights->changed = [this] { updateButtons(); };
    grid->GotFocus = [this] { showGridHint(); };

    // The focus order: range boxes, date, destination, yard, the grid, then
    // 転送 and 終了 before 重量入力 and 値戻し.
    QList<QWidget*> order;
    // The range boxes exist only with the range panel, so the null entries are left out of the
    // chain.
    for (TextBox* b : m_rangeBoxes)
        if (b)
            order << b;
    order << m_year << m_month << m_day << m_kojNo << m_koba << grid << m_tnso << m_exit << m_syuusei << m_modosi;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- opening

void TransferScreen::Form_Load()
{
    // The order of loading is fixed: the project opens, the beforePlan hook may turn the screen
    // away, the pick lists open, and only then are the figures planned. A false openProject ends
    // the guarded block without a plan, and 転送 then stays disabled.
    FillScreen(this);
    CenterForm(this);
    setKeyPreview(true);
    control<QLabel>(QStringLiteral("lblKykCd"))->setText(m_s.CurTorihikiCd != 0 ? QString::number(m_s.CurTorihikiCd)
                                                                                  : QString());
    control<QLabel>(QStringLiteral("lblKykNa"))->setText(m_s.CurTorihikiNa);
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(m_s.CurKojNo));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(m_s.CurKojNa);
    for (QPushButton* b : {m_syuusei, m_modosi, m_tnso})
        b->setEnabled(false);

    run([this] {
        if (m_ctx.openProject && !m_ctx.openProject())
            return;
        // A refusal only sets the flag here. Form_Activate does the leaving, because leave()
        // unloads the form and this one is still loading.
        if (m_ctx.beforePlan && !m_ctx.beforePlan()) {
            m_leaveAtActivate = true;
            return;
        }
        // m_labelled records whether the session's project is found by its data path. It goes to
        // the table along with the figures, so it has to be settled before showPlan().
        if (m_s.dbTorvel)
            m_labelled = findProjectByDataPath(*m_s.dbTorvel, m_s.SentakuDBMei).has_value();
        openPickLists();
        if (m_variant.rangePanel && m_s.dbGenba)
            m_pageGyo->setText(lastLineText(*m_s.dbGenba));
        if (m_variant.planAtOpening) {
            if (!m_variant.rangePanel) {
                planFigures(std::nullopt);
            } else if (m_variant.keepsRange) {
                // The range of the last opening, when it still resolves.
                const auto kept = m_ctx.keptRanges->find(m_variant.name);
                // The kept range is resolved against the list as it is now, since its lines may
                // have changed meanwhile. One that no longer resolves leaves the boxes empty and
                // no plan is made. A variant with keepsRange needs keptRanges set in the context.
                if (kept != m_ctx.keptRanges->end() && m_s.dbGenba
                    && resolveRowRange(*m_s.dbGenba, kept->second.first, kept->second.second).ok()) {
                    const auto [start, end] = kept->second;
                    for (auto [box, v] : {std::pair{0, start.page}, std::pair{1, start.row}, std::pair{2, end.page},
                                          std::pair{3, end.row}})
                        m_rangeBoxes[box]->setText(QString::number(v));
                    planFigures(kept->second);
                }
            }
        }
        showPlan();
    });
    // Only the decision falls here; the posting waits for Form_Activate. Forms with a range panel
    // are left out because they post from rangeEnter. The flag may be set although no plan was
    // made, in which case transfer() returns at once.
    m_shippingPending =
        !m_leaveAtActivate && m_variant.shippingAtOnce && !m_variant.rangePanel && m_s.ShukkabiMode == 1;
    if (m_rangePanel) {
        m_rangePanel->show();
        m_rangeBoxes[0]->setFocus(Qt::OtherFocusReason);
    } else {
        m_year->setFocus(Qt::OtherFocusReason);
    }
    updateButtons();
}

void TransferScreen::Form_Activate()
{
    if (m_leaveAtActivate) {
        leave();
        return;
    }
    if (!m_shippingPending)
        return;
    // Shipping-date mode posts at once, through the same plan and commit.
    m_shippingPending = false;
    // The flag is already down, so another activation, for instance after a message box closes,
    // does not post a second time.
    run([this] { transfer(); });
}

void TransferScreen::Form_Unload()
{
    // The data controls read through the stock database, so they are closed before the screen
    // drops its handle on it.
    m_datKoj->close();
    m_datKoba->close();
    m_zorez.reset();
}

void TransferScreen::resizeEvent(QResizeEvent* event)
{
    // The pick lists are placed relative to the weight grid, so a new form size means placing them
    // again.
    Form::resizeEvent(event);
    placePickLists();
}

void TransferScreen::placePickLists()
{
    // The layout's weight grid is 12075 × 5610 twips; the project list stands
    // 2925 in and 30 down, 6045 × 5685, the yard list at the same place,
    // 5820 × 1905. Only the lists move: the form keeps its size.
    const DataGrid* grid = m_weights->grid();
    const QRect at(grid->mapTo(this, QPoint(0, 0)), grid->size());
    const auto across = [&](int t) { return qRound(double(t) * at.width() / 12075); };
    const auto down = [&](int t) { return qRound(double(t) * at.height() / 5610); };
    const int left = at.left() + across(2925);
    const int top = at.top() + down(30);
    // They open over the grid and end with it, clear of the lines under it.
    const int room = at.bottom() + 1 - top;
    // Example: a grid of 2415 × 1122 pixels scales twips by 0.2, so the lists start 585 in and 6
    // down. The project list is 1209 wide and would be 1137 high, but only 1116 remain to the
    // grid's lower edge, so it gets 1116; the yard list gets its full 381. The width is likewise
    // cut at the form's right edge.
    m_dbgKoj->setGeometry(left, top, std::min(across(6045), width() - left), std::min(down(5685), room));
    m_dbgKoba->setGeometry(left, top, std::min(across(5820), width() - left), std::min(down(1905), room));
}

void TransferScreen::openPickLists()
{
    const QString drive = m_ctx.switches ? m_ctx.switches().ZorezDrvName : QString();
    // A stock database that cannot be opened is reported but does not stop the screen: m_zorez
    // stays null, the figures are still planned, and Enter in the project box then does nothing.
    try {
        m_zorez = openStockDatabase(drive);
        m_datKoj->setDatabase(m_zorez);
        m_datKoj->setRecordSource(QStringLiteral("T_工事"), {QStringLiteral("工事No")});
        m_datKoj->Refresh();
        m_dbgKoj->setDataSource(m_datKoj);
        m_datKoba->setDatabase(m_zorez);
        m_datKoba->setRecordSource(QStringLiteral("T_加工場"), {QStringLiteral("加工場コード")});
        m_datKoba->Refresh();
        m_dbgKoba->setDataSource(m_datKoba);
    } catch (const std::exception& e) {
        m_zorez.reset();
        shared::sayFailure(formName(), QStringLiteral("在庫データベース %1 を開けません。").arg(stockDatabasePath(drive)), e);
    }
}

// ---------------------------------------------------------------- plans

TransferRequest TransferScreen::request() const
{
    // Built afresh for each planning, so the switches are those of that moment. The adjustRequest
    // hook comes last and so has the final word over kind, switches and range.
    TransferRequest r;
    r.kind = m_variant.again ? TransferKind::Again : TransferKind::First;
    r.byShape = m_variant.byShape;
    if (m_ctx.switches)
        r.switches = m_ctx.switches();
    // The shape forms never sum threaded bars: they stamp them 転日付 only.
    if (!m_variant.threadedFromMenu)
        r.switches.NejiTensoFlg = 0;
    r.range = m_range;
    if (m_ctx.adjustRequest)
        m_ctx.adjustRequest(r);
    return r;
}

// The range is stored and the old plan dropped before anything can fail. A failure thus leaves no
// plan instead of the figures of an earlier range, and transfer() can plan again from m_range.
// Nothing is redrawn here: the caller has to follow with showPlan().
void TransferScreen::planFigures(std::optional<std::pair<PagePosition, PagePosition>> range)
{
    m_range = range;
    m_plan.reset();
    if (!m_s.dbGenba)
        return;
    auto p = planTransferFigures(m_s, request());
    if (!p.ok()) {
        MsgBox(p.message, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    m_plan = std::move(*p.value);
}

// Gives the plan that can still be posted, or null. A spent plan stays in m_plan for the grid and
// the counts, but the null returned for it disables 転送, 重量入力 and 値戻し and makes transfer() return
// at once.
const TransferPlan* TransferScreen::plan() const
{
    return m_plan && !m_plan->spent ? &*m_plan : nullptr;
}

void TransferScreen::showPlan()
{
    // The table comes first because the grid is refreshed from it. A missing plan empties the
    // table, so no figures of an earlier plan stay on the screen.
    if (m_plan)
        m_table.setFigures(m_plan->sums, m_labelled);
    else
        m_table.clear(m_labelled);
    m_weights->refresh();
    showNotPosted();
    showRestoredNote();
    updateButtons();
}

// The ids of the planned lines go along, so that the note concerns the lines in hand; without a
// plan that list is empty. When no note comes back, an earlier one is cleared and hidden.
void TransferScreen::showRestoredNote()
{
    std::optional<backup::RestoredNote> note;
    if (m_s.dbGenba) {
        std::vector<int64_t> rows;
        if (m_plan)
            for (const PlannedRow& r : m_plan->rows)
                rows.push_back(r.rowId);
        try {
            note = backup::restoredNoteOf(*m_s.dbGenba, setFolderOf(m_s.SentakuDBMei), rows);
        } catch (const DbError& e) {
            // The note only tells; a list it cannot read is said by the plan.
            shared::logFailure(formName(), e);
        }
    }
    m_restoredNote->setText(note ? backup::restoredNoteText(*note) : QString());
    m_restoredNote->setVisible(note.has_value());
}

void TransferScreen::showNotPosted()
{
    m_notPostedList->clear();
    if (!m_plan) {
        m_notPostedLine->clear();
        return;
    }
    // Example: with 12 planned rows, two of them unposted for one reason and one for another, the
    // list gets three entries and the line reads 転送する行 12行, followed by the first reason with 2行
    // and the second with 1行. The map sorts by reason, so their order does not depend on the rows.
    // Rows from notPosted() must carry a reason, since it is read directly.
    std::map<NotPostedReason, int> counts;
    for (const PlannedRow* r : m_plan->notPosted()) {
        ++counts[*r->reason];
        m_notPostedList->addItem(
            QStringLiteral("%1頁 %2行  %3").arg(r->page).arg(r->row).arg(notPostedText(*r->reason)));
    }
    // Once posted, the line says what the transfer did.
    const bool done = m_plan->spent;
    QString line = (done ? QStringLiteral("転送した行 %1行") : QStringLiteral("転送する行 %1行")).arg(m_plan->rows.size());
    if (m_variant.again)
        line += QStringLiteral("（うち以前に転送した行 %1行）").arg(m_plan->transferredBefore);
    if (!counts.empty()) {
        QStringList parts;
        for (const auto& [reason, n] : counts)
            parts << QStringLiteral("%1 %2行").arg(notPostedText(reason)).arg(n);
        line += (done ? QStringLiteral("　重量を転送しなかった行: ") : QStringLiteral("　重量を転送しない行: "))
                + parts.join(QStringLiteral("、"));
    }
    m_notPostedLine->setText(line);
    m_notPostedList->setVisible(!counts.empty());
}

// Asks only whether something is entered. Whether the values hold is left to checkHeader, so 転送
// can be enabled over a header that transfer() then refuses.
bool TransferScreen::headerFilled() const
{
    return !m_year->text().isEmpty() && !m_month->text().isEmpty() && !m_day->text().isEmpty()
           && !m_kojNo->text().isEmpty() && !m_koba->text().isEmpty();
}

// `ready` implies a plan, which is why p-> may follow it in the conditions below. 転送 also needs at
// least one row and no hold by the weight input. 値戻し needs neither, so corrections can be taken
// back during the input. 終了 does not depend on `ready`: it is off only during the input or a
// commit.
void TransferScreen::updateButtons()
{
    const bool allFive = headerFilled();
    const TransferPlan* p = plan();
    const bool input = m_weights->inputActive();
    const bool ready = allFive && p && !m_busy;
    m_tnso->setEnabled(ready && !p->rows.empty() && !m_heldByInput);
    // A shipping-date plan posts its daily entries from the floor block,
    // which per-diameter corrections cannot reach.
    m_syuusei->setEnabled(ready && !input && p->ShukkabiMode != 1);
    m_modosi->setEnabled(ready);
    m_exit->setEnabled(!input && !m_busy);
    // What F1 and Esc do in the grid follows the buttons.
    QWidget* focused = focusWidget();
    if (focused && (focused == m_weights->grid() || m_weights->grid()->isAncestorOf(focused)))
        showGridHint();
}

void TransferScreen::showGridHint()
{
    // Once posted, the message line keeps saying so.
    if (m_plan && m_plan->spent)
        return;
    if (!m_weights->inputActive())
        showHint(QStringLiteral("dbgJS"));
    else
        showHint(m_tnso->isEnabled() ? QStringLiteral("dbgJS.inputReady") : QStringLiteral("dbgJS.input"));
}

// ---------------------------------------------------------------- boxes

void TransferScreen::headerChanged()
{
    // Editing a header box lifts the hold that startInput set, so 転送 can come back while the
    // weight input is still active; transfer() then commits the cell under edit first.
    m_heldByInput = false;
    updateButtons();
}

bool TransferScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (Form::eventFilter(watched, event))
        return true;
    if (!watched->property(kControlMark).toBool())
        return false;
    if (qobject_cast<QPushButton*>(watched)) {
        // Once posted, the message line keeps saying so.
        if (event->type() == QEvent::FocusIn && !(m_plan && m_plan->spent))
            showHint(watched->objectName());
        return event->type() == QEvent::KeyPress && yardKeyFromButton(watched, static_cast<QKeyEvent*>(event));
    }
    auto* box = qobject_cast<TextBox*>(watched);
    if (!box)
        return false;
    // Set by the command itself: if the guard ends the command early, this stays false and the key
    // passes on to the box.
    bool consumed = false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = vbKeyCode(ke);
        run([&] { consumed = code != 0 && boxKeyDown(box, code, vbShift(ke)); });
        return consumed;
    }
    // Focus events are only observed. Returning false lets the box do its own focus work as well.
    case QEvent::FocusIn:
        run([&] { boxGotFocus(box); });
        return false;
    case QEvent::FocusOut:
        run([&] { boxLostFocus(box); });
        return false;
    default:
        return false;
    }
}

bool TransferScreen::yardKeyFromButton(QObject* button, QKeyEvent* ke)
{
    // The project's Enter leaves the keyboard on 転送 with the yard filled
    // in, and the yard's Enter on 重量入力; a clerk who types the yard there
    // as on a first posting means the yard box. A button would drop the
    // character: it goes to the yard box in place of what the box holds,
    // and the keyboard with it, so that the next Enter is the yard's.
    if (button != m_tnso && button != m_syuusei)
        return false;
    // Ctrl and Alt combinations stay with the button, and so do Enter and Space by the test below.
    // Shift and the keypad count as ordinary typing.
    if (ke->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString text = ke->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
    if (!typed && ke->key() != Qt::Key_Backspace)
        return false;
    if (!m_koba->isEnabled() || !m_koba->isVisibleTo(this))
        return false;
    // With 3 in the yard box, typing 5 on 転送 leaves 5: the old text is selected and the key sent
    // again replaces it. Backspace empties the box in the same way. The focus moves first, so that
    // the key arrives at a focused box.
    m_koba->setFocus(Qt::OtherFocusReason);
    m_koba->selectAll();
    QKeyEvent again(QEvent::KeyPress, ke->key(), ke->modifiers(), text, ke->isAutoRepeat(), ke->count());
    QCoreApplication::sendEvent(m_koba, &again);
    return true;
}

void TransferScreen::boxGotFocus(TextBox* box)
{
    // An empty date box takes its part of today's date when the focus arrives, so on 4 March the
    // month box gets 03; text already there is kept. setText also sets off headerChanged, so the
    // buttons follow.
    const QDate today = SystemInfo::now().date();
    showHint(box->objectName());
    if (box == m_year || box == m_month || box == m_day) {
        if (box->text().isEmpty())
            box->setText(box == m_year    ? today.toString(QStringLiteral("yyyy"))
                         : box == m_month ? today.toString(QStringLiteral("MM"))
                                          : today.toString(QStringLiteral("dd")));
        if (box == m_year && m_variant.yardList != TransferVariant::YardList::AfterUnnamedProject)
            m_dbgKoba->hide();
        box->selectAll();
    } else if (box == m_kojNo) {
        if (m_variant.yardList == TransferVariant::YardList::WhileFocused)
            m_dbgKoba->hide();
        m_dbgKoj->show();
        m_dbgKoj->raise();
        if (m_variant.projectSelects)
            box->selectAll();
    } else if (box == m_koba) {
        // With WhileFocused the yard list opens together with the focus. With AfterUnnamedProject
        // it is projectEnter that opens it, just before the focus comes here.
        if (m_variant.yardList == TransferVariant::YardList::WhileFocused) {
            m_dbgKoba->show();
            m_dbgKoba->raise();
        }
        box->selectAll();
    } else {
        box->selectAll();
    }
}

void TransferScreen::showHint(const QString& control)
{
    // A variant without a message line has no m_msgb, and a control without a hint leaves the
    // previous text standing.
    const QString text = hint(control);
    if (m_msgb && !text.isEmpty())
        m_msgb->setText(text);
}

// Both lists close with the focus of their own box, however it was lost, so a list opened by a key
// handler needs no closing there.
void TransferScreen::boxLostFocus(TextBox* box)
{
    if (box == m_kojNo)
        m_dbgKoj->hide();
    else if (box == m_koba)
        m_dbgKoba->hide();
}

// True means the key is dealt with and goes no further; false leaves it to the box. In the date
// boxes Enter moves on only when the number is in range and otherwise selects the text for
// retyping, without a message. Up goes back one box without checking anything.
bool TransferScreen::boxKeyDown(TextBox* box, int vbKey, int shift)
{
    // Nothing is pasted into the boxes.
    if (vbKey == VbKey::Insert && shift != 0)
        return true;
    if (box->digitsOnly() && vbKey == 'V' && (shift & VbKey::CtrlMask))
        return true;
    // Returns true so that moving the focus can end a key test: `vbKey == VbKey::Up && focus(...)`
    // both moves and reports the key as handled.
    auto focus = [](QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        return true;
    };
    const double value = vb::Val(box->text());
    if (box == m_year) {
        if (vbKey == VbKey::Return) {
            if (value >= 1990)
                return focus(m_month);
            box->selectAll();
            return true;
        }
        return false;
    }
    if (box == m_month) {
        if (vbKey == VbKey::Return) {
            if (value >= 1 && value <= 12)
                return focus(m_day);
            box->selectAll();
            return true;
        }
        return vbKey == VbKey::Up && focus(m_year);
    }
    if (box == m_day) {
        if (vbKey == VbKey::Return) {
            // Only 1 to 31 is tested here, whatever the month, so 31 passes in February too. The
            // three parts are checked together by checkHeader when the transfer starts.
            if (value >= 1 && value <= 31) {
                m_dbgKoj->show();
                m_dbgKoj->raise();
                return focus(m_kojNo);
            }
            box->selectAll();
            return true;
        }
        return vbKey == VbKey::Up && focus(m_month);
    }
    if (box == m_kojNo) {
        switch (vbKey) {
        case VbKey::Return: projectEnter(); return true;
        case VbKey::Up: return focus(m_day);
        case VbKey::PageUp: m_dbgKoj->Scroll(0, -20); return true;
        case VbKey::PageDown: m_dbgKoj->Scroll(0, 20); return true;
        default: return false;
        }
    }
    if (box == m_koba) {
        switch (vbKey) {
        case VbKey::Return: yardEnter(); return true;
        case VbKey::Up: return focus(m_kojNo);
        case VbKey::PageUp: m_dbgKoba->Scroll(0, -20); return true;
        case VbKey::PageDown: m_dbgKoba->Scroll(0, 20); return true;
        default: return false;
        }
    }
    // A range box that does not exist is null and matches nothing. Up in the first one is not
    // handled, there being no box before it.
    for (int i = 0; i < 4; ++i)
        if (box == m_rangeBoxes[i]) {
            if (vbKey == VbKey::Return) {
                rangeEnter(i);
                return true;
            }
            return vbKey == VbKey::Up && i > 0 && focus(m_rangeBoxes[i - 1]);
        }
    return false;
}

// Example: 転送 is wanted while the month is still empty, so the month box gets the focus. When the
// header is full and the button is disabled for another reason, such as a missing plan, the focus
// stays where it is.
void TransferScreen::focusAfterHeader(QWidget* wanted)
{
    // A disabled button cannot take the focus: the first empty header box
    // does.
    if (wanted->isEnabled()) {
        wanted->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (TextBox* b : {m_year, m_month, m_day, m_kojNo, m_koba})
        if (b->text().isEmpty()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// A number outside 1 to 500, an unknown project or a missing stock database leaves the keyboard in
// the box without a word. An unnamed project leads to the yard box, as does a named one without a
// yard; a yard on record is filled in and the yard box is skipped.
void TransferScreen::projectEnter()
{
    const double n = vb::Val(m_kojNo->text());
    if (n < 1 || n > 500 || !m_zorez)
        return;
    const auto p = findStockProject(*m_zorez, int32_t(n));
    if (!p)
        return;
    if (p->name.trimmed().isEmpty()) {
        if (m_variant.yardList == TransferVariant::YardList::AfterUnnamedProject) {
            m_dbgKoba->show();
            m_dbgKoba->raise();
        }
        m_koba->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!p->yard) {
        // A named project without a yard code: the yard box as it is.
        m_koba->setFocus(Qt::OtherFocusReason);
        return;
    }
    // setText runs headerChanged, and through it updateButtons, before it returns. 転送 therefore
    // already has its new state when focusAfterHeader looks at it.
    m_koba->setText(QString::number(*p->yard));
    focusAfterHeader(m_tnso);
}

void TransferScreen::yardEnter()
{
    // Enter on a yard outside 1 to 6 does nothing; an empty box counts as 0 and falls under the
    // same rule.
    const double k = vb::Val(m_koba->text());
    if (k >= 1 && k <= 6)
        focusAfterHeader(m_syuusei);
}

void TransferScreen::rangeEnter(int box)
{
    if (!m_s.dbGenba)
        return;
    TextBox* b = m_rangeBoxes[box];
    // Each Enter tests one box against the list. Until the end row is accepted, a good entry only
    // moves on to the next box; the last one delivers the whole range in step.range, which is read
    // directly below.
    const auto step = m_rangeEntry.enter(*m_s.dbGenba, RangeEntry::Box(box), leadingInt(b->text()));
    if (!step.accepted) {
        MsgBox(step.message, Mb::OKOnly, QString());
        b->setFocus(Qt::OtherFocusReason);
        b->selectAll();
        return;
    }
    if (box < RangeEntry::EndRow) {
        m_rangeBoxes[box + 1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Kept before the planning, so the next opening can offer this range again even when no plan
    // comes of it now.
    if (m_variant.keepsRange)
        (*m_ctx.keptRanges)[m_variant.name] = *step.range;
    planFigures(step.range);
    showPlan();
    // transfer() is called directly here, because the Enter that led to this point already runs
    // inside run().
    if (m_variant.shippingAtOnce && m_s.ShukkabiMode == 1) {
        // Each accepted range posts at once; the panel takes the next one.
        transfer();
        m_rangeEntry.reset();
        if (m_rangeBoxes[0])
            m_rangeBoxes[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_rangePanel->hide();
    m_year->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keys

bool TransferScreen::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    // While the screen is going, F1 and Esc are swallowed, so that a repeated key starts no
    // further command on it.
    if (m_leaving)
        return vbKey == VbKey::F1 || vbKey == VbKey::Escape;
    if (vbKey == VbKey::F1) {
        // Dropped while a commit runs.
        if (m_busy)
            return true;
        if (m_tnso->isEnabled())
            run([this] { transfer(); });
        else
            run([this] { sayWhyNoTransfer(); });
        return true;
    }
    if (vbKey == VbKey::Escape) {
        if (m_busy)
            return true;
        // 終了 is disabled during the weight input, so that case is told by inputActive() and not by
        // the button. Depending on the variant, Esc then ends the input or leaves the screen. The
        // key counts as handled even when none of the branches applies.
        run([this] {
            if (m_weights->inputActive() && m_variant.escEndsInput)
                endInput();
            else if (m_weights->inputActive())
                leave();   // the corrections go with the screen
            else if (m_exit->isEnabled())
                leave();
        });
        return true;
    }
    return false;
}

void TransferScreen::sayWhyNoTransfer()
{
    // An incomplete header or the weight input hold F1 without a word, as
    // the buttons show; a posted or an empty plan is said.
    if (m_plan && m_plan->spent) {
        // The range panel open again takes the next range.
        MsgBox(spentNotice(m_rangePanel && !m_rangePanel->isHidden()), Mb::OKOnly | Mb::Information);
        return;
    }
    // A missing plan passes in silence too: when planning was refused, planFigures gave the reason
    // at that time.
    const TransferPlan* p = plan();
    if (p && p->rows.empty() && headerFilled() && !m_heldByInput)
        MsgBox(nothingNotice(), Mb::OKOnly | Mb::Information);
}

// ---------------------------------------------------------------- weight input

void TransferScreen::startInput()
{
    // The notice is answered before the grid takes input. From then on 転送 is held until the input
    // ends or a header box changes.
    if (!plan())
        return;
    MsgBox(inputNotice(), Mb::OKOnly | Mb::Information);
    m_heldByInput = true;
    m_weights->beginInput();
    updateButtons();
}

void TransferScreen::endInput()
{
    // Ending the input releases 転送 again, given a full header and an unspent plan with rows. The
    // corrections are read from m_table at the commit, so they need not be handed over here.
    m_weights->endInput();
    m_heldByInput = false;
    updateButtons();
}

void TransferScreen::revert()
{
    // The corrections are held by m_table, so the table is reverted and the grid redrawn from it.
    // A spent plan is left showing what was posted.
    if (plan()) {
        m_table.revert();
        m_weights->refresh();
    }
    if (m_variant.modosiHidesYardList)
        m_dbgKoba->hide();
}

// ---------------------------------------------------------------- the transfer

void TransferScreen::transfer()
{
    // Each step can stop the transfer: close the open cell, take the hold, settle destination and
    // date, complete the plan, commit. The busy test keeps a second call out while a commit runs,
    // and the plan test keeps out a plan already posted.
    if (m_busy || !plan())
        return;
    // The cell under edit first, so that what is posted is what the grid shows.
    if (m_weights->inputActive())
        m_weights->commitEdit();
    // While an entry has the list open the transfer is refused before it
    // asks anything; held, no entry opens the list until the commit returned.
    // Whatever stops the transfer lets go of the list before it is said.
    std::unique_ptr<StampingHold> hold = holdCurrentList(m_s, StampingStep::Transfer);
    const auto stop = [&hold](const QString& why) {
        hold.reset();
        MsgBox(why, Mb::OKOnly | Mb::Exclamation);
    };
    if (!hold->held()) {
        stop(hold->refusal());
        return;
    }

    int32_t project = 0, yard = 0;
    QString date;
    // In shipping-date mode the destination comes from shippingDestination and the date from the
    // program's hooks; the header boxes are not read.
    if (m_variant.shippingAtOnce && m_s.ShukkabiMode == 1) {
        const auto dest = shippingDestination(m_s);
        if (!dest.ok()) {
            stop(dest.message);
            return;
        }
        project = dest.value->project;
        yard = dest.value->yard;
        if (m_ctx.askShippingDate) {
            const std::optional<QString> asked = m_ctx.askShippingDate();
            // No date means the question was called off: the hold is given back first, then the
            // screen is left without a message.
            if (!asked) {
                hold.reset();
                leave();
                return;
            }
            date = *asked;
        } else {
            date = m_ctx.shippingDate ? m_ctx.shippingDate() : QString();
        }
    } else {
        // The five texts stand in the same order as the boxes array below, because h.box is an
        // index into it: 0 is the year, 3 the project number.
        const HeaderCheck h = checkHeader(m_zorez.get(), {m_year->text(), m_month->text(), m_day->text(),
                                                          m_kojNo->text(), m_koba->text()});
        if (!h.value) {
            TextBox* boxes[5] = {m_year, m_month, m_day, m_kojNo, m_koba};
            TextBox* failing = boxes[h.box];
            failing->setFocus(Qt::OtherFocusReason);
            failing->selectAll();
            stop(h.message);
            failing->selectAll();
            return;
        }
        project = h.value->project;
        yard = h.value->yard;
        date = h.value->date;
    }

    // The plan on screen, made whole with the header: what is posted is what
    // the grid shows, or nothing.
    auto full = completePlan(m_s, *m_plan, project, yard, date);
    if (!full.ok()) {
        stop(full.message);
        return;
    }

    // Opened only once the questions are over and closed on both ways out of the commit, so that
    // it is gone before a result is announced.
    ProgressWindow progress(navigator(), waitText());
    m_busy = true;
    updateButtons();
    CommitOptions options;
    // The step is a percentage, so 3 of 8 gives 37.5. The cast to double keeps the fraction, which
    // integer division would cut to 37.
    options.progress = [&progress](int done, int total) { progress.step(static_cast<double>(done) * 100 / total); };
    TransferOutcome out;
    try {
        out = commitTransfer(*hold, m_s, *full.value, m_table.corrections(), options);
    } catch (...) {
        // The screen is made usable again before the exception goes on to whoever runs the
        // command. The hold is released as the function unwinds.
        m_busy = false;
        progress.close();
        updateButtons();
        throw;
    }
    m_busy = false;
    progress.close();
    // With the lines stamped, a restore's mark whose lines are all
    // transferred now goes: still in hand, no restore comes between.
    if (out.committed && m_s.dbGenba) {
        try {
            // The transfer is already committed at this point, so a database error here is only
            // logged and the success is still reported.
            backup::settleRestoredMark(*m_s.dbGenba, setFolderOf(m_s.SentakuDBMei));
        } catch (const DbError& e) {
            shared::logFailure(formName(), e);
        }
    }
    // Released before the result is announced, so the list is not kept from other entries while a
    // message box waits for an answer.
    hold.reset();

    if (out.committed) {
        // Marked first, because what follows depends on it: showNotPosted words its line by it,
        // showGridHint keeps the final message, and updateButtons finds no plan and disables 転送
        // before the message box opens. The same weights cannot be posted twice from this plan.
        m_plan->spent = true;
        showNotPosted();
        showRestoredNote();
        showHint(QStringLiteral("done"));
        updateButtons();
        MsgBox(out.message, Mb::OKOnly);
        afterCommit();
        return;
    }
    if (out.rowsChanged) {
        // The screen plans the changed lines itself: its box says so, in
        // place of the engine's word to plan again (which stands when the
        // new plan could not be made).
        planFigures(m_range);
        showPlan();
        // When the new planning was refused, two boxes appear in turn: the reason from
        // planFigures, then the message of the commit.
        MsgBox(m_plan ? recomputedNotice() : out.message, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // Nothing was written: the plan and the corrections stay for another try.
    updateButtons();
    MsgBox(out.message, Mb::OKOnly | Mb::Exclamation);
}

void TransferScreen::afterCommit()
{
    if (m_variant.rangePanel && m_s.dbGenba)
        m_pageGyo->setText(lastLineText(*m_s.dbGenba));
    switch (m_variant.after) {
    case TransferVariant::After::Stay:
        // The screen keeps showing what was posted; the plan is spent.
        if (m_weights->inputActive())
            endInput();
        updateButtons();
        break;
    case TransferVariant::After::ReopenRange:
        if (m_weights->inputActive())
            endInput();
        // The entry starts over for another range, while the spent plan stays on display until the
        // next accepted range replaces it. This case needs a variant with the range panel, whose
        // controls are used without a test.
        m_rangeEntry.reset();
        m_rangePanel->show();
        m_rangeBoxes[0]->setFocus(Qt::OtherFocusReason);
        updateButtons();
        break;
    case TransferVariant::After::Leave:
        leave();
        break;
    }
}

void TransferScreen::leave()
{
    // A second call while the form is already being unloaded returns at once, so the next menu is
    // shown only once.
    if (m_leaving)
        return;
    m_leaving = true;
    m_s.dbGenba.reset();
    // The navigator and both names are taken into locals before unload(), since the form may be
    // gone after it. The last call therefore uses no member.
    Navigator& nav = navigator();
    const QString self = formName();
    const QString next = m_variant.exitMenu;
    nav.unload(self);
    nav.show(next);
}

} // namespace qmv::shared::forms
