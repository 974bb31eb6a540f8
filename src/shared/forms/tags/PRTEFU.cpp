/*
 * Prints the tags of the open project's lines: all pages, a range of pages and rows, or the rows
 * marked in the list. Each of the three ways first takes the list with holdList, then describes
 * its rows in a TagRowQuery and passes it to printRows, which reads them, asks for a layout
 * through a callback, prints or hands off, and leaves the form. m_stamping is the hold on the list
 * during that run and must be set before printRows. m_visit and m_marksOwed decide whether the
 * marks in the list count as this visit's.
 */
#include "shared/forms/tags/PRTEFU.h"

#include "shared/CommandFailure.h"
#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/forms/tags/TagFormParts.h"
#include "shared/forms/tags/TagForms.h"

#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/PageRangeCheck.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/ReportPrinter.h"
#include "shared/Session.h"
#include "shared/forms/ListPreviewGrid.h"
#include "shared/forms/PrintProgress.h"
#include "shared/forms/tags/TagPrinterChoice.h"
#include "shared/schema/Schema.h"
#include "shared/tags/RowTagLayouts.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagPictures.h"
#include "shared/tags/TagPrint.h"
#include "shared/tags/TagTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qmv::shared::forms {

using namespace tags;

namespace {

const QString kFormName = QString::fromLatin1(PRTEFU::kName);

} // namespace

PRTEFU::PRTEFU(Navigator& nav, TagFormContext context) : Form(nav, kFormName), m_ctx(std::move(context))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("エフ・一括 印字"));
    // The list of lines takes the screen: as many lines as it can show.
    FillScreen(this);
    build();
    setKeyPreview(true);
}

// The context's filter wins when it supplies one, and chooseFilter writes to the same place, so a
// choice is seen by whoever shares that variable; otherwise it stays in this form.
int16_t PRTEFU::filter() const
{
    return m_ctx.jidoukiFilter ? *m_ctx.jidoukiFilter : m_localFilter;
}

void PRTEFU::build()
{
    auto* layout = new QVBoxLayout(this);
    QWidget* header = projectHeader(this, layout);
    m_inji = tagButton(header, "SSCommand1", QString(), this, [this] { cycleNameLine(); });

    m_main = tagPanel(this, "picSelectYusen", QStringLiteral("【エフ・一括印字】"));
    tagButton(m_main, "cmdNamazaiPrint", QStringLiteral("加工エフ・全頁一括印字（F1）"), this, [this] { allPages(); });
    tagButton(m_main, "cmdBangouPrint", QStringLiteral("加工エフ・頁別一括印字（F5 ）"), this, [this] { pageRange(); });
    tagButton(m_main, "cmdSelectPrint", QStringLiteral("加工エフ・選択印字　（F7）"), this,
           [this] { openPanel(m_select, m_selectBoxes[0]); });
    tagButton(m_main, "EfuKKipan", QStringLiteral("自動機・通常加工混在  (F2)"), this, [this] { chooseFilter(1); });
    tagButton(m_main, "EfuKKjidou", QStringLiteral("自動機加工分のみ     (F3)"), this, [this] { chooseFilter(2); });
    tagButton(m_main, "EfuKKta", QStringLiteral("通常加工分のみ　　　 (F4)"), this, [this] { chooseFilter(3); });
    tagButton(m_main, "cmdExit", QStringLiteral("終了（ESC）"), this, [this] { leave(); });
    m_teiPrt = new QCheckBox(QStringLiteral("3.5未満は印刷しない"), m_main);
    m_teiPrt->setObjectName(QStringLiteral("TeiPrtChk"));
    m_main->layout()->addWidget(m_teiPrt);
    connect(m_teiPrt, &QCheckBox::toggled, this, [this](bool on) {
        // Form_Activate sets the box from the stored setting, which fires this signal when the
        // state changes; the flag keeps the value just read from being written back.
        if (!m_activating)
            writeShortStandardOff(on);
    });

    m_page = pageRangePanel(this, m_pageBoxes, [this] { runRange(); }, [this] { backToMain(); });
    m_page->hide();
    m_select =
        markRangePanel(this, m_selectBoxes, [this] { markRange(); }, [this] { printMarked(); }, [this] { backToMain(); });
    m_select->hide();
    m_preview = new ListPreviewGrid(this, m_ctx.session, {QStringLiteral("行No"), QStringLiteral("追加No")}, kFormName,
                                    &shape::tagPreviewProfile, ListPreviewGrid::Columns::Tags);
    layout->addWidget(m_preview->grid(), 1);
    m_preview->grid()->DblClick = [this] { toggleCurrentMark(); };
    // The form opens with the keyboard in the list, where Enter marks a
    // row: the name-line button comes first on the screen, and an Enter
    // meant for the list would change the name line of every later tag.
    m_preview->grid()->setFocus();
}

void PRTEFU::Form_Load()
{
    Session& s = m_ctx.session;
    openTagProject(s, this);
    // The marks last while the clerk stays in the form: those no open visit
    // holds (an earlier visit's, whose clearing its return left beside
    // another program's step or whose program was killed, on any desk) go
    // now, or, while a step still has the list, none of them counts until
    // the clerk's first mark clears them.
    m_visit = std::make_unique<tags::MarksVisit>();
    m_marksOwed = false;
    if (s.dbGenba) {
        try {
            m_marksOwed = !m_visit->open(*s.dbGenba);
        } catch (const std::exception& e) {
            // A failed clearing counts as still owed: the form opens all the same, but marks found
            // in the list are not taken for this visit's.
            m_marksOwed = true;
            shared::logFailure(formName() + QStringLiteral(" (tag marks not cleared)"), e);
        }
        if (!m_marksOwed)
            shared::setPassOwed(*s.dbGenba, kTagMarksPass, false);
    }
    m_preview->setMarksCount(!m_marksOwed);
    m_preview->open();
}

// Called after a mark has been written. It ends the owed state only if the visit now owns the
// marks, and from then on the preview and printMarked count them; when nothing is owed it returns
// at once.
void PRTEFU::marksCleared()
{
    if (!m_marksOwed || !m_visit->own())
        return;
    m_marksOwed = false;
    if (m_ctx.session.dbGenba)
        shared::setPassOwed(*m_ctx.session.dbGenba, kTagMarksPass, false);
    m_preview->setMarksCount(true);
}

void PRTEFU::showMarks()
{
    DataControl* dc = m_preview->data();
    if (!dc->isOpen())
        return;
    // Marks are written straight to the database, not through the list's data control, so the rows
    // are read again and the cached values dropped before the repaint.
    dc->Refresh();
    dc->invalidateCache();
    m_preview->grid()->Repaint();
}

void PRTEFU::toggleCurrentMark()
{
    // The bookmark doubles as the key of the row to mark; it is Null when the list has no current
    // row.
    const QVariant row = m_preview->grid()->Bookmark();
    if (row.isNull() || !m_ctx.session.dbGenba)
        return;
    try {
        toggleRowMark(*m_ctx.session.dbGenba, row.toLongLong(), m_visit.get());
        marksCleared();
    } catch (const DbError& e) {
        shared::sayFailure(formName(), QStringLiteral("印刷する行に印を付けられませんでした。"), e);
    }
    // Run after a failure too, so the list shows what is stored and not what was asked for.
    showMarks();
}

// Reads the settings again at each activation, as they may have changed while another window was
// in front. With jidouKikaiUmu at 1 the three filter buttons come first, and the print buttons
// appear once chooseFilter has run; otherwise the print buttons show at once.
void PRTEFU::Form_Activate()
{
    m_activating = true;
    m_inji->setText(readInji());
    m_held = HeldTagSettings::read();
    showPrintButtons(m_ctx.jidouKikaiUmu != 1);
    m_teiPrt->setChecked(readShortStandardOff());
    m_activating = false;
}

void PRTEFU::showPrintButtons(bool printButtons)
{
    for (const char* name : {"cmdNamazaiPrint", "cmdBangouPrint", "cmdSelectPrint"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(printButtons);
    for (const char* name : {"EfuKKipan", "EfuKKjidou", "EfuKKta"})
        control<QWidget>(QString::fromLatin1(name))->setVisible(!printButtons);
}

void PRTEFU::chooseFilter(int16_t f)
{
    (m_ctx.jidoukiFilter ? *m_ctx.jidoukiFilter : m_localFilter) = f;
    showPrintButtons(true);
}

void PRTEFU::cycleNameLine()
{
    const QString next = nextInji(m_inji->text());
    m_inji->setText(next);
    writeInji(next);
}

// Shows one of the two range panels in place of the main one. Only the page panel sets
// PageRangeMode here; checkBoxes sets it for both when the range is entered.
void PRTEFU::openPanel(QWidget* p, TextBox* first)
{
    m_inji->setEnabled(false);
    if (p == m_page)
        m_ctx.session.PageRangeMode = -1;
    m_main->hide();
    m_page->setVisible(p == m_page);
    m_select->setVisible(p == m_select);
    first->setFocus();
}

void PRTEFU::pageRange()
{
    if (tagPrintMayBegin(m_ctx.session))
        openPanel(m_page, m_pageBoxes[0]);
}

void PRTEFU::backToMain()
{
    m_page->hide();
    m_select->hide();
    m_main->show();
}

// Boxes 0 and 1 are the start of the range, 2 and 3 its end. The result comes back through the
// session: callers read PageRangeFirstGyoNo and PageRangeLastGyoNo only after true. A refused
// range empties all four boxes and returns to the first.
bool PRTEFU::checkBoxes(const std::array<TextBox*, 4>& boxes)
{
    m_ctx.session.PageRangeMode = -1;
    if (shared::checkPrintRange(m_ctx.session, {boxValue(boxes[0]), boxValue(boxes[1])},
                                {boxValue(boxes[2]), boxValue(boxes[3])}))
        return true;
    for (TextBox* b : boxes)
        b->clear();
    boxes[0]->setFocus();
    return false;
}

void PRTEFU::allPages()
{
    if (!tagPrintMayBegin(m_ctx.session))
        return;
    m_inji->setEnabled(false);
    // The second button is the default, so a stray Enter does not start the print; any answer but
    // Yes leaves the form.
    const int answer = MsgBox(QStringLiteral("エフの全ページを印刷します。\r\n本当に良いですか?"),
                              Mb::YesNo | Mb::DefaultButton2, QStringLiteral("印刷の確認"));
    if (answer == Mb::Yes) {
        // An entry opened elsewhere while the question waited is said now,
        // with nothing read or printed; the form stays as it was.
        if (!holdList()) {
            m_inji->setEnabled(true);
            return;
        }
        m_ctx.session.PageRangeMode = 0;
        TagRowQuery q;
        q.jidouKikaiUmu = m_ctx.jidouKikaiUmu;
        q.jidoukiFilter = filter();
        printRows(TagPath::AllPages, q);
        return;
    }
    leave();
}

void PRTEFU::runRange()
{
    // The range is checked first, so a refused one never takes hold of the list.
    if (!checkBoxes(m_pageBoxes) || !holdList())
        return;
    TagRowQuery q;
    q.pageRange = true;
    q.firstGyoNo = m_ctx.session.PageRangeFirstGyoNo;
    q.lastGyoNo = m_ctx.session.PageRangeLastGyoNo;
    q.jidouKikaiUmu = m_ctx.jidouKikaiUmu;
    q.jidoukiFilter = filter();
    printRows(TagPath::PageRange, q);
}

void PRTEFU::markRange()
{
    if (!checkBoxes(m_selectBoxes))
        return;
    try {
        markRowsForPrint(*m_ctx.session.dbGenba, m_ctx.session.PageRangeFirstGyoNo, m_ctx.session.PageRangeLastGyoNo,
                         m_visit.get());
        // Only a range in order counts as the clerk's mark: with first row 12 and last row 5
        // marksCleared is not called, and marks still owed stay uncounted.
        if (m_ctx.session.PageRangeFirstGyoNo <= m_ctx.session.PageRangeLastGyoNo)
            marksCleared();
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("印刷する行に印を付けられませんでした。"), e);
    }
    showMarks();
    for (TextBox* b : m_selectBoxes)
        b->clear();
    m_selectBoxes[0]->setFocus();
}

void PRTEFU::printMarked()
{
    // Held before the marks are counted, so the count and the rows printed from it fall under one
    // hold.
    if (!holdList())
        return;
    m_inji->setEnabled(false);
    m_ctx.session.PageRangeMode = 0;
    int32_t marked = 0;
    try {
        // Marks of an earlier visit, not cleared yet, are none.
        marked = m_ctx.session.dbGenba && !m_marksOwed ? markedRowCount(*m_ctx.session.dbGenba) : 0;
    } catch (const DbError&) {
        // A count that fails ends like a count of none: the list is let go and nothing is printed.
        marked = 0;
    }
    if (marked == 0) {
        // Nothing to mark: the form stays, the list is let go.
        m_stamping.reset();
        MsgBox(QStringLiteral("印字対象となる行が選択されていません！！"), Mb::OKOnly);
        return;
    }
    TagRowQuery q;
    q.markedOnly = true;
    q.jidouKikaiUmu = m_ctx.jidouKikaiUmu;
    q.jidoukiFilter = filter();
    printRows(TagPath::MarkedRows, q);
}

// Needs the hold taken by holdList, since m_stamping is used below without a check. Apart from the
// choosers' own waiting, every way through ends in leave().
void PRTEFU::printRows(TagPath path, const TagRowQuery& query)
{
    std::vector<ListLine> rows;
    try {
        // Thrown so that a project that is not open takes the same way out as a failed read.
        if (!m_ctx.session.dbGenba)
            throw DbError("the project database is not open");
        rows = Group_PrintData(*m_ctx.session.dbGenba, query);
    } catch (const DbError&) {
        // Nothing is printed from rows that could not be read.
        m_stamping.reset();
        MsgBox(QStringLiteral("Error_Group_PrintData"), Mb::OKOnly);
        leave();
        return;
    }
    // Rows that give no tag get no mark: the list is let go before the
    // paper is asked.
    if (std::none_of(rows.begin(), rows.end(), [](const ListLine& l) { return givesTag(l, TagForm::TagPrint); }))
        m_stamping->letGo();
    // The form ends after the print, whenever the choice comes back.
    QPointer<PRTEFU> self(this);
    // The choice may come back after this function has returned, so the callbacks share ownership
    // of the rows and test the form pointer before touching any member.
    auto held = std::make_shared<std::vector<ListLine>>(std::move(rows));
    if (m_ctx.efuHouhou == 1) {
        const auto answer = [self, held](std::optional<FreeLayoutChoice> choice) {
            if (!self)
                return;
            if (choice)
                self->handOff(*choice, *held);
            else
                self->clearTagData();
            self->leave();
        };
        // Without a chooser the answer is given at once as no choice, which resets the tag data
        // file and leaves the form.
        if (m_ctx.chooseFreeLayout)
            m_ctx.chooseFreeLayout(answer);
        else
            answer(std::nullopt);
        return;
    }
    const auto answer = [self, held, path](int32_t kind) {
        if (!self)
            return;
        self->printLayout(path, kind, *held);
        self->leave();
    };
    if (m_ctx.chooseLayout)
        m_ctx.chooseLayout(answer);
    else
        answer(LayoutKind::Cancelled);
}

void PRTEFU::printLayout(TagPath path, int32_t kind, const std::vector<ListLine>& rows)
{
    m_held = HeldTagSettings::read();  // the dialog may have changed them
    m_ctx.efuDriverName = registeredTagDriver();  // and registered another tag printer
    const TagDispatch d = dispatchTag(path, kind, m_held);
    Session& s = m_ctx.session;
    double offsetX = 0;
    // Kept as a call so the printer is set up only when needed: the branch without a sheet printer
    // runs it on the spot, a real print passes it to runTagPrint, and a selection without tags
    // never runs it.
    const auto setUp = [&] { setUpTagPrinter(m_ctx, d, offsetX); };
    const TagSheetPrinter printer = tagSheetPrinter(d.layout);
    if (!printer) {
        m_stamping->letGo();
        setUp();
        Restore_Printer(s);
        // No layout at all ends silently; only a layout that was chosen but has no sheet printer
        // is reported.
        if (d.layout != TagLayoutId::None)
            MsgBox(QStringLiteral("この用紙のエフはまだ印刷できません。"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // Rows without a shape number, diameter or cut length give no tag: a
    // selection of only such rows has nothing to print, and says so.
    if (std::none_of(rows.begin(), rows.end(), [](const ListLine& l) { return givesTag(l, TagForm::TagPrint); })) {
        // The list is not let go here because printRows has already done so by the same test.
        MsgBox(QStringLiteral("印字データはありません"), Mb::OKOnly);
        return;
    }
    reports::ShapeDrawings shapes(s);
    RowTagRun run = rowTagRun(m_ctx, d.layout, m_ctx.efuKeijouSyousai, m_held.style == PrintStyle::Large, shapes, offsetX);
    // Taken from the check box as it stands now, not from the settings read above.
    run.settings.shortStandardOff = m_teiPrt->isChecked();
    std::exception_ptr failure;
    {
        PrintProgress progress(this);
        if (d.layout == TagLayoutId::EfuA4YF)
            progress.setCounterCaption(QStringLiteral("件　数："));  // its counter counts tags
        try {
            runTagPrint(*m_stamping, s, setUp, printer, run, rows, progress.callback(), SystemInfo::now());
        } catch (const std::exception&) {
            // Kept rather than reported here, so the message comes only after the progress window
            // is gone and the list has been let go.
            failure = std::current_exception();
        }
    }
    m_stamping->letGo();
    if (failure)
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), failure, QStringLiteral("印刷エラー"));
}

void PRTEFU::handOff(const FreeLayoutChoice& choice, const std::vector<ListLine>& rows)
{
    try {
        handOffToTagPrinter(*m_stamping, m_ctx.session, rows, m_teiPrt->isChecked(), choice.layoutNo,
                            choice.startPosition, SystemInfo::now());
    } catch (const std::exception& e) {
        // On failure the list is let go before the message. After a success the hold ends at the
        // latest in leave(), which the answer in printRows calls next.
        m_stamping->letGo();
        shared::sayFailure(formName(), QString(), e);
    }
}

void PRTEFU::clearTagData()
{
    try {
        resetTagDataFile(m_ctx.session);
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QString(), e);
    }
}

// Offers the key to the panel whose box has the focus. False means that no box has it or the box
// did not want the key, and Form_KeyDown then goes on to the form's own keys.
bool PRTEFU::boxKey(int vbKey, int shift)
{
    QWidget* focus = focusWidget();
    if (const int i = boxIndex(m_pageBoxes, focus); i >= 0)
        return pageRowBoxKey(m_pageBoxes, size_t(i), vbKey, shift, [this] { runRange(); }, [this] { backToMain(); });
    if (const int i = boxIndex(m_selectBoxes, focus); i >= 0)
        return pageRowBoxKey(m_selectBoxes, size_t(i), vbKey, shift, [this] { markRange(); }, [this] { backToMain(); });
    return false;
}

bool PRTEFU::Form_KeyDown(int vbKey, int shift)
{
    // Keys that still arrive while the form is being taken down are swallowed, so none can start a
    // print on a closed project.
    if (m_leaving)
        return true;
    // The boxes come first: a key they take, such as one that leads back to the main panel, must
    // not also reach the switch below, where Esc leaves the form.
    if (boxKey(vbKey, shift))
        return true;
    QWidget* focus = focusWidget();
    // The focus may sit on a widget inside the grid instead of the grid itself, so both are
    // accepted.
    if (vbKey == VbKey::Return && focus && (focus == m_preview->grid() || m_preview->grid()->isAncestorOf(focus))) {
        toggleCurrentMark();
        return true;
    }
    switch (vbKey) {
    case VbKey::PageUp: m_preview->moveBy(-5); return true;
    case VbKey::PageDown: m_preview->moveBy(5); return true;
    case VbKey::F1: allPages(); return true;
    case VbKey::F2: chooseFilter(1); return true;
    case VbKey::F3: chooseFilter(2); return true;
    case VbKey::F4: chooseFilter(3); return true;
    case VbKey::F5: pageRange(); return true;
    case VbKey::F7: openPanel(m_select, m_selectBoxes[0]); return true;
    case VbKey::F9: printMarked(); return true;
    case VbKey::Escape: leave(); return true;
    default: return false;
    }
}

bool PRTEFU::holdList()
{
    // Refused while an entry has the list open: a correction typed there
    // would be stored on a line marked printed with the figures its tag
    // carries no longer.
    if (m_stamping && m_stamping->held())
        return true;
    // Tried in a local first, so a refusal leaves m_stamping as it was.
    std::unique_ptr<StampingHold> hold = holdCurrentList(m_ctx.session, StampingStep::TagPrint);
    if (!hold->held()) {
        MsgBox(hold->refusal(), Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    m_stamping = std::move(hold);
    return true;
}

// Takes the form down once, whichever way led here. The session's database is dropped too, and the
// next Form_Load opens the project again.
void PRTEFU::leave()
{
    if (m_leaving)
        return;
    // Set before anything is closed, so a second call or a key arriving during the steps below
    // finds the form already leaving.
    m_leaving = true;
    // The list reads from the project database, so it is closed before the session lets that
    // database go.
    m_preview->data()->close();
    m_ctx.session.dbGenba.reset();
    m_stamping.reset();
    m_visit.reset();
    // The navigator and the return form's name are fetched before unload, as the form's members
    // must not be relied on after it.
    Navigator& nav = navigator();
    const QString back = m_ctx.returnForm;
    nav.unload(kFormName);
    // With no return form, or one the navigator does not know, the form just closes and nothing is
    // shown in its place.
    if (!back.isEmpty() && nav.isRegistered(back))
        nav.show(back);
}

} // namespace qmv::shared::forms
