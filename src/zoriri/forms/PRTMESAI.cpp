/*
 * Prints the selected project's processing details, grouped by shape or with raw stock first, for
 * the whole list or a page/row range, and hands cut-length tallies to an outside program. Loading
 * opens the project database into the session, and a grid previews the list above one of three
 * foot panels. The main panel starts whole-list work, the page panel turns page and row numbers
 * into a range kept in the session, and the shape panel narrows a print by shape number.
 * PageRangeMode in the session tells the shape panel which of the others led to it. Prints that
 * reach the sheet close the form and release the database.
 */
#include "zoriri/forms/PRTMESAI.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/HandOff.h"
#include "shared/RunWait.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/PrintProgress.h"
#include "shared/forms/entry/ShapeFormLook.h"
#include "shared/reports/DetailSheet.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/Tally.h"
#include "zoriri/engine/Activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

using namespace shared::reports;
using shared::tally::GyoRange;

namespace {

// One name serves as the navigator's key, the object name, the name errors are reported under and
// the preview's name, so unload, hide and show depend on it matching.
const QString kName = QStringLiteral("PRTMESAI");
const QString kPicker = QStringLiteral("KEIJOIN");
const QString kInputError = QStringLiteral("入力エラー");
// The names a failing step of a print shows.
const QString kClassify = QStringLiteral("Find_NamazaiYuusen");
// The step names are shown to the user as the whole text of the message when that step fails.
const QString kDimensions = QStringLiteral("Yobi5_KeijouSunpou");
const QString kGroupYuusen = QStringLiteral("Error_Group_PrintData_Yuusen");
const QString kGroupKeijou = QStringLiteral("Error_Group_PrintData_Keijou");

// A null name leaves the label unnamed, which suits captions that are not looked up later. A
// colour of 0 means "keep the palette's own", so black cannot be asked for explicitly.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, quint32 colour = 0)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->move(shared::twipsPx(left), shared::twipsPx(top));
    l->adjustSize();
    if (colour != 0) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(vbColor(qint64(colour))));
        l->setPalette(p);
    }
    return l;
}

// The fixed height keeps a panel from stretching, so the spare height of the form goes to the
// grid. Children are placed by hand in twips, not by a layout.
QWidget* panel(QWidget* parent, const char* name, int heightTwips)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFixedHeight(shared::twipsPx(heightTwips));
    shared::setBackColour(w, 0x00C0C0C0);
    return w;
}

// Empty or non-numeric text gives 0, so a caller that must tell an empty box from a typed 0 has to
// look at the text itself, as Check_KeijouNo does.
int32_t numberOf(const TextBox* b)
{
    return b->text().trimmed().toInt();
}

} // namespace

// Both the installed check in Form_Load and the run in runCutLengthTally take the path from here,
// so the buttons are offered for the same program that is started.
QString PRTMESAI::tallyProgram()
{
    return QStringLiteral("\\qmv\\DADOR\\Ribsel.exe");
}

QString PRTMESAI::tallyFolder()
{
    return QStringLiteral("\\qmv\\");
}

// The layout must exist before buildTop, which adds to it, and the order of adding is the order on
// screen: heading, grid, then the foot panels. All three panels sit in the layout and show()
// leaves one visible.
PRTMESAI::PRTMESAI(Navigator& nav, ZoririApp& app) : Form(nav, kName), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("zev 明細印字"));
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(11);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTop();
    // The list preview, in page and row order, with this form's own pictures.
    m_preview = new ListPreviewGrid(this, m_app.session, {QStringLiteral("頁"), QStringLiteral("行")}, kName,
                                    &shared::shape::detailPreviewProfile);
    // Runs once the preview is ready. QWidget::show is spelled out because the class's own
    // show(Panel) hides the inherited one. The grid takes the focus only if no other control has
    // it yet.
    m_preview->prepared = [this] {
        QWidget::show();
        raise();
        if (!focusWidget())
            m_preview->grid()->setFocus();
    };
    m_preview->grid()->setMinimumHeight(shared::twipsPx(3000));
    layout->addWidget(m_preview->grid(), 1);
    buildMainPanel();
    buildPagePanel();
    buildShapePanel();
    for (QWidget* p : {m_main, m_page, m_shape})
        layout->addWidget(p);
    show(Panel::Main);
}

void PRTMESAI::buildTop()
{
    auto* top = panel(this, "SSPanel1", 600);
    label(top, "Label1", QStringLiteral("現在選択中の工事名"), 120, 150);
    label(top, "lblKojNo", QString(), 2700, 150);
    label(top, "lblKojNa", QString(), 3300, 150);
    m_longName = new QCheckBox(QStringLiteral("正式工事名で印字する"), top);
    m_longName->setObjectName(QStringLiteral("chkLongName"));
    m_longName->move(shared::twipsPx(11000), shared::twipsPx(120));
    m_longName->adjustSize();
    // The cast holds because the constructor installs a QVBoxLayout before calling this.
    static_cast<QVBoxLayout*>(layout())->addWidget(top);
}

// Creates a button whose click runs the given member function through guarded(), the same route
// the function keys take, so a click and its key report errors alike.
QPushButton* PRTMESAI::button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                              int height, void (PRTMESAI::*action)())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(shared::twipsPx(left), shared::twipsPx(top), shared::twipsPx(width), shared::twipsPx(height));
    connect(b, &QPushButton::clicked, this, [this, action] { guarded(action); });
    return b;
}

TextBox* PRTMESAI::box(QWidget* parent, const char* name, int left, int top, int width, int maxBytes)
{
    auto* b = new TextBox(QString::fromLatin1(name), parent);
    b->setGeometry(shared::twipsPx(left), shared::twipsPx(top), shared::twipsPx(width), shared::twipsPx(360));
    // The limit is counted in bytes; with digits only, that equals the number of characters.
    b->setMaxLengthB(maxBytes);
    b->setDigitsOnly(true);
    // Selecting the old number on entry lets the next digit typed replace it.
    connect(b, &TextBox::gotFocus, b, [b] { b->selectAll(); });
    return b;
}

void PRTMESAI::buildMainPanel()
{
    m_main = panel(this, "SSPanel3", 1200);
    auto* frame = new QGroupBox(QStringLiteral("【加工明細 一括印字】"), m_main);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(shared::twipsPx(135), shared::twipsPx(45), shared::twipsPx(8460), shared::twipsPx(1050));
    shared::setBackColour(frame, 0x00C0FFFF);
    button(frame, "cmdKeijouAllPagePrint", QStringLiteral("形状別 印字（F1）"), 135, 405, 2535, 450,
           &PRTMESAI::cmdKeijouAllPagePrint_Click);
    button(frame, "cmdNamaAllPagePrint", QStringLiteral("生材優先 印字（F2）"), 2925, 405, 2535, 450,
           &PRTMESAI::cmdNamaAllPagePrint_Click);
    // This button and m_cutPage are kept as members because Form_Activate shows or hides them; the
    // other buttons of these two panels need no later access.
    m_ribsel = button(frame, "cmdRibselPrint", QStringLiteral("切寸集計印字（F3）"), 5715, 405, 2535, 450,
                      &PRTMESAI::cmdRibselPrint_Click);
    button(m_main, "cmdPartPagePrint", QStringLiteral("頁行別 印字（F5）"), 9120, 435, 2535, 450,
           &PRTMESAI::cmdPartPagePrint_Click);
    button(m_main, "cmdExit", QStringLiteral("終了（ESC）"), 13200, 405, 1800, 450, &PRTMESAI::cmdExit_Click);
}

void PRTMESAI::buildPagePanel()
{
    m_page = panel(this, "SSPanel2", 1100);
    label(m_page, "Label11", QStringLiteral("【頁行入力：入力後 Enterキー、←・→キーで移動】"), 195, 90, 0x00008000);
    label(m_page, nullptr, QStringLiteral("開始"), 195, 480);
    m_startPage = box(m_page, "txtStartPage", 765, 435, 800, 5);
    label(m_page, nullptr, QStringLiteral("頁"), 1600, 480);
    m_startGyo = box(m_page, "txtStartGyo", 1965, 435, 660, 2);
    label(m_page, nullptr, QStringLiteral("行 ～"), 2660, 480);
    label(m_page, nullptr, QStringLiteral("終了"), 3330, 480);
    m_endPage = box(m_page, "txtEndPage", 3900, 435, 800, 5);
    label(m_page, nullptr, QStringLiteral("頁"), 4730, 480);
    m_endGyo = box(m_page, "txtEndGyo", 5085, 435, 600, 2);
    label(m_page, nullptr, QStringLiteral("行"), 5720, 480);
    button(m_page, "cmDoKeijouPage", QStringLiteral(" 形状別 印字          (F1)"), 6435, 360, 1800, 645,
           &PRTMESAI::cmDoKeijouPage_Click);
    button(m_page, "cmDoNamaPage", QStringLiteral("生材優先 印字       （F2）"), 8280, 360, 1800, 645,
           &PRTMESAI::cmDoNamaPage_Click);
    m_cutPage = button(m_page, "cmDoCutPage", QStringLiteral("切寸集計印字       （F3）"), 10125, 360, 1800, 645,
                       &PRTMESAI::cmDoCutPage_Click);
    button(m_page, "cmdEndPage", QStringLiteral("終了（ESC）"), 13200, 240, 1500, 645, &PRTMESAI::cmdEndPage_Click);
}

void PRTMESAI::buildShapePanel()
{
    m_shape = panel(this, "SSPanel4", 1100);
    label(m_shape, "Label15", QStringLiteral("【形状別印字：入力後 Enterキー、←・→キーで移動】"), 192, 96, 0x00008000);
    label(m_shape, "Label13", QStringLiteral("形状番号"), 192, 480);
    m_startKei = box(m_shape, "txtStartKeijouNo", 1320, 432, 800, 5);
    label(m_shape, nullptr, QStringLiteral("～"), 2300, 480);
    m_endKei = box(m_shape, "txtEndKeijouNo", 2760, 432, 852, 3);
    // This caption is only the starting one: the handler that opens the panel replaces it with a
    // whole-list or a page/row wording.
    m_keijouBetu = button(m_shape, "cmDoKeijouBetu", QStringLiteral(" 形状別 頁行別　印字(F1)"), 6435, 240, 2940, 615,
                          &PRTMESAI::cmDoKeijouBetu_Click);
    button(m_shape, "cmdEndKeijouNo", QStringLiteral("終了（ESC）"), 13200, 240, 1500, 615,
           &PRTMESAI::cmdEndKeijouNo_Click);
}

void PRTMESAI::Form_Load()
{
    Session& s = m_app.session;
    // Form_KeyDown compares the focused box itself, so it has to see keys before the boxes use
    // them.
    setKeyPreview(true);
    FillScreen(this);
    const QString path = shared::handoff::projectDatabasePath(s.SentakuDBMei);
    if (path.isEmpty()) {
        // An unusable name or a failed open is reported but does not stop the load; the form then
        // comes up with its labels filled, and the preview opens only if the session holds a
        // database.
        MsgBox(shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei), Mb::OKOnly | Mb::Exclamation);
    } else {
        try {
            s.dbGenba = DatabaseRegistry::open(path, false);
        } catch (const DbError& e) {
            MsgBox(activationFailureMessage(s.SentakuDBMei.trimmed(), e), Mb::OKOnly | Mb::Exclamation);
        }
    }
    // The preview reads the list and makes its first pictures once the
    // form has loaded.
    if (s.dbGenba)
        m_preview->open();
    // Pads the project number to three places by keeping the last three characters: 7 becomes
    // "0007" and then "007", 42 becomes "00042" and then "042".
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QStringLiteral("000%1").arg(s.CurKojNo).right(3));
    control<QLabel>(QStringLiteral("lblKojNa"))->setText(s.CurKojNa);
    // The labels were sized while empty, so they must be resized to the text they now hold.
    for (const char* name : {"lblKojNo", "lblKojNa"})
        control<QLabel>(QString::fromLatin1(name))->adjustSize();
    // Asked once per load. Form_Activate and the F3 key both go by this stored answer, so the key
    // and the buttons agree.
    m_tallyInstalled = ProcessRunner::instance().isInstalled(tallyProgram());
}

void PRTMESAI::Form_Activate()
{
    m_ribsel->setVisible(m_tallyInstalled);
    m_cutPage->setVisible(m_tallyInstalled);
}

// Switches the foot panel only. Focus is left to the caller, which knows the box or button to go
// to.
void PRTMESAI::show(Panel p)
{
    // Hide before show, so two panels never share the foot.
    m_main->setVisible(false);
    m_page->setVisible(false);
    m_shape->setVisible(false);
    (p == Panel::Main ? m_main : p == Panel::Page ? m_page : m_shape)->setVisible(true);
}

PRTMESAI::Panel PRTMESAI::shownPanel() const
{
    // isHidden reads each panel's own flag, so the answer is right even while the form itself is
    // not on screen; isVisible would be false for all of them then.
    if (!m_main->isHidden())
        return Panel::Main;
    if (!m_page->isHidden())
        return Panel::Page;
    return Panel::Shape;
}

// Runs a handler under runReported with this form's name. Handlers may unload the form, so nothing
// here touches members after the call.
void PRTMESAI::guarded(void (PRTMESAI::*action)())
{
    runReported(kName, [this, action] { (this->*action)(); });
}

// Returns true when the key has been used up and false to let it go on. The walk through the boxes
// is tried first; with the focus elsewhere, Enter, Left and Right fall through the switch unused.
bool PRTMESAI::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    QWidget* focus = focusWidget();
    // The boxes' own keys: Enter and the arrows walk the boxes.
    const bool forward = vbKey == VbKey::Return || vbKey == VbKey::Right;
    if (forward || vbKey == VbKey::Left) {
        auto go = [](TextBox* b) {
            b->setFocus();
            b->selectAll();
        };
        // Left in the first box has no box to go back to, so it returns to the main panel.
        if (focus == m_startPage) {
            if (forward)
                go(m_startGyo);
            else
                show(Panel::Main);
            return true;
        }
        if (focus == m_startGyo) {
            go(forward ? m_endPage : m_startPage);
            return true;
        }
        if (focus == m_endPage) {
            go(forward ? m_endGyo : m_startGyo);
            return true;
        }
        // Enter in the last box counts as finishing the range and starts the by-shape print, as F1
        // does on this panel.
        if (focus == m_endGyo) {
            if (forward)
                guarded(&PRTMESAI::cmDoKeijouPage_Click);
            else
                go(m_endPage);
            return true;
        }
        if (focus == m_startKei) {
            if (forward)
                go(m_endKei);
            else
                cmdEndKeijouNo_Click();
            return true;
        }
        if (focus == m_endKei) {
            if (forward)
                guarded(&PRTMESAI::cmDoKeijouBetu_Click);
            else
                go(m_startKei);
            return true;
        }
    }
    // The same function key means a different handler on each panel, so the panel is read once,
    // before the dispatch.
    const Panel p = shownPanel();
    switch (vbKey) {
    case VbKey::F1:
        guarded(p == Panel::Main   ? &PRTMESAI::cmdKeijouAllPagePrint_Click
                : p == Panel::Page ? &PRTMESAI::cmDoKeijouPage_Click
                                   : &PRTMESAI::cmDoKeijouBetu_Click);
        return true;
    // The shape panel has no F2 action; the key is still swallowed there.
    case VbKey::F2:
        if (p == Panel::Main)
            guarded(&PRTMESAI::cmdNamaAllPagePrint_Click);
        else if (p == Panel::Page)
            guarded(&PRTMESAI::cmDoNamaPage_Click);
        return true;
    case VbKey::F3:
        // The key the tally buttons' captions name, while they show.
        if (!m_tallyInstalled || p == Panel::Shape)
            return false;
        guarded(p == Panel::Main ? &PRTMESAI::cmdRibselPrint_Click : &PRTMESAI::cmDoCutPage_Click);
        return true;
    case VbKey::F5:
        guarded(&PRTMESAI::cmdPartPagePrint_Click);
        return true;
    // Escape goes back one level: from the shape panel to the panel it was opened from, from the
    // page panel to the main one, and from there out of the form.
    case VbKey::Escape:
        guarded(p == Panel::Main   ? &PRTMESAI::cmdExit_Click
                : p == Panel::Page ? &PRTMESAI::cmdEndPage_Click
                                   : &PRTMESAI::cmdEndKeijouNo_Click);
        return true;
    case VbKey::PageUp:
        moveGridRow(-5);
        return true;
    case VbKey::PageDown:
        moveGridRow(5);
        return true;
    case VbKey::Up:
        moveGridRow(-1);
        return true;
    case VbKey::Down:
        moveGridRow(1);
        return true;
    default:
        return false;
    }
}

void PRTMESAI::moveGridRow(int rows)
{
    m_preview->moveBy(rows);
}

// --- Main panel -------------------------------------------------------------

void PRTMESAI::cmdPartPagePrint_Click()
{
    // Mode -1 stands for a page/row range and 0 for the whole list; readers only test for zero or
    // non-zero. The row numbers themselves are stored later, by checkPageRange.
    m_app.session.PageRangeMode = -1;
    show(Panel::Page);
    m_startPage->setFocus();
}

void PRTMESAI::cmdKeijouAllPagePrint_Click()
{
    // The picker is loaded before openShapePicker so that Set_KeijouNoRange finds it and can fill
    // its boxes. The mode must also be set by then, as it decides which rows the shape bounds come
    // from.
    navigator().load(kPicker);
    m_app.session.PageRangeMode = 0;
    m_keijouBetu->setText(QStringLiteral("形状別　印字(F1)"));
    show(Panel::Shape);
    openShapePicker();
}

void PRTMESAI::cmdNamaAllPagePrint_Click()
{
    Session& s = m_app.session;
    s.PageRangeMode = 0;
    // Classes and dimensions are rewritten before grouping, and a failure here ends the print
    // before any groups are built.
    if (!step(kClassify, [&] { shared::tally::rewriteClassesAndDimensions(*s.dbGenba); }))
        return;
    std::vector<DetailGroup> groups;
    if (step(kGroupYuusen, [&] {
            // A non-zero TeijyakuCheck picks the second grouping, and printSheet passes the same
            // flag to the sheet, so the two must stay in step. nullopt stands for every row.
            groups = m_app.TeijyakuCheck != 0 ? Group_PrintData_Yuusen2(*s.dbGenba, std::nullopt)
                                              : Group_PrintData_Yuusen(*s.dbGenba, std::nullopt);
        }))
        printSheet(groups);
}

void PRTMESAI::cmdRibselPrint_Click()
{
    // The hand-off has to be written before the program starts, since the run itself passes no
    // range.
    shared::handoff::writeKirisunAll();
    runCutLengthTally();
}

void PRTMESAI::cmdExit_Click()
{
    // The session lets go of the database before the form is unloaded. The navigator reference is
    // taken first because the form may no longer exist after unload, so no member is used past
    // that point.
    m_app.session.dbGenba.reset();
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("SUBMENU"));
}

// --- Page/row panel ---------------------------------------------------------

bool PRTMESAI::checkPageRange()
{
    // Turns the four boxes into first and last row numbers. Empty boxes go in as 0 and
    // resolveRowRange judges them. Success stores the rows in the session; refusal leaves the
    // stored rows alone, clears all four boxes and starts the entry again.
    Session& s = m_app.session;
    const auto range = shared::tally::resolveRowRange(*s.dbGenba, {numberOf(m_startPage), numberOf(m_startGyo)},
                                                      {numberOf(m_endPage), numberOf(m_endGyo)});
    if (range.ok()) {
        s.PageRangeFirstGyoNo = range.value->first;
        s.PageRangeLastGyoNo = range.value->last;
        return true;
    }
    MsgBox(range.message, Mb::CancelTryContinue, kInputError);
    for (TextBox* b : {m_startPage, m_startGyo, m_endPage, m_endGyo})
        b->clear();
    m_startPage->setFocus();
    return false;
}

void PRTMESAI::cmDoKeijouPage_Click()
{
    // The dimension lists are rewritten here, before the shape panel opens, which is why
    // Print_KeijouBetuPage does not do it again.
    if (!step(kDimensions, [this] { shared::tally::rewriteDimensionLists(*m_app.session.dbGenba); }))
        return;
    navigator().load(kPicker);
    if (!checkPageRange())
        return;
    // Set only after the range has passed, so the shape bounds and the later print use rows that
    // were just resolved.
    m_app.session.PageRangeMode = -1;
    m_keijouBetu->setText(QStringLiteral("形状別　頁行別　印字(F1)"));
    show(Panel::Shape);
    openShapePicker();
}

void PRTMESAI::cmDoNamaPage_Click()
{
    Session& s = m_app.session;
    if (!step(kClassify, [&] { shared::tally::rewriteClassesAndDimensions(*s.dbGenba); }))
        return;
    if (!checkPageRange())
        return;
    // The rows come from the session, where the check above has just put them.
    const GyoRange rows{s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo};
    std::vector<DetailGroup> groups;
    if (step(kGroupYuusen, [&] {
            groups = m_app.TeijyakuCheck != 0 ? Group_PrintData_Yuusen2(*s.dbGenba, rows)
                                              : Group_PrintData_Yuusen(*s.dbGenba, rows);
        }))
        printSheet(groups);
}

void PRTMESAI::cmDoCutPage_Click()
{
    if (!checkPageRange())
        return;
    // The check only decides whether to go on: the tally program is given the page and row texts
    // as typed, not the resolved row numbers.
    shared::handoff::writeKirisunRange(m_startPage->text(), m_startGyo->text(), m_endPage->text(), m_endGyo->text());
    runCutLengthTally();
}

void PRTMESAI::cmdEndPage_Click()
{
    show(Panel::Main);
}

void PRTMESAI::runCutLengthTally()
{
    Navigator& nav = navigator();
    nav.hide(kName);
    // Lets the hiding take effect on screen before the wait for the tally program begins.
    QCoreApplication::processEvents();
    // The tally program runs in the suite's folder; this program's own
    // current folder stays as it is.
    shared::ShellWaitLoop(tallyProgram(), 0, tallyFolder());
    nav.show(kName);
}

// --- Shape-number panel -----------------------------------------------------

void PRTMESAI::Set_KeijouNoRange()
{
    // Finds the lowest and highest shape number within the current rows and offers them as the
    // default range. m_min and m_max also stay as the limits Check_KeijouNo applies later.
    const Session& s = m_app.session;
    std::optional<GyoRange> rows;
    if (s.PageRangeMode != 0)
        rows = GyoRange{s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo};
    const auto [min, max] = shapeNumberBounds(*s.dbGenba, rows);
    m_min = min;
    m_max = max;
    Form* picker = navigator().form(kPicker);
    // This form and the picker have boxes of the same names, so one loop fills both. A picker that
    // is not loaded comes back null and is skipped.
    for (QWidget* owner : {static_cast<QWidget*>(this), static_cast<QWidget*>(picker)}) {
        if (!owner)
            continue;
        owner->findChild<TextBox*>(QStringLiteral("txtStartKeijouNo"))->setText(QString::number(m_min));
        owner->findChild<TextBox*>(QStringLiteral("txtEndKeijouNo"))->setText(QString::number(m_max));
    }
    m_startKei->setFocus();
}

void PRTMESAI::openShapePicker()
{
    Set_KeijouNoRange();
    // The callback runs after the picker closes, by which time this form may be gone; the guarded
    // pointer tells.
    QPointer<PRTMESAI> self(this);
    navigator().showModal(kPicker, [self] {
        if (!self)
            return;
        // A picker closed by its frame is gone: the boxes are read from a
        // new one, empty, and the print's check judges them.
        if (Form* picker = self->navigator().load(kPicker)) {
            self->m_startKei->setText(picker->control<TextBox>(QStringLiteral("txtStartKeijouNo"))->text());
            self->m_endKei->setText(picker->control<TextBox>(QStringLiteral("txtEndKeijouNo"))->text());
        }
        // Closing the picker prints nothing by itself: the numbers are copied over and the print
        // button waits for the user.
        self->m_keijouBetu->setFocus();
    });
}

bool PRTMESAI::Check_KeijouNo()
{
    // With bounds 3 to 40, a start of 2 is refused and reset to 3, an end of 41 is reset to 40,
    // and 12 to 8 is refused with the end set to 40. An empty end reads as 0 but is exempt from
    // the order test and takes the start's value, so 12 with no end means 12 to 12.
    const int32_t start = numberOf(m_startKei);
    const int32_t end = numberOf(m_endKei);
    // Returns false every time so that each check can return its result directly, after putting an
    // accepted bound back in the box.
    auto refuse = [](const QString& text, TextBox* box, int32_t value) {
        MsgBox(text, Mb::CancelTryContinue, kInputError);
        box->setText(QString::number(value));
        box->setFocus();
        return false;
    };
    if (start < m_min)
        return refuse(QStringLiteral("形状Noの最小値より小さい値は、入力できません"), m_startKei, m_min);
    if (end > m_max)
        return refuse(QStringLiteral("形状Noの最大値より大きい値は、入力できません"), m_endKei, m_max);
    if (start > end && !m_endKei->text().isEmpty())
        return refuse(QStringLiteral("左側より小さい値は、入力できません"), m_endKei, m_max);
    if (m_endKei->text().isEmpty())
        m_endKei->setText(m_startKei->text());
    return true;
}

void PRTMESAI::cmDoKeijouBetu_Click()
{
    if (!Check_KeijouNo())
        return;
    const int answer = MsgBox(QStringLiteral("太さ別に改ページしますか？"), Mb::YesNo | Mb::Question,
                              QStringLiteral("太さ別改ページ"));
    m_kaipage = answer == Mb::Yes ? 1 : 0;
    // Read only after the check, which may have filled in an empty end box.
    const int32_t first = numberOf(m_startKei);
    const int32_t last = numberOf(m_endKei);
    // A print that reaches the sheet unloads this form through cmdExit_Click, so members may be
    // touched afterwards only if the pointer still holds.
    QPointer<PRTMESAI> self(this);
    if (m_app.session.PageRangeMode != 0)
        Print_KeijouBetuPage(first, last);
    else
        Print_KeijouIkkatu(first, last);
    // The form survives when a step fails. The answer is then dropped, so a raw-stock print, which
    // does not ask the question, cannot inherit the page breaks.
    if (self)
        self->m_kaipage = 0;
}

void PRTMESAI::cmdEndKeijouNo_Click()
{
    // The mode remembers which panel led here, so leaving returns to that one.
    show(m_app.session.PageRangeMode != 0 ? Panel::Page : Panel::Main);
}

void PRTMESAI::Print_KeijouIkkatu(int32_t first, int32_t last)
{
    Session& s = m_app.session;
    s.PageRangeMode = 0;
    // The whole-list route has not rewritten the dimension lists yet, unlike the page route, so it
    // does so before grouping.
    if (!step(kDimensions, [&] { shared::tally::rewriteDimensionLists(*s.dbGenba); }))
        return;
    printShapes(std::nullopt, first, last);
}

void PRTMESAI::Print_KeijouBetuPage(int32_t first, int32_t last)
{
    const Session& s = m_app.session;
    printShapes(GyoRange{s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo}, first, last);
}

void PRTMESAI::printShapes(const std::optional<GyoRange>& rows, int32_t first, int32_t last)
{
    // Shared end of both by-shape prints: rows limits the list, or nullopt takes all of it, and
    // first to last limits the shape numbers.
    Database& db = *m_app.session.dbGenba;
    std::vector<DetailGroup> groups;
    if (step(kGroupKeijou, [&] {
            groups = m_app.TeijyakuCheck != 0 ? Group_PrintData_Keijou2(db, rows, first, last)
                                              : Group_PrintData_Keijou(db, rows, first, last);
        }))
        printSheet(groups);
}

bool PRTMESAI::step(const QString& name, const std::function<void()>& work)
{
    // Only database errors are turned into a false result; anything else passes up to the caller.
    try {
        work();
        return true;
    } catch (const DbError&) {
        // Each step rolls its writes back; it says its name, as the print's
        // steps always have, and nothing is printed.
        MsgBox(name, Mb::OKOnly);
        return false;
    }
}

void PRTMESAI::printSheet(const std::vector<DetailGroup>& groups)
{
    Session& s = m_app.session;
    // Gathers what the sheet needs from the application, the session and the tick box. The
    // page-break flag is non-zero only when cmDoKeijouBetu_Click got a yes.
    DetailSheetSettings settings;
    settings.TeijyakuCheck = m_app.TeijyakuCheck;
    settings.KakouchoJyuuryo = m_app.KakouchoJyuuryo;
    settings.kaipage = m_kaipage != 0;
    settings.formalName = m_longName->isChecked();
    settings.projectName = settings.formalName ? s.CurKojLongNa : s.CurKojNa;
    m_lastPrintKaipage = m_kaipage;
    {
        // PRINTDLG shows each page and goes before any word on the outcome.
        shared::PrintProgress progress(this);
        // The sheet is given a way to close the progress window itself. The enclosing block also
        // ends that window's life before cmdExit_Click unloads the form it belongs to.
        Print_DetailSheet(s, groups, settings, progress.callback(), [&progress] { progress.close(); });
    }
    // Every print leaves the form, whatever the sheet did.
    cmdExit_Click();
}

} // namespace qmv::zoriri
