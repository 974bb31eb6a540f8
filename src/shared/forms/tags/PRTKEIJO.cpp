/*
 * Leads the clerk through a chain of panels and then prints tags grouped by shape, either on a
 * built-in layout or through the separate tag printer program. The usual path is chooseOrder(),
 * memoDone(), a choice of all rows, a row range or marked rows, shapePanel() and print(). Each
 * step leaves its answer in the form or the session, and print() collects them, holds the list,
 * groups its lines and asks for the paper. The answer arrives in a callback that runs
 * printBuiltIn() or printFree() and then leave(). The project opened in Form_Load, the marks visit
 * and the hold on the list all end in leave() at the latest.
 */
#include "shared/forms/tags/PRTKEIJO.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/DiameterColors.h"
#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/PageRangeCheck.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ReportPrinter.h"
#include "shared/Session.h"
#include "shared/forms/PrintProgress.h"
#include "shared/forms/tags/TagFormParts.h"
#include "shared/forms/tags/TagForms.h"
#include "shared/schema/Schema.h"
#include "shared/tags/RowTagLayouts.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagLookups.h"
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagTexts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qmv::shared::forms {

using namespace tags;
using shared::reports::DetailGroup;

namespace {

const QString kFormName = QString::fromLatin1(PRTKEIJO::kName);
const QString kInputError = QStringLiteral("入力エラー");
const QString kNoData = QStringLiteral("印字データがありません");

// The page panel names the print order chosen on the first panel.
QString pageHeading(int16_t order)
{
    // The order flag is -1 for raw material first; every other value, such as the 0 set by F5,
    // means shape number first.
    return order == -1 ? QStringLiteral("【エフ・形状別 生材優先印字】") : QStringLiteral("【エフ・形状別 形状番号優先印字】");
}

void inputError(const QString& text)
{
    MsgBox(text, Mb::CancelTryContinue | Mb::Exclamation, kInputError);
}

} // namespace

PRTKEIJO::PRTKEIJO(Navigator& nav, ShapeTagFormContext context) : Form(nav, kFormName), m_ctx(std::move(context))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("エフ・形状別 印字"));
    // The list of lines takes the screen: as many lines as it can show.
    FillScreen(this);
    build();
    setKeyPreview(true);
}

// Returns a reference so that an assignment reaches the program-wide filter when the context
// points to one. That value outlives the form, while the local one goes with it. order() works the
// same way.
int16_t& PRTKEIJO::filter()
{
    return m_ctx.tag.jidoukiFilter ? *m_ctx.tag.jidoukiFilter : m_localFilter;
}

int16_t& PRTKEIJO::order()
{
    return m_ctx.namazaiYuusenFlag ? *m_ctx.namazaiYuusenFlag : m_localOrder;
}

void PRTKEIJO::build()
{
    auto* layout = new QVBoxLayout(this);
    QWidget* header = projectHeader(this, layout);
    if (m_ctx.preview)
        m_preview = m_ctx.preview(this, layout, m_ctx.tag.session);
    // The caption is itself the current setting: it is empty until Form_Activate reads it, and
    // cycleNameLine() works out the next value from it.
    m_inji = tagButton(header, "SSCommand1", QString(), this, [this] { cycleNameLine(); });

    m_first = tagPanel(this, "picSelectYusen", QStringLiteral("【エフ・形状別印字】"));
    tagButton(m_first, "cmdNamazaiPrint", QStringLiteral("形状別・生材優先印字（F1）"), this, [this] { chooseOrder(-1); });
    tagButton(m_first, "cmdBangouPrint", QStringLiteral("形状別・形状番号優先印字（F5）"), this,
              [this] { chooseOrder(0); });
    tagButton(m_first, "EfuKKipan", QStringLiteral("自動機・通常加工混在（F2）"), this, [this] { chooseFilter(1); });
    tagButton(m_first, "EfuKKjidou", QStringLiteral("自動加工機分のみ　（F3）"), this, [this] { chooseFilter(2); });
    tagButton(m_first, "EfuKKta", QStringLiteral("通常加工分のみ 　（F4）"), this, [this] { chooseFilter(3); });
    tagButton(m_first, "cmdExit", QStringLiteral("終了（ESC）"), this, [this] { leave(); });

    m_memoPanel = tagPanel(this, "picInputMemo", QStringLiteral("【メモ入力：入力後 Enterキー】"));
    m_memoBox = new TextBox(QStringLiteral("txtMemo"), m_memoPanel);
    m_memoBox->setMaxLength(40);
    connect(m_memoBox, &TextBox::gotFocus, m_memoBox, [b = m_memoBox] { b->selectAll(); });
    m_memoPanel->layout()->addWidget(m_memoBox);
    tagButton(m_memoPanel, "cmdMemoEnd", QStringLiteral("入力終了（Enter）"), this, [this] { memoDone(true); });
    tagButton(m_memoPanel, "cmdMemoNone", QStringLiteral("メモなし（ESC）"), this, [this] { memoDone(false); });

    m_pagePanel = tagPanel(this, "picSelectPage", pageHeading(-1));
    // Fetched while the panel has just been made. Qt does not promise which label it returns when
    // several stand side by side, so this has to come before further labels are added.
    m_pageHeading = m_pagePanel->findChild<QLabel*>();
    tagButton(m_pagePanel, "cmdAllPagePrint", QStringLiteral("加工・エフ一括印字（F1）"), this, [this] { allPages(); });
    tagButton(m_pagePanel, "cmdPartPagePrint", QStringLiteral("加工・エフ頁行印字（F5）"), this, [this] { pageRange(); });
    tagButton(m_pagePanel, "cmdSelectPrint", QStringLiteral("加工エフ・選択印字　（F7）"), this, [this] { selective(); });
    tagButton(m_pagePanel, "cmdEndPage", QStringLiteral("終了（ESC）"), this, [this] { show(m_first); });

    m_rangePanel = pageRangePanel(this, m_rangeBoxes, [this] { runPageRange(); }, [this] { show(m_pagePanel); });
    m_selectPanel =
        markRangePanel(this, m_selectBoxes, [this] { markRange(); }, [this] { printMarked(); }, [this] { leave(); });

    m_shapePanel = tagPanel(this, "picSelectkeijou", QStringLiteral("【形状別印字：入力後 Enterキー、←・→キーで移動】"));
    m_shapePanel->layout()->addWidget(new QLabel(QStringLiteral("形状番号"), m_shapePanel));
    m_startShape = new TextBox(QStringLiteral("txtStartKeijouNo"), m_shapePanel);
    m_startShape->setMaxLengthB(5);
    m_endShape = new TextBox(QStringLiteral("txtEndKeijouNo"), m_shapePanel);
    m_endShape->setMaxLengthB(3);
    for (TextBox* t : {m_startShape, m_endShape}) {
        t->setDigitsOnly(true);
        connect(t, &TextBox::gotFocus, t, [t] { t->selectAll(); });
        m_shapePanel->layout()->addWidget(t);
        if (t == m_startShape)
            m_shapePanel->layout()->addWidget(new QLabel(QStringLiteral("～"), m_shapePanel));
    }
    tagButton(m_shapePanel, "cmDoKeijouBetu", QStringLiteral("印字(F1)"), this, [this] { print(); });
    tagButton(m_shapePanel, "cmdEndKeijouNo", QStringLiteral("終了（ESC）"), this, [this] { backFromShapes(); });

    // The first panel is the one left visible; from here show() swaps them.
    for (QWidget* p : {m_memoPanel, m_pagePanel, m_rangePanel, m_selectPanel, m_shapePanel})
        p->hide();
    // Without a list the panels stand at the top.
    if (!m_preview)
        layout->addStretch(1);
}

void PRTKEIJO::Form_Load()
{
    Session& s = m_ctx.tag.session;
    m_markedOnly = false;
    openTagProject(s, this);
    // The marks of an earlier visit go now, as in the bulk tag print
    // (MarksVisit); while another program's step has the list none of them
    // counts until the clerk's first mark.
    m_visit = std::make_unique<tags::MarksVisit>();
    if (s.dbGenba) {
        try {
            // A true answer from open() also withdraws the note that the marks pass is still owed.
            // A failure is logged and not shown, and the form opens all the same.
            if (m_visit->open(*s.dbGenba))
                shared::setPassOwed(*s.dbGenba, kTagMarksPass, false);
        } catch (const std::exception& e) {
            shared::logFailure(formName() + QStringLiteral(" (tag marks not cleared)"), e);
        }
    }
    // The preview gets the visit before it opens the list, so that it knows whose marks count when
    // it first reads the lines.
    if (m_preview)
        m_preview->useVisit(m_visit.get());
    if (m_preview && s.dbGenba)
        m_preview->open();
}

// Name line and paper settings are read again at each activation, since other screens can change
// them. It is also the place where the name-line button is enabled again after chooseOrder() or
// selective() disabled it.
void PRTKEIJO::Form_Activate()
{
    m_inji->setText(readInji());
    m_inji->setEnabled(true);
    m_held = HeldTagSettings::read();
    showFilterButtons(m_ctx.tag.jidouKikaiUmu == 1);
}

void PRTKEIJO::showFilterButtons(bool filters)
{
    for (const char* name : {"cmdNamazaiPrint", "cmdBangouPrint"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(!filters);
    // chooseFilter() brings back the two order buttons but not this one, so the selection button
    // stays hidden where jidouKikaiUmu is 1.
    control<QWidget>(QStringLiteral("cmdSelectPrint"))->setVisible(!filters);
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(filters);
}

// Shows the given panel and hides the other five, so callers need not know which one was open.
void PRTKEIJO::show(QWidget* panel)
{
    for (QWidget* p : {m_first, m_memoPanel, m_pagePanel, m_rangePanel, m_selectPanel, m_shapePanel})
        p->setVisible(p == panel);
}

bool PRTKEIJO::mayBegin()
{
    // Refused before the memo, the range or the shapes are asked while an
    // entry has the list open; the list is held only once they are typed
    // and its lines are read.
    return tagPrintMayBegin(m_ctx.tag.session);
}

// Does nothing when no hold was ever taken. The error paths call it before their message, so the
// list is not kept from others while the message waits for an answer.
void PRTKEIJO::letGoOfList()
{
    if (m_stamping)
        m_stamping->letGo();
}

// Nothing is changed when the list is in use: the check stands before the order is stored. Once
// the order is set the name-line button is disabled, so the setting stays put during the following
// steps.
void PRTKEIJO::chooseOrder(int16_t flag)
{
    if (!mayBegin())
        return;
    order() = flag;
    m_pageHeading->setText(pageHeading(flag));
    m_inji->setEnabled(false);
    show(m_memoPanel);
    m_memoBox->setFocus();
}

void PRTKEIJO::chooseFilter(int16_t f)
{
    filter() = f;
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta"})
        control<QWidget>(QString::fromLatin1(name))->hide();
    for (const char* name : {"cmdNamazaiPrint", "cmdBangouPrint"})
        control<QWidget>(QString::fromLatin1(name))->show();
}

void PRTKEIJO::cycleNameLine()
{
    const QString next = nextInji(m_inji->text());
    m_inji->setText(next);
    writeInji(next);
}

void PRTKEIJO::memoDone(bool keep)
{
    // Without a memo the stored text is empty, but the box keeps what was typed and offers it,
    // selected, when it next gets the focus.
    m_memo = keep ? m_memoBox->text().trimmed() : QString();
    show(m_pagePanel);
}

void PRTKEIJO::allPages()
{
    // Mode 0 makes rowRange() return no range, so row numbers left in the session by an earlier
    // range are ignored.
    m_ctx.tag.session.PageRangeMode = 0;
    shapePanel();
}

void PRTKEIJO::pageRange()
{
    m_ctx.tag.session.PageRangeMode = -1;
    show(m_rangePanel);
    m_rangeBoxes[0]->setFocus();
}

void PRTKEIJO::runPageRange()
{
    Session& s = m_ctx.tag.session;
    // On success the session's first and last row numbers are what rowRange() hands on. On failure
    // all four boxes are emptied and the panel stays, so the entry starts over.
    if (!checkPrintRange(s, {boxValue(m_rangeBoxes[0]), boxValue(m_rangeBoxes[1])},
                         {boxValue(m_rangeBoxes[2]), boxValue(m_rangeBoxes[3])})) {
        for (TextBox* b : m_rangeBoxes)
            b->clear();
        m_rangeBoxes[0]->setFocus();
        return;
    }
    shapePanel();
}

void PRTKEIJO::selective()
{
    m_inji->setEnabled(false);
    m_pagePanel->hide();
    m_first->hide();
    m_selectPanel->show();
    m_selectBoxes[0]->setFocus();
    m_markedOnly = false;
    try {
        // Marks count only when this visit owns them and at least one row has one. A database
        // error is taken as no marks, and printMarked() counts again before it prints.
        m_markedOnly = m_ctx.tag.session.dbGenba && m_visit && m_visit->own()
                       && markedRowCount(*m_ctx.tag.session.dbGenba) > 0;
    } catch (const DbError&) {
        m_markedOnly = false;
    }
}

void PRTKEIJO::markRange()
{
    Session& s = m_ctx.tag.session;
    s.PageRangeMode = -1;
    const bool ok = checkPrintRange(s, {boxValue(m_selectBoxes[0]), boxValue(m_selectBoxes[1])},
                                    {boxValue(m_selectBoxes[2]), boxValue(m_selectBoxes[3])});
    if (ok) {
        try {
            markRowsForPrint(*s.dbGenba, s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo, m_visit.get());
            // The first mark can change whose marks count, so the preview is given the visit again
            // after marking.
            if (m_preview)
                m_preview->useVisit(m_visit.get());
        } catch (const std::exception& e) {
            shared::sayFailure(formName(), QStringLiteral("印刷する行に印を付けられませんでした。"), e);
        }
    }
    // The boxes are emptied after a failure as well as after success, ready for the next range.
    for (TextBox* b : m_selectBoxes)
        b->clear();
    m_selectBoxes[0]->setFocus();
}

void PRTKEIJO::printMarked()
{
    if (!mayBegin())
        return;
    Session& s = m_ctx.tag.session;
    // The marks pick the rows here, so the range typed for marking must not narrow them as well:
    // mode 0 switches it off.
    s.PageRangeMode = 0;
    int32_t marked = 0;
    try {
        // Marks of an earlier visit, not cleared yet, are none.
        marked = s.dbGenba && m_visit && m_visit->own() ? markedRowCount(*s.dbGenba) : 0;
    } catch (const DbError&) {
        marked = 0;
    }
    if (marked == 0) {
        MsgBox(QStringLiteral("印字対象となる行が選択されていません！！"), Mb::OKOnly);
        return;
    }
    m_markedOnly = true;
    m_selectPanel->hide();
    shapePanel();
}

// The one place where the session's mode becomes a range for the queries: mode 0 gives nullopt,
// meaning all rows, and every other mode gives the stored first and last row numbers.
std::optional<shared::tally::GyoRange> PRTKEIJO::rowRange() const
{
    const Session& s = m_ctx.tag.session;
    if (s.PageRangeMode == 0)
        return std::nullopt;
    return shared::tally::GyoRange{s.PageRangeFirstGyoNo, s.PageRangeLastGyoNo};
}

// Offers the lowest and highest shape number found in the chosen rows. If those are 3 and 27, the
// boxes start as 3 and 27, and checkShapeRange() later holds the typed numbers against the same
// two bounds. Without a project or after a database error both are 0.
void PRTKEIJO::shapePanel()
{
    m_min = m_max = 0;
    try {
        if (m_ctx.tag.session.dbGenba)
            std::tie(m_min, m_max) = shared::reports::shapeNumberBounds(*m_ctx.tag.session.dbGenba, rowRange());
    } catch (const DbError&) {
        m_min = m_max = 0;
    }
    m_startShape->setText(QString::number(m_min));
    m_endShape->setText(QString::number(m_max));
    show(m_shapePanel);
    m_startShape->setFocus();
}

void PRTKEIJO::backFromShapes()
{
    // A typed range goes back to its boxes. All pages and marked rows both run in mode 0 and go
    // back to the page panel.
    if (m_ctx.tag.session.PageRangeMode == -1) {
        show(m_rangePanel);
        m_rangeBoxes[0]->setFocus();
    } else {
        show(m_pagePanel);
    }
}

// Stops at the first rule broken, puts the bound back into the box at fault and gives it the
// focus. With bounds 3 and 27, a start of 2 becomes 3, an end of 30 becomes 27, and a start of 12
// with an end of 8 sets the end to 27.
bool PRTKEIJO::checkShapeRange()
{
    // Read through lambdas so that each test sees the box as it stands at that moment.
    const auto start = [this] { return boxValue(m_startShape); };
    const auto end = [this] { return boxValue(m_endShape); };
    if (m_min > start()) {
        inputError(QStringLiteral("形状Noの最小値より小さい値は、入力できません"));
        m_startShape->setText(QString::number(m_min));
        m_startShape->setFocus();
        return false;
    }
    if (end() > m_max) {
        inputError(QStringLiteral("形状Noの最大値より大きい値は、入力できません"));
        m_endShape->setText(QString::number(m_max));
        m_endShape->setFocus();
        return false;
    }
    if (!m_endShape->text().isEmpty() && start() > end()) {
        inputError(QStringLiteral("左側より小さい値は、入力できません"));
        m_endShape->setText(QString::number(m_max));
        m_endShape->setFocus();
        return false;
    }
    // An empty end box means one shape: start 12 with no end becomes 12 to 12. This also writes
    // the box that print() reads next, so print() must take its numbers after this check.
    if (m_endShape->text().isEmpty())
        m_endShape->setText(m_startShape->text());
    return true;
}

void PRTKEIJO::print()
{
    Session& s = m_ctx.tag.session;
    if (!checkShapeRange())
        return;
    const bool rawFirst = order() == -1;
    // The range is resolved again from the boxes, which refreshes the session's row numbers just
    // before they are used.
    if (s.PageRangeMode != 0
        && !checkPrintRange(s, {boxValue(m_rangeBoxes[0]), boxValue(m_rangeBoxes[1])},
                            {boxValue(m_rangeBoxes[2]), boxValue(m_rangeBoxes[3])})) {
        for (TextBox* b : m_rangeBoxes)
            b->clear();
        return;
    }
    m_shapeFrom = boxValue(m_startShape);
    m_shapeTo = boxValue(m_endShape);
    if (!s.dbGenba) {
        leave();
        return;
    }
    // Taken before the lines are read, so that what is grouped here is still what the list says
    // when its rows are marked printed.
    if (!holdList())
        return;
    try {
        prepareShapeGroups(*s.dbGenba, rawFirst);
    } catch (const DbError&) {
        letGoOfList();
        MsgBox(QStringLiteral("Find_NamazaiYuusen"), Mb::OKOnly);
        leave();
        return;
    }
    // Without the machine split the filter is set to 1, mixed. A 2 or 3 left in the program-wide
    // filter would otherwise leave lines out.
    if (m_ctx.tag.jidouKikaiUmu != 1)
        filter() = 1;
    std::vector<DetailGroup> groups;
    try {
        ShapeTagRequest r;
        r.rawFirst = rawFirst;
        r.storedLength = m_ctx.teijyakuCheck != 0;
        r.rows = rowRange();
        r.shapeFrom = m_shapeFrom;
        r.shapeTo = m_shapeTo;
        r.markedOnly = m_markedOnly;
        r.jidouKikaiUmu = m_ctx.tag.jidouKikaiUmu;
        r.jidoukiFilter = filter();
        groups = groupShapeTags(*s.dbGenba, r);
    } catch (const DbError&) {
        letGoOfList();
        MsgBox(QStringLiteral("Error_Group_PrintData"), Mb::OKOnly);
        leave();
        return;
    }
    // The printed tags with no group mark nothing: the list is let go before
    // the paper is asked. (The free layout hands on the rows without shape
    // even then.)
    if (groups.empty() && m_ctx.tag.efuHouhou != 1)
        letGoOfList();
    // The paper may be chosen after this method has returned. The QPointer turns null if the form
    // is destroyed meanwhile, and the answer is then dropped.
    QPointer<PRTKEIJO> self(this);
    // The groups live in a shared pointer because the callback needs them after print() has ended,
    // and copies of the callback then share one set.
    auto held = std::make_shared<std::vector<DetailGroup>>(std::move(groups));
    if (m_ctx.tag.efuHouhou == 1) {
        // Whatever printFree() did, the form closes afterwards. Without a chooser the answer is
        // nullopt, the same as Esc.
        const auto answer = [self, held](std::optional<ShapeFreeLayoutChoice> choice) {
            if (!self)
                return;
            self->printFree(choice, *held);
            self->leave();
        };
        if (m_ctx.chooseFreeLayout)
            m_ctx.chooseFreeLayout(answer);
        else
            answer(std::nullopt);
        return;
    }
    const auto answer = [self, held](int32_t kind) {
        if (!self)
            return;
        self->printBuiltIn(kind, *held);
        self->leave();
    };
    // Without a chooser the layout counts as cancelled, and the form still goes through
    // printBuiltIn() and leave().
    if (m_ctx.tag.chooseLayout)
        m_ctx.tag.chooseLayout(answer);
    else
        answer(LayoutKind::Cancelled);
}

// Fills the walk options from the clerk's answers; false means that the input box was cancelled
// and nothing is to be printed. The two raw-material questions are asked only when raw material
// comes first, and a No sets the matching skip flag.
bool PRTKEIJO::askQuestions(ShapeWalkOptions& o)
{
    o.rawFirst = order() == -1;
    if (o.rawFirst) {
        o.skipRaw = MsgBox(QStringLiteral("生材を印字しますか"), Mb::YesNo) == Mb::No;
        o.skipRawBent = MsgBox(QStringLiteral("生材加工を印字しますか"), Mb::YesNo) == Mb::No;
    }
    o.startNumber = 1;
    if (MsgBox(QStringLiteral("通常印刷しますか？\r\r（再印刷の場合は いいえ を選択）"), Mb::YesNo) == Mb::Yes)
        return true;
    // A re-print starts from a whole number from 1 to 32767; Cancel prints nothing.
    for (;;) {
        const auto typed = InputBox(QStringLiteral("印字開始NOをいれてください"), QStringLiteral("印字開始NO"),
                                    QStringLiteral("1"));
        if (!typed)
            return false;
        bool ok = false;
        // Text such as 12a clears ok, while 0 and 40000 fail the range test; in all three cases
        // the box comes up again.
        const int value = typed->trimmed().toInt(&ok);
        if (ok && value >= 1 && value <= 32767) {
            o.startNumber = value;
            return true;
        }
    }
}

namespace {

// The walk found no tag: say why. True when something is left to print.
bool anyTags(const ShapeWalk& w, const ShapeWalkOptions& o)
{
    if (!w.tags.empty())
        return true;
    // Tells a start number that is too high from a true lack of data. With 8 tags counted and a
    // start of 12 the message names 8; with none counted it says there is no data.
    if (o.startNumber > 1 && w.counted > 0)
        MsgBox(QStringLiteral("印字開始NOが最後のエフの番号（%1）を超えています。").arg(w.counted), Mb::OKOnly);
    else
        MsgBox(kNoData, Mb::OKOnly);
    return false;
}

} // namespace

void PRTKEIJO::printBuiltIn(int32_t kind, const std::vector<DetailGroup>& groups)
{
    Session& s = m_ctx.tag.session;
    m_held = HeldTagSettings::read();  // the dialog may have changed them
    const TagDispatch d = dispatchTag(TagPath::PageRange, kind, m_held);
    // Filled in when setUp runs, not when it is defined: the lambda holds it by reference, so it
    // has to stay alive as long as setUp can be called.
    double offsetX = 0;
    const auto setUp = [&] { setUpTagPrinter(m_ctx.tag, d, offsetX); };
    const ShapeTagLayout* layout = shapeTagLayout(d.layout);
    if (!layout) {
        letGoOfList();
        setUp();
        Restore_Printer(s);
        // A layout of None passes without a message; a paper that has a layout id but no shape-tag
        // layout is reported. In both cases the printer is restored before returning.
        if (d.layout != TagLayoutId::None)
            MsgBox(QStringLiteral("この用紙のエフはまだ印刷できません。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    if (groups.empty()) {
        MsgBox(kNoData, Mb::OKOnly);
        return;
    }
    ShapeTagRun run;
    run.settings = tagRunSettings(m_ctx.tag);
    run.settings.shukkabiMode = 0;  // the second line is always the name line here
    run.settings.keijouSyousai = m_ctx.keijouSyousai;
    run.memo = m_memo;
    run.ownCompanyName = run.settings.ownCompanyName;
    run.bandColors = bandColors(s);
    const DiameterColors colours = readDiameterColors();
    // The colours are captured by value, and a size's place in the list is its place in them: 16
    // is third, so it takes colours[2]. A diameter outside the list is drawn black. The parameter
    // d hides the dispatch of the same name.
    run.diameterColour = [colours](int32_t d) {
        static const int32_t sizes[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
        for (size_t i = 0; i < 12; ++i)
            if (sizes[i] == d)
                return qmv::vbColor(colours[i]);
        return qRgb(0, 0, 0);
    };
    ShapeWalkOptions o;
    // Needs both sides: the layout must offer five-group tags and efuGyo must not be 0.
    o.fiveGroupTags = layout->fiveGroupTags && m_ctx.tag.efuGyo != 0;
    // The standard is left out only when the layout does not insist on it and efuKeishiki is "1".
    o.needStandard = layout->standardAlways || run.settings.efuKeishiki != QStringLiteral("1");
    o.rawFirst = order() == -1;
    // A layout that asks nothing keeps the options' own defaults. After a cancel the caller still
    // closes the form, which ends the hold.
    if (layout->asks && !askQuestions(o))
        return;
    const std::vector<GroupStandard> standards = groupStandards(s, groups, m_ctx.teijyakuCheck != 0);
    if (o.needStandard) {
        // A warning only: printing goes on after the clerk has closed it.
        const QString missing = missingStandardMessage(groups, standards);
        if (!missing.isEmpty())
            MsgBox(missing, Mb::OKOnly | Mb::Exclamation);
    }
    // The walk settles which tags come out before the printer is touched, so an empty result ends
    // here with no paper used.
    const ShapeWalk walk = walkShapeGroups(groups, standards, o);
    if (walk.tags.empty())
        letGoOfList();
    if (!anyTags(walk, o))
        return;
    run.offsetX = offsetX;
    run.gradeOf = [&s](const ListLine& l) { return gradeText(s, l); };
    reports::ShapeDrawings shapes(s);
    useTagPictures(run, shapes, layout->picture,
                   {m_ctx.keijouSyousai, run.settings.efuKeijouNoSize, m_held.style == PrintStyle::Large});
    std::exception_ptr failure;
    {
        // The inner block closes the progress window before an error is shown. The exception is
        // therefore kept and reported after the block, not inside the catch.
        PrintProgress progress(this);
        try {
            runShapeTags(*m_stamping, s, setUp, *layout, run, groups, standards, walk, progress.callback(),
                         SystemInfo::now());
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    // Failed shape tags end the run here, so the tags of rows without shape do not follow on their
    // own.
    if (failure) {
        letGoOfList();
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), failure, QStringLiteral("印刷エラー"));
        return;
    }
    if (m_ctx.tag.readerLayout > 0)
        printRowTags(d);
}

void PRTKEIJO::printRowTags(const TagDispatch& d)
{
    // The rows without shape, one tag each, on the same paper.
    Session& s = m_ctx.tag.session;
    std::vector<ListLine> rows;
    try {
        TagRowQuery q;
        // The query is left at its defaults for all rows; its range fields are set just when the
        // clerk chose a range.
        if (const auto r = rowRange()) {
            q.pageRange = true;
            q.firstGyoNo = r->first;
            q.lastGyoNo = r->last;
        }
        // Lines that give no tag on this form are skipped; the others are moved, since the query
        // result is not needed again.
        for (ListLine& l : Group_PrintData(*s.dbGenba, q))
            if (givesTag(l, TagForm::ShapeTag))
                rows.push_back(std::move(l));
    } catch (const DbError&) {
        letGoOfList();
        MsgBox(QStringLiteral("Error_Group_PrintData"), Mb::OKOnly);
        return;
    }
    if (rows.empty())
        return;
    // This form's own copies of the row layouts (its memo, no shape for a
    // shape-0 line).
    const RowTagLayout* layout = shapeTagRowLayout(d.layout);
    // A paper can have a shape-tag layout and still lack one for single rows, so this is checked
    // separately, after the shape tags have printed.
    if (!layout) {
        letGoOfList();
        MsgBox(QStringLiteral("この用紙のエフはまだ印刷できません。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    double offsetX = 0;
    const auto setUp = [&] { setUpTagPrinter(m_ctx.tag, d, offsetX); };
    reports::ShapeDrawings shapes(s);
    RowTagRun run = rowTagRun(m_ctx.tag, d.layout, m_ctx.keijouSyousai, m_held.style == PrintStyle::Large, shapes, offsetX);
    run.memo = m_memo;
    std::exception_ptr failure;
    {
        PrintProgress progress(this);
        try {
            runRowTags(*m_stamping, s, setUp, *layout, run, rows, progress.callback(), SystemInfo::now());
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    // The list is let go on success and failure alike, ahead of the error message.
    letGoOfList();
    if (failure)
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), failure, QStringLiteral("印刷エラー"));
}

void PRTKEIJO::printFree(const std::optional<ShapeFreeLayoutChoice>& choice, const std::vector<DetailGroup>& groups)
{
    Session& s = m_ctx.tag.session;
    ProcessRunner& runner = ProcessRunner::instance();
    // Checked before a file is written or a row marked, so a missing program leaves the list as it
    // was.
    if (!runner.isInstalled(kTagPrinterProgram)) {
        letGoOfList();
        MsgBox(ProcessRunner::notInstalledMessage(kTagPrinterProgram), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    try {
        if (!choice) {
            // Esc leaves the tag printer an empty file, nothing printed or marked.
            Write_EfuDadorMdb(s, {}, false);
            return;
        }
        ShapeWalkOptions o;
        o.rawFirst = order() == -1;
        // With no groups there is nothing to ask about. The method still goes on, because rows
        // without shape may be waiting to be handed over.
        if (!groups.empty() && !askQuestions(o))
            return;
        const std::vector<GroupStandard> standards = groupStandards(s, groups, m_ctx.teijyakuCheck != 0);
        const QString missing = missingStandardMessage(groups, standards);
        if (!missing.isEmpty())
            MsgBox(missing, Mb::OKOnly | Mb::Exclamation);
        const ShapeWalk walk = walkShapeGroups(groups, standards, o);
        if (walk.tags.empty() && o.startNumber > 1 && walk.counted > 0) {
            letGoOfList();
            anyTags(walk, o);  // says so; nothing is handed over or marked
            return;
        }
        const QString wd = QStringLiteral("\\qmv\\");
        // The shape tags: the file complete, the rows marked, then the tag
        // printer, waited for, since the row tags take the same file next.
        const std::vector<int64_t> written = writeShapeTagData(s, groups, standards, walk, m_memo);
        markPrinted(*m_stamping, s, walk.markRows, runStamp(SystemInfo::now()));
        // The program gets the layout number and start position as one argument: layout 7 from
        // position 4 gives "7,4". With nothing written it is not started.
        if (!written.empty())
            runner.runWait(kTagPrinterProgram + QStringLiteral(" %1,%2").arg(choice->shapeLayoutNo).arg(choice->startPosition),
                           3, wd);
        (m_ctx.efuStartPos ? *m_ctx.efuStartPos : m_localStart) = 1;
        TagRowQuery q;
        if (const auto r = rowRange()) {
            q.pageRange = true;
            q.firstGyoNo = r->first;
            q.lastGyoNo = r->last;
        }
        const std::vector<ListLine> rows = Group_PrintData(*s.dbGenba, q);
        const std::vector<int64_t> handed = writeShapelessRowData(s, rows, m_memo);
        markPrinted(*m_stamping, s, handed, runStamp(SystemInfo::now()));
        // The row tags use the paper's other layout number and start at position 1; the position
        // the clerk picked applies to the shape tags alone.
        if (!handed.empty())
            runner.runWait(kTagPrinterProgram + QStringLiteral(" %1,1").arg(choice->rowLayoutNo), 3, wd);
    } catch (const TagHandOffError& e) {
        letGoOfList();
        shared::sayFailure(formName(), QString(), e);
    } catch (const DbError& e) {
        letGoOfList();
        shared::sayFailure(formName(), QStringLiteral("印刷済みの印を付けられませんでした。"), e);
    } catch (const ProcessError& e) {
        letGoOfList();
        shared::sayFailure(formName(), QString(), e);
    }
}

// Return and Right go from the start box to the end box and print from there; Left goes the other
// way and, from the start box, back to the panel before. True means that the key is used up.
bool PRTKEIJO::shapeBoxKey(int vbKey)
{
    QWidget* focus = focusWidget();
    if (!m_shapePanel->isVisible() || (focus != m_startShape && focus != m_endShape))
        return false;
    // These boxes take their keys themselves: the form's keys do not reach
    // them, Esc does nothing here.
    const bool start = focus == m_startShape;
    switch (vbKey) {
    case VbKey::Return:
    case VbKey::Right:
        if (start)
            m_endShape->setFocus();
        else
            print();
        return true;
    case VbKey::F1: print(); return true;
    case VbKey::Left:
        if (start)
            backFromShapes();
        else
            m_startShape->setFocus();
        return true;
    default:
        // Esc and the remaining function keys are reported as handled with nothing done, so F5
        // here cannot open the range panel. Digits and other keys are passed on.
        return vbKey == VbKey::Escape || (vbKey >= VbKey::F1 && vbKey <= VbKey::F12);
    }
}

bool PRTKEIJO::boxKey(int vbKey, int shift)
{
    QWidget* focus = focusWidget();
    if (focus == m_memoBox && m_memoPanel->isVisible() && vbKey == VbKey::Return) {
        memoDone(true);
        return true;
    }
    // A box counts only while it is visible. The range boxes lead back to the page panel and the
    // selection boxes to the first panel, which is why the two sets are handled apart.
    if (const int i = boxIndex(m_rangeBoxes, focus); i >= 0 && m_rangeBoxes[size_t(i)]->isVisible())
        return pageRowBoxKey(m_rangeBoxes, size_t(i), vbKey, shift, [this] { runPageRange(); },
                             [this] { show(m_pagePanel); });
    if (const int i = boxIndex(m_selectBoxes, focus); i >= 0 && m_selectBoxes[size_t(i)]->isVisible())
        return pageRowBoxKey(m_selectBoxes, size_t(i), vbKey, shift, [this] { markRange(); }, [this] { show(m_first); });
    return false;
}

bool PRTKEIJO::Form_KeyDown(int vbKey, int shift)
{
    // Keys are used up without effect once the form is closing. After that the order matters: the
    // shape boxes, the other boxes and the preview each get the key before the form's own meaning
    // applies.
    if (m_leaving)
        return true;
    if (shapeBoxKey(vbKey))
        return true;
    if (boxKey(vbKey, shift))
        return true;
    if (movePreview(m_preview.get(), vbKey))
        return true;
    switch (vbKey) {
    // In the memo panel Esc means no memo and the work goes on; elsewhere, when no box has taken
    // it first, it closes the form.
    case VbKey::Escape:
        if (m_memoPanel->isVisible())
            memoDone(false);
        else
            leave();
        return true;
    // F1 and F5 depend on the open panel: the print order on the first one, all rows or a range on
    // the page panel. On other panels they are used up without effect.
    case VbKey::F1:
        if (m_first->isVisible())
            chooseOrder(-1);
        else if (m_pagePanel->isVisible())
            allPages();
        return true;
    case VbKey::F5:
        if (m_first->isVisible())
            chooseOrder(0);
        else if (m_pagePanel->isVisible())
            pageRange();
        return true;
    case VbKey::F2: chooseFilter(1); return true;
    case VbKey::F3: chooseFilter(2); return true;
    case VbKey::F4: chooseFilter(3); return true;
    case VbKey::F7: selective(); return true;
    case VbKey::F9: printMarked(); return true;
    default: return false;
    }
}

bool PRTKEIJO::holdList()
{
    // Refused before anything is asked while an entry has the list open: a
    // correction typed there would be stored on a line marked printed with
    // the figures its tag carries no longer.
    if (m_stamping && m_stamping->held())
        return true;
    std::unique_ptr<StampingHold> hold = holdCurrentList(m_ctx.tag.session, StampingStep::TagPrint);
    // A refused hold is dropped with the local pointer; m_stamping changes only after success.
    if (!hold->held()) {
        MsgBox(hold->refusal(), Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    m_stamping = std::move(hold);
    return true;
}

void PRTKEIJO::leave()
{
    if (m_leaving)
        return;
    // Set first, so that a second call returns at once and Form_KeyDown swallows keys during the
    // closing.
    m_leaving = true;
    m_ctx.tag.session.dbGenba.reset();
    m_stamping.reset();
    m_visit.reset();
    if (m_preview)
        m_preview->useVisit(nullptr);
    // Navigator and return name are copied to locals because the form may not exist after
    // unload().
    Navigator& nav = navigator();
    const QString back = m_ctx.tag.returnForm;
    nav.unload(kFormName);
    if (!back.isEmpty() && nav.isRegistered(back))
        nav.show(back);
}

void registerShapeTagForm(Navigator& nav, std::function<ShapeTagFormContext()> context)
{
    // Runs at each opening and fills in the choosers the program did not supply, so the defaults
    // do not replace its own. The navigator is captured by reference and has to outlive the form.
    nav.registerForm(QString::fromLatin1(PRTKEIJO::kName), [context](Navigator& n) -> Form* {
        ShapeTagFormContext ctx = context();
        if (!ctx.tag.chooseLayout)
            ctx.tag.chooseLayout = modalLayoutChoice(n, ctx.tag.session);
        if (!ctx.chooseFreeLayout) {
            // The free-layout screen with the program's own profile; the
            // shape tags take both numbers of the chosen paper.
            Session* s = &ctx.tag.session;
            ctx.chooseFreeLayout = [&n, s](const ShapeTagFormContext::FreeAnswer& answer) {
                showFreeLayoutChoice(n, *s, FreeLayoutProfile::dador(), [answer](const FreeLayoutState& st) {
                    // Empty after Esc, which is passed on as nullopt; printFree() then writes the
                    // empty file.
                    const auto both = st.bothNumbers();
                    if (!both) {
                        answer(std::nullopt);
                        return;
                    }
                    // The shape number comes first here, while BothNumbers starts with the row
                    // number: row 1, shape 7, position 1 becomes 7, 1, 1. All three are plain
                    // integers, so a swapped order would still compile and send the tags to the
                    // wrong layout.
                    answer(ShapeFreeLayoutChoice{both->shapeLayoutNo, both->rowLayoutNo, both->startPosition});
                });
            };
        }
        return new PRTKEIJO(n, ctx);
    });
}

} // namespace qmv::shared::forms
