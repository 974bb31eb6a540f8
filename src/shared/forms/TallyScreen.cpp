/*
 * Drives the tally screens from one class: the variant's flags and the profile decide which
 * panels, boxes and commands build() makes, so later code may look up a control only under the
 * same conditions. Form_Load tallies at once, or waits for a page range when the variant is
 * ranged. A tally passes through tallyNow(), showResult(), refill() and rebindGrid(), and the grid
 * then pulls its cells through callbacks. The result is kept in m_memory and, under the screen's
 * name, in the context's memory. Buttons and box keys go through run(), and m_busy shuts out input
 * during a tally.
 */
#include "shared/forms/TallyScreen.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/forms/GridRowColouring.h"
#include "shared/tally/ShapeTally.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared {

using namespace tally;

namespace {

// The property that box() and button() put on what they make; eventFilter() lets events of
// controls without it pass untouched.
const char* const kOwnControl = "tallyScreenControl";

// The registered factories keep pointers to these rows, so the table must stay static. The names
// serve as form name, object name and key of the kept results.
const TallyVariant kVariants[] = {
    {"JS", "重量集計", false, false, false},
    {"PGJS", "頁行別重量集計", true, false, false},
    {"KEIJOJS", "形状重量集計", false, true, true},
    {"PKEIJOJS", "頁行別形状重量集計", true, true, false},
};

const char* const kRangeBoxes[4] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};

const char* const kClassNames[5] = {"すべて", "生材", "生材加工", "切断", "切断加工"};

QVariant bookmarkOf(int row)
{
    return QString::number(row);
}

} // namespace

void registerTallyScreens(Navigator& nav, const TallyContext& context)
{
    // Each factory holds its own copy of the context, but what the context points to, such as the
    // session and the filters, is shared by the screens.
    for (const TallyVariant& v : kVariants)
        nav.registerForm(QString::fromLatin1(v.name), [context, variant = &v](Navigator& n) -> Form* {
            return new TallyScreen(n, context, *variant);
        });
}

QString TallyScreen::keyHint()
{
    return QStringLiteral("F1 ～ F5　キーで選択して下さい（マウスクリックでも可）　　　　ESC : 終了");
}

// The session is taken from m_ctx because the parameter has been moved from by then; m_ctx must
// therefore be declared before m_s. The session pointer is dereferenced here and must not be null.
TallyScreen::TallyScreen(Navigator& nav, TallyContext context, const TallyVariant& variant)
    : Form(nav, QString::fromLatin1(variant.name)), m_ctx(std::move(context)), m_variant(variant),
      m_s(*m_ctx.session)
{
    setObjectName(QString::fromLatin1(variant.name));
    setWindowTitle(QString::fromUtf8(variant.caption));
    build();
}

TallyScreen::~TallyScreen() = default;

// ---- construction

QFrame* TallyScreen::panel(const char* name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

QLabel* TallyScreen::label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The length limit counts bytes, not characters, which matters for Japanese text in a box such as
// the memo with its 30.
TextBox* TallyScreen::box(const char* name, QWidget* parent, int bytes, bool digits)
{
    auto* b = new TextBox(QString::fromLatin1(name), parent);
    b->setMaxLengthB(bytes);
    b->setDigitsOnly(digits);
    if (digits)
        b->setAlignment(Qt::AlignRight);
    b->setProperty(kOwnControl, true);
    return b;
}

QPushButton* TallyScreen::button(const char* name, const QString& caption, QWidget* parent,
                                 void (TallyScreen::*action)())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setProperty(kOwnControl, true);
    // A click during a tally is dropped, not queued. Otherwise the action runs under the guard, if
    // the context has one.
    connect(b, &QPushButton::clicked, this, [this, action] {
        if (!m_busy)
            run([this, action] { (this->*action)(); });
    });
    return b;
}

// The lookup goes by object name, so renaming a button in build() breaks its callers without a
// compile error.
QPushButton* TallyScreen::btn(const char* name) const
{
    return control<QPushButton>(QString::fromLatin1(name));
}

TextBox* TallyScreen::tbox(const char* name) const
{
    return control<TextBox>(QString::fromLatin1(name));
}

QLabel* TallyScreen::lbl(const char* name) const
{
    return control<QLabel>(QString::fromLatin1(name));
}

void TallyScreen::build()
{
    setStyleSheet(QStringLiteral("QWidget#%1 { background: rgb(192, 255, 192); }").arg(objectName()));
    auto* layout = new QVBoxLayout(this);

    // Header: project, print date and memo, the filters.
    QFrame* head = panel("SSPanel1", this);
    auto* hl = new QVBoxLayout(head);
    auto* line1 = new QHBoxLayout;
    line1->addWidget(label("Label1", QStringLiteral("取引先名"), head));
    line1->addWidget(label("lblKykCd", QString(), head));
    line1->addWidget(label("lblKykNa", QString(), head), 1);
    line1->addWidget(label("Label2", QStringLiteral("工事名"), head));
    line1->addWidget(label("lblKojNo", QString(), head));
    line1->addWidget(label("lblKojNa", QString(), head), 1);
    hl->addLayout(line1);
    auto* line2 = new QHBoxLayout;
    // Lwarning exists only on the screens that do not tally shapes, so refreshWarning() may be
    // called only there.
    if (!m_variant.shape) {
        QLabel* warning = label("Lwarning", QString(), head);
        warning->setAutoFillBackground(true);
        line2->addWidget(warning, 1);
    }
    line2->addWidget(box("txtYear", head, 4, true));
    line2->addWidget(label("Label18", QStringLiteral("年"), head));
    line2->addWidget(box("txtMonth", head, 2, true));
    line2->addWidget(label("Label17", QStringLiteral("月"), head));
    line2->addWidget(box("txtDay", head, 2, true));
    line2->addWidget(label("Label13", QStringLiteral("日"), head));
    line2->addWidget(label("lblSubKojNa", QStringLiteral("メモ"), head));
    line2->addWidget(box("txtSubKojNa", head, 30, false), 1);
    // The program's own choices take the place of the two cycling filters, so Command1 and the
    // first texts of Label8 and Label9 are made here only without them.
    if (choices()) {
        buildChoices(head, line2);
    } else if (filtered()) {
        line2->addWidget(button("Command1", QStringLiteral("材質変更"), head, &TallyScreen::Command1_Click));
        // The page-range screen's design text is written with 型; the
        // button writes 形, as the whole-list screen does.
        line2->addWidget(label("Label8",
                               m_variant.ranged ? QStringLiteral("異型(NXW含まず)") : QStringLiteral("異形(NXW含まず)"),
                               head));
        line2->addWidget(button("Command2", QStringLiteral("材料変更"), head, &TallyScreen::Command2_Click));
        line2->addWidget(label("Label9", QStringLiteral("すべて"), head));
    }
    hl->addLayout(line2);
    layout->addWidget(head);

    if (m_variant.ranged) {
        QFrame* range = panel("SSPanel4", this);
        auto* rl = new QHBoxLayout(range);
        QLabel* hint = label("lblPageGyo", QStringLiteral("登録データはありません。"), range);
        hint->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        rl->addWidget(hint);
        rl->addWidget(label("Label3", QStringLiteral("開始"), range));
        rl->addWidget(box("txtStartPage", range, 4, true));
        rl->addWidget(label("Label4", QStringLiteral("頁"), range));
        rl->addWidget(box("txtStartGyo", range, 4, true));
        rl->addWidget(label("Label5", QStringLiteral("行  ～  終了"), range));
        rl->addWidget(box("txtEndPage", range, 4, true));
        rl->addWidget(label("Label6", QStringLiteral("頁"), range));
        rl->addWidget(box("txtEndGyo", range, 4, true));
        rl->addWidget(label("Label7", QStringLiteral("行"), range));
        layout->addWidget(range);
    }

    auto* middle = new QHBoxLayout;
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgJS"));
    middle->addWidget(m_grid, 1);
    if (!m_variant.shape || choices()) {
        QLabel* wait = label("WaitMsgL", QStringLiteral("計算中！！"), this);
        wait->setAlignment(Qt::AlignCenter);
        wait->setStyleSheet(QStringLiteral("background: yellow;"));
        wait->hide();
        middle->addWidget(wait);
    }
    layout->addLayout(middle, 1);

    // Print panel.
    QFrame* print = panel("SSPanel3", this);
    auto* pl = new QVBoxLayout(print);
    auto* pb = new QHBoxLayout;
    pb->addWidget(button("btnA4Y", QStringLiteral("A4ヨコ （F1）"), print, &TallyScreen::btnA4Y_Click));
    pb->addWidget(button("btnA4T", QStringLiteral("A4タテ （F3）"), print, &TallyScreen::btnA4T_Click));
    pb->addWidget(button("btnB5Y", QStringLiteral("B5ヨコ （F5）"), print, &TallyScreen::btnB5Y_Click));
    pb->addWidget(button("btnSettei", QStringLiteral("設定 （F7）"), print, &TallyScreen::btnSettei_Click));
    pb->addWidget(button("btnReturn", QStringLiteral("終 了 （Esc）"), print, &TallyScreen::btnReturn_Click));
    if (whole() && !ownCommands()) {
        auto* actual = new QVBoxLayout;
        actual->addWidget(button("Command5", QStringLiteral("集計する工事の選択 (F8)"), print,
                                 &TallyScreen::Command5_Click));
        actual->addWidget(button("Command4", QStringLiteral("加工日別重量集計 (F9)"), print,
                                 &TallyScreen::Command4_Click));
        actual->addWidget(button("Command3", QStringLiteral("職長別重集計 (F10)"), print,
                                 &TallyScreen::Command3_Click));
        // These start hidden, and nothing in the opening shows them.
        for (const char* n : {"Command3", "Command4", "Command5"})
            btn(n)->hide();
        pb->addLayout(actual);
    }
    pl->addLayout(pb);
    if (whole() && !ownCommands()) {
        QLabel* prtmes = label("PRTMES", QString(), print);
        prtmes->setAlignment(Qt::AlignCenter);
        prtmes->setStyleSheet(QStringLiteral("background: rgb(255, 224, 192);"));
        pl->addWidget(prtmes);
    }
    layout->addWidget(print);

    // Bottom bar.
    QFrame* bar = panel("SSPanel2", this);
    auto* bl = new QVBoxLayout(bar);
    auto* bb = new QHBoxLayout;
    if (ownCommands()) {
        buildOwnCommands(bar, bb);
    } else {
        if (shapeBoxes())
            buildShapeBoxes(bar, bb);
        bb->addWidget(button("cmdPrint", QStringLiteral("印     字 （F1）"), bar, &TallyScreen::cmdPrint_Click));
        // Cmdurubon and cmdurubon differ only in the case of their first letter. Both lead to
        // Cmdurubon_Click, but F3 presses them by name, so the spelling must match the variant.
        if (!m_variant.shape && !choices())
            bb->addWidget(
                button("Cmdurubon", QStringLiteral("ｳﾙﾎﾞﾝ印 字 （F3）"), bar, &TallyScreen::Cmdurubon_Click));
        // The weight-tally programs print the ウルボン table from the shape
        // screen (dorvan2 from its whole-list screen too).
        if (choicesUrubonPrint())
            bb->addWidget(
                button("cmdurubon", QStringLiteral("ｳﾙﾎﾞﾝ印字 （F3）"), bar, &TallyScreen::Cmdurubon_Click));
        bb->addWidget(button("cmdMeisai", QStringLiteral("明 細 表 示 （F5）"), bar, &TallyScreen::cmdMeisai_Click));
        if (m_variant.ranged)
            bb->addWidget(
                button("cmdPGChange", QStringLiteral("頁 行 変 更 （F7）"), bar, &TallyScreen::cmdPGChange_Click));
        bb->addWidget(button("cmdExit", QStringLiteral("終    了 （Esc）"), bar, &TallyScreen::cmdExit_Click));
    }
    bl->addLayout(bb);
    if (whole() && !ownCommands()) {
        QLabel* mes = label("JYUMES", QString(), bar);
        mes->setAlignment(Qt::AlignCenter);
        mes->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
        bl->addWidget(mes);
    }
    layout->addWidget(bar);

    // The grid: six locked columns over the cell table, a hidden seventh.
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    struct Col {
        const char* caption;
        int width;
        GridAlign align;
    };
    const Col cols[] = {{"太    さ", 2700, GridAlign::General}, {"定尺重量", 2300, GridAlign::Right},
                        {"取付重量", 2400, GridAlign::Right},   {"差    引", 1600, GridAlign::Right},
                        {"圧    接", 1600, GridAlign::Right},   {"切    断", 1600, GridAlign::Right},
                        {"", 600, GridAlign::General}};
    // The empty caption of the last entry is what hides its column; the order here is the column
    // number that cell() receives, and 5 is the cuts column that Form_Load may hide.
    for (const Col& c : cols) {
        GridColumn& col = m_grid->addColumn();
        col.setCaption(QString::fromUtf8(c.caption));
        col.setWidth(c.width);
        col.setAlignment(c.align);
        col.setHeadAlignment(GridAlign::Center);
        col.setLocked(true);
        col.setVisible(c.caption[0] != 0);
    }
    QFont f(QStringLiteral("ＭＳ ゴシック"), 14);
    m_grid->setCellFont(f);
    f.setBold(true);
    m_grid->setHeadFont(f);
    m_grid->setHeadLines(1.5);
    // Height 0 restores the default, which is read back and raised by a tenth in whole numbers:
    // 305 gives 3355 / 10 = 335.
    m_grid->setRowHeight(0);
    m_grid->setRowHeight(m_grid->RowHeight() * 11 / 10);
    // Nothing is copied into the grid: cells are read from the screen when the grid asks. A change
    // of the cell table therefore needs rebindGrid() to show, and a bookmark outside the rows
    // reads as empty text.
    m_grid->ClassicRead = [this](const QVariant& bookmark, int col, QVariant& value) {
        const auto row = TallyCells::rowAt(bookmark, 0, rows());
        value = row ? cell(col, *row) : QString();
    };
    // A step past either end gives a null bookmark and -1, which is how the grid learns that no
    // row is there.
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& next, int& approx) {
        const auto row = TallyCells::rowAt(start, offset, rows());
        next = row ? bookmarkOf(*row) : QVariant();
        approx = row ? *row : -1;
    };
}

// ---- life cycle

void TallyScreen::Form_Load()
{
    CenterForm(this);
    FillScreen(this);
    // The project is opened before the lines below read its name, customer and database from the
    // session.
    if (m_ctx.openProject)
        m_ctx.openProject();
    if (m_variant.ranged && m_ctx.refreshProject)
        m_ctx.refreshProject();

    // What this screen showed last, for this project only.
    TallyMemory& kept = (*m_ctx.memory)[objectName()];
    // Looking the name up makes an empty entry on the first opening. Figures kept for another
    // project are not taken over, so they cannot appear under this project's name.
    if (kept.project == m_s.SentakuDBMei)
        m_memory = kept;

    // Customer code 0 leaves both customer labels empty instead of showing a 0.
    if (m_s.CurTorihikiCd != 0) {
        lbl("lblKykCd")->setText(QString::number(m_s.CurTorihikiCd));
        lbl("lblKykNa")->setText(m_s.CurTorihikiNa);
    }
    lbl("lblKojNo")->setText(QString::number(m_s.CurKojNo));
    lbl("lblKojNa")->setText(m_s.CurKojNa);

    control<QFrame>(QStringLiteral("SSPanel2"))->show();
    control<QFrame>(QStringLiteral("SSPanel3"))->hide();
    lbl("lblSubKojNa")->hide();
    tbox("txtSubKojNa")->hide();
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        tbox(d)->setEnabled(false);

    // The filters outlive the screen while the labels are new and show their first texts, so a
    // value left from an earlier opening would contradict them.
    if (filtered() && !choices()) {
        // The labels name the filters of the tally shown.
        *m_ctx.Zaisitu_Kubun = 0;
        *m_ctx.Zairyou_Kubun = 0;
    }
    // Runs after the filter reset and before the first tally, so what the program sets here counts
    // for that tally.
    if (m_ctx.profile.onLoad)
        m_ctx.profile.onLoad(m_variant);
    m_urubonView = false;
    m_urubonPending = false;
    m_combined = false;
    if (m_ctx.profile.cutsShown)
        m_grid->Columns(5).setVisible(m_ctx.profile.cutsShown());
    if (ownCommands()) {
        // The surcharge belongs to one opening.
        tbox("txtPercent")->clear();
        setShown({"txtPercent", "lblUper", "cmdurubon"}, false);
    }
    // Without a range nothing can be tallied yet. The grid shows the figures remembered for this
    // project, if there are some, and the filter controls stay hidden until the last range box is
    // confirmed.
    if (m_variant.ranged) {
        if (filtered() || choices())
            for (const char* n : filterControls())
                control<QWidget>(QString::fromLatin1(n))->hide();
        if (m_s.dbGenba)
            lbl("lblPageGyo")->setText(lastLineText(*m_s.dbGenba));
        m_entry.reset();
        m_entry.setUnconfirmedCountZero(m_ctx.profile.unconfirmedRangeBoxesCountZero);
        rebindGrid();
    } else {
        // The remembered figures are shown first and stay if the tally fails. The shape span is
        // proposed before the tally at the opening.
        rebindGrid();
        if (shapeBoxes())
            proposeShapeSpan();
        tallyNow(true, true);
    }
    // Comes after the tally because the warning text is part of the result.
    if (!m_variant.shape)
        refreshWarning();
    if (choices())
        loadChoices();
    if (whole() && !ownCommands())
        lbl("JYUMES")->setText(keyHint());
    setKeyPreview(true);
    if (m_variant.ranged)
        focusBox(tbox("txtStartPage"));
}

// Without a guard the command runs directly and the answer is true; with one, the guard's own
// answer is passed on. Commands passed here capture locals by reference in places, so a guard must
// finish them before it returns.
bool TallyScreen::run(const std::function<void()>& command)
{
    if (m_ctx.guard)
        return m_ctx.guard(objectName(), command);
    command();
    return true;
}

void TallyScreen::afterDialog(const QString& dialog, const std::function<void(TallyScreen&)>& then)
{
    // The screen may be gone by the time the dialog ends, so the follow-up checks a guarded
    // pointer and is skipped then.
    QPointer<TallyScreen> self(this);
    navigator().showModal(dialog, [self, then] {
        if (self)
            self->run([&] { then(*self); });
    });
}

bool TallyScreen::printPanelOpen() const
{
    // The bottom bar and the print panel take turns, so a hidden bar means printing. isVisibleTo()
    // asks about the bar within this screen and is right even while the screen itself is not
    // shown.
    return !control<QFrame>(QStringLiteral("SSPanel2"))->isVisibleTo(this);
}

bool TallyScreen::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    // A tally under way takes no input.
    if (m_busy)
        return true;
    const bool print = printPanelOpen();
    if (ownCommands() && !print && ownKeys(vbKey, print))
        return true;
    // The key counts as used even when the button is missing or disabled, so it goes no further. A
    // click on a disabled button does nothing.
    auto press = [this](const char* name, bool onlyEnabled) {
        QPushButton* b = btn(name);
        if (b && (!onlyEnabled || b->isEnabled()))
            b->click();
        return true;
    };
    // Disabled paper buttons take their keys (and, on the shape screen,
    // print all the same).
    auto pressPrint = [&](const char* name, void (TallyScreen::*action)()) {
        QPushButton* b = btn(name);
        // An enabled button is clicked and so passes its own m_busy test and run(). The direct way
        // around a disabled one needs run() here.
        if (b->isEnabled())
            b->click();
        else if (m_variant.keysOnDisabled && !choices())
            run([this, action] { (this->*action)(); });
        return true;
    };
    switch (vbKey) {
    case VbKey::F1:
        return print ? pressPrint("btnA4Y", &TallyScreen::btnA4Y_Click) : press("cmdPrint", false);
    case VbKey::F3:
        if (print)
            return pressPrint("btnA4T", &TallyScreen::btnA4T_Click);
        // With the program's own choices F3 is left unused, and free for others, unless the ウルボン
        // print is offered.
        if (choices())
            return choicesUrubonPrint() ? press("cmdurubon", false) : false;
        if (!m_variant.shape)
            return press("Cmdurubon", false);
        return m_variant.ranged;   // the page-range shape screen takes F3 and does nothing
    case VbKey::F5:
        return print ? pressPrint("btnB5Y", &TallyScreen::btnB5Y_Click) : press("cmdMeisai", false);
    case VbKey::F7:
        if (print)
            return press("btnSettei", false);
        if (m_variant.ranged)
            return press("cmdPGChange", false);
        return false;
    case VbKey::Escape:
        return print ? press("btnReturn", false) : press("cmdExit", false);
    default:
        return false;
    }
}

// ---- tallies

void TallyScreen::rebindGrid()
{
    // Colours and row count are set before ReBind(), which makes the grid read again. The first
    // row is chosen only when there is one, as bookmark 0 would name nothing in an empty table.
    colourEveryOtherRow(*m_grid, m_ctx.profile.rowColours ? m_ctx.profile.rowColours() : std::nullopt);
    m_grid->setApproxCount(rows());
    m_grid->ReBind();
    if (rows() > 0) {
        m_grid->setBookmark(bookmarkOf(0));
        m_grid->setFirstRow(bookmarkOf(0));
    }
    m_grid->Refresh();
}

void TallyScreen::showResult(TallyResult r)
{
    // The grade names go into the result before it is moved away, and the answer, whether the
    // project has its register row, decides the cell layout in refill().
    m_labelled = setGradeNames(m_s, r);
    m_memory.result = std::make_shared<TallyResult>(std::move(r));
    m_memory.project = m_s.SentakuDBMei;
    refill();
}

void TallyScreen::refill()
{
    // Rebuilds the cells from the kept result without a new tally, so a change of view or
    // percentage costs no database work. Before the first result there is nothing to lay out.
    if (!m_memory.result)
        return;
    TallyResult& r = *m_memory.result;
    if (m_urubonView) {
        m_memory.cells.fillUrubonView(r, percent());
    } else {
        CellLayout layout = m_ctx.profile.layout ? m_ctx.profile.layout(m_variant, m_labelled)
                                                 : CellLayout::plain(!m_variant.shape, m_labelled);
        // The surcharge box exists only with the program's own commands, and elsewhere the layout
        // keeps its percentage.
        if (ownCommands())
            layout.percent = percent();
        m_memory.cells.fill(r, layout);
    }
    (*m_ctx.memory)[objectName()] = m_memory;
    rebindGrid();
}

std::vector<const char*> TallyScreen::filterControls() const
{
    // Callers use each control found without a null test, so a name may stand here only if build()
    // makes it for the same variant and choices.
    if (!choices())
        return {"Command1", "Command2", "Label8", "Label9"};
    if (m_variant.shape)
        return {"Command3", "Label8"};
    return {"Command3", "Command2", "Label8", "Label9"};
}

void TallyScreen::tallyNow(bool classified, bool opening)
{
    if (!m_s.dbGenba)
        return;
    // A ranged screen has no range until its last box is confirmed; a filter or choice changed
    // before then starts nothing.
    if (m_variant.ranged && !m_range)
        return;
    m_busy = true;
    // Clears the flag on every way out, the early returns below and an exception included. A flag
    // left set would lock keys and buttons for good.
    struct Release {
        bool& b;
        ~Release() { b = false; }
    } release{m_busy};
    if (m_ctx.profile.tally) {
        TallyRun run;
        run.variant = &m_variant;
        run.range = m_range;
        run.shapes = m_shapes;
        run.opening = opening;
        const TallyRunResult out = m_ctx.profile.tally(run);
        // A failure leaves the former figures on the screen. An empty message means it is passed
        // over in silence.
        if (!out.outcome.ok()) {
            if (!out.outcome.message.isEmpty())
                MsgBox(out.outcome.message, Mb::OKOnly | Mb::Exclamation);
        } else {
            // This is only ever set here; a later tally that is not combined leaves it, and
            // Form_Load clears it.
            if (out.combined)
                m_combined = true;
            showResult(*out.outcome.value);
        }
        // Taken over after a failed tally as well as a good one.
        m_pickAgain = out.pickAgain;
        return;
    }
    Database& db = *m_s.dbGenba;
    // Shapes are tallied without the two filters, and `classified` makes no difference to them.
    if (m_variant.shape) {
        ShapeTallyRequest request;
        request.rules = tallyRules(m_s);
        const auto out = m_range ? Page_Keijo_Jyuuryo_Syukei(db, m_range->first, m_range->second, request)
                                 : Keijo_Jyuuryo_Syukei(db, request);
        if (!out.ok()) {
            MsgBox(out.message, Mb::OKOnly | Mb::Exclamation);
            return;
        }
        showResult(*out.value);
        return;
    }
    TallyRequest request;
    request.Zaisitu_Kubun = *m_ctx.Zaisitu_Kubun;
    request.Zairyou_Kubun = *m_ctx.Zairyou_Kubun;
    // The tallies over the whole list return their result outright, while the page tallies below
    // can refuse a range and must be checked before the value is used.
    if (!m_range) {
        showResult(classified ? Jyuuryo_Syukei_Bunrui(db, request) : Jyuuryo_Syukei(db, request));
        return;
    }
    const auto out = classified ? Page_Jyuuryo_Syukei_Bunrui(db, m_range->first, m_range->second, request)
                                : Page_Jyuuryo_Syukei(db, m_range->first, m_range->second, request);
    if (!out.ok()) {
        MsgBox(out.message, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    showResult(*out.value);
}

void TallyScreen::refreshWarning()
{
    QLabel* w = lbl("Lwarning");
    // No result yet counts as no warning, and the strip stays pale and empty. The larger font is
    // set only with a text, which turns the strip red.
    const QString text = m_memory.result ? m_memory.result->Syu_TeijyakuKeikoku : QString();
    QFont f = w->font();
    if (text.isEmpty()) {
        w->setText(QString());
        w->setStyleSheet(QStringLiteral("background: rgb(192, 192, 255);"));
    } else {
        w->setText(text);
        f.setPointSize(16);
        w->setFont(f);
        w->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    }
}

void TallyScreen::Command1_Click()
{
    int16_t& steel = *m_ctx.Zaisitu_Kubun;
    // Swaps 0 and 1, and takes a value that is neither back to 0.
    steel = steel == 0 ? 1 : 0;
    lbl("Label8")->setText(steel == 1 ? QStringLiteral("その他(NXWなど)") : QStringLiteral("異形(NXW含まず)"));
    // The plain tally knows no processing class: the label and the filter
    // say so, and the next 材料変更 starts its cycle again.
    *m_ctx.Zairyou_Kubun = 0;
    lbl("Label9")->setText(QString::fromUtf8(kClassNames[0]));
    // The plain tally is asked for, while 材料変更 asks for the classified one.
    tallyNow(false);
}

void TallyScreen::Command2_Click()
{
    int16_t& cls = *m_ctx.Zairyou_Kubun;
    // Steps through the five classes and round again: 3 becomes 4, and 4 becomes 5 % 5 = 0, すべて. A
    // value outside 0 to 4 is neither changed nor used as an index into the names.
    if (cls >= 0 && cls <= 4) {
        cls = static_cast<int16_t>((cls + 1) % 5);
        lbl("Label9")->setText(QString::fromUtf8(kClassNames[cls]));
    }
    tallyNow(true);
}

// ---- range entry

bool TallyScreen::rangeKey(TextBox* b, int vbKey)
{
    // Finds which range box has the key; the index doubles as the RangeEntry::Box value, so
    // kRangeBoxes must keep that order. A box that is not one of the four leaves the key to the
    // next handler.
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (b == tbox(kRangeBoxes[i]))
            index = i;
    if (index < 0)
        return false;
    // Up goes back one box without confirming; in the first box the key is used up and nothing
    // moves.
    if (vbKey == VbKey::Up) {
        if (index > 0)
            focusBox(tbox(kRangeBoxes[index - 1]));
        return true;
    }
    // Other keys go on to the box as typing. Return is used up even without a database, when there
    // is nothing to check a number against.
    if (vbKey != VbKey::Return || !m_s.dbGenba)
        return vbKey == VbKey::Return;
    const auto step =
        m_entry.enter(*m_s.dbGenba, static_cast<RangeEntry::Box>(index), static_cast<int32_t>(vb::Val(b->text())));
    // A refused number brings its message and keeps the focus in the same box, so the entry cannot
    // move on past it.
    if (!step.accepted) {
        MsgBox(step.message, Mb::OKOnly);
        focusBox(b);
        return true;
    }
    if (index < 3) {
        focusBox(tbox(kRangeBoxes[index + 1]));
        return true;
    }
    // The range must be stored before tallyNow(), which does nothing without one on a ranged
    // screen.
    m_range = step.range;
    if (filtered() || choices())
        for (const char* n : filterControls())
            control<QWidget>(QString::fromLatin1(n))->show();
    tallyNow(true);
    if (choices())
        Show_HoopTeiOption();
    // The entry panel goes once the last box is accepted, even if the tally then failed; 頁行変更
    // brings it back.
    control<QFrame>(QStringLiteral("SSPanel4"))->hide();
    m_grid->setFocus();
    if (!m_variant.shape)
        refreshWarning();
    return true;
}

void TallyScreen::cmdPGChange_Click()
{
    // m_range and the figures stay as they are, so until the last box is confirmed a filter still
    // tallies the old range.
    control<QFrame>(QStringLiteral("SSPanel4"))->show();
    // A new entry: each box is confirmed again before a range is tallied.
    m_entry.reset();
    focusBox(tbox("txtStartPage"));
}

bool TallyScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The base form goes first, and an event it uses is not looked at again here.
    if (Form::eventFilter(watched, event))
        return true;
    if (!watched->property(kOwnControl).toBool())
        return false;
    auto* b = qobject_cast<TextBox*>(watched);
    if (!b)
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (m_busy)
            return true;
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = vbKeyCode(ke);
        // One printable character that is no digit starts the reset: "a" does, while "5",
        // Backspace (a control character below the space) and keys held with Ctrl go on to the
        // handlers below.
        if (m_ctx.profile.dateLetterResets && isDateBox(b) && !(ke->modifiers() & Qt::ControlModifier)
            && ke->text().size() == 1 && ke->text()[0] >= u' ' && !ke->text()[0].isDigit()) {
            run([&] { dateLetterTyped(); });
            return true;
        }
        // The handlers are tried in turn and the first to take the key ends the search; a key with
        // code 0 is offered to none. The answer stays false if the command does not reach its end.
        bool consumed = false;
        run([&] { consumed = code != 0 && (rangeKey(b, code) || dateKey(b, code) || percentKey(b, code) || shapeKey(b, code)); });
        return consumed;
    }
    // The date boxes are told of the focus, but the event is not consumed, so the box still gets
    // its cursor.
    if (event->type() == QEvent::FocusIn)
        run([&] { dateFocused(b); });
    return false;
}

bool TallyScreen::isDateBox(const TextBox* b) const
{
    return b == tbox("txtYear") || b == tbox("txtMonth") || b == tbox("txtDay");
}

void TallyScreen::dateLetterTyped()
{
    // The three boxes are emptied together, so no half of an old date is left. The commands are
    // then enabled by name, and the panels are not touched.
    for (const char* d : {"txtYear", "txtMonth", "txtDay"})
        tbox(d)->clear();
    setEnabled({"cmdHoop", "CmdVReturn", "cmdUSum", "cmdPrint", "cmdurubon", "cmdPrint2", "Command6", "cmdMeisai",
                "cmdTei", "Command2", "Command3"},
               true);
}

} // namespace qmv::shared
