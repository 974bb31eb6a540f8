/*
 * Lists the register's slots in a grid beside a number box and turns the chosen slot into the
 * session's current project. The grid's current record and the number in the box are held
 * separately: Enter in the box searches the grid, moving in the grid writes the box, and the
 * commands read one or both. takeProject copies a slot's row into the session, and writeHandOff
 * then passes the session's database name on, so it has to come second. A slot without a name is
 * sent to the registration dialog first. The variant's flag decides the buttons, what Enter does
 * and which form follows.
 */
#include "zoriri/forms/KOJSENTK.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/entry/EntryLoad.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace qmv::zoriri {

using namespace project;

namespace {

// These indexes follow the order of the setColumns list in Form_Load: number 0, name 1, data path
// 2, customer 3. A column added or moved there must be matched here.
constexpr int kNameColumn = 1;
constexpr int kCustomerColumn = 3;

// boxValue gives 0 for text it cannot use, so this test also turns away an empty box.
bool inSlotRange(int n)
{
    return n >= 1 && n <= kSlotCount;
}

} // namespace

// The variant has to be in place before the body runs, because buildScreen chooses the buttons by
// it.
KOJSENTK::KOJSENTK(Navigator& nav, ZoririApp& app, SelectionVariant variant)
    : PickListForm(nav, app, QStringLiteral("KOJSENTK")), m_customerNames(1001), m_variant(std::move(variant))
{
    setWindowTitle(QStringLiteral("zev・エフ作成 工事名選択"));
    fillScreen();
    buildScreen();
    setKeyPreview(true);
}

// The object names given here are the link to the rest of the form: Form_KeyDown, focusControl and
// the header updates find their controls by these strings. A renamed control must be renamed there
// too.
void KOJSENTK::buildScreen()
{
    auto* root = new QVBoxLayout(this);

    auto* top = makePanel(QStringLiteral("SSPanel1"), this);
    auto* topRow = new QHBoxLayout(top);
    topRow->addWidget(makeLabel(QStringLiteral("Label1"), QStringLiteral("現在の入力作業は"), top));
    topRow->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("工事No"), top));
    QLabel* no = makeLabel(QStringLiteral("lblKojNo"), QString(), top);
    no->setFrameShape(QFrame::Box);
    topRow->addWidget(no);
    QLabel* name = makeLabel(QStringLiteral("lblKoujiMei"), QString(), top);
    name->setFrameShape(QFrame::Box);
    topRow->addWidget(name, 1);
    topRow->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("です。"), top));
    root->addWidget(top);

    makeList(QStringLiteral("datKoj"), QStringLiteral("dbgKoj"), this);
    // The grid draws no marker for its current row. The highlight comes from the SelBookmarks list
    // instead, which the handlers and key methods of this form keep up to date.
    m_grid->setMarqueeStyle(MarqueeStyle::NoMarquee);
    root->addWidget(m_grid, 1);

    auto* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* b = new QVBoxLayout(bottom);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral("工事ＮＯ＝"), bottom));
    numberRow->addWidget(makeNumberBox(QStringLiteral("txtKojNo"), bottom, 0));
    auto* hints = new QVBoxLayout;
    hints->addWidget(makeLabel(QStringLiteral("Label5"), QStringLiteral("工事ＮＯを入力してＥｎｔｅｒキーを押して下さい"), bottom));
    hints->addWidget(makeLabel(QStringLiteral("Label6"), QStringLiteral("その後で、Ｆ３キー～Ｆ５キーを押して下さい"), bottom));
    hints->addWidget(makeLabel(QStringLiteral("Label9"), QStringLiteral("【改頁 ＝ PageUp・PageDown・↑・↓ キー】"), bottom));
    numberRow->addLayout(hints, 1);
    b->addLayout(numberRow);
    auto* buttons = new QHBoxLayout;
    if (m_variant.dador) {
        buttons->addWidget(makeButton(QStringLiteral("cmdContinue"), QStringLiteral("zevエフ (F3)"), bottom,
                                      [this] { selectAndContinue(); }));
        buttons->addWidget(makeButton(QStringLiteral("CommandF4"), QStringLiteral("重量計算 (F4)"), bottom,
                                      [this] { dadorWeightEntry(); }));
        buttons->addWidget(makeButton(QStringLiteral("cmdRejistKoji"), QStringLiteral("工事名入力・修正(F5)"), bottom,
                                      [this] { registerSlotFromBox(); }));
        buttons->addWidget(makeButton(QStringLiteral("cmdKsrch"), QStringLiteral("検索 (F10)"), bottom,
                                      [this] { search(); }));
        buttons->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("タ イ ト ル (Esc)"), bottom,
                                      [this] { exitForm(); }));
        b->addLayout(buttons);
        root->addWidget(bottom);
        setTabOrder(m_number, control(QStringLiteral("cmdContinue")));
    } else {
        // The number ends up in JR_InputMode: 6 is the entry by diameter, 7 the entry by part and
        // floor. dadorWeightEntry sets the same two values from its question.
        buttons->addWidget(makeButton(QStringLiteral("CommandF3"), QStringLiteral("太さから　重量入力 (F3)"), bottom,
                                      [this] { weightEntry(6); }));
        buttons->addWidget(makeButton(QStringLiteral("CommandF4"), QStringLiteral("部位・階　重量入力 (F4)"), bottom,
                                      [this] { weightEntry(7); }));
        buttons->addWidget(makeButton(QStringLiteral("cmdRejistKoji"), QStringLiteral("工事名入力・修正(F5)"), bottom,
                                      [this] { registerSlotFromBox(); }));
        buttons->addWidget(makeButton(QStringLiteral("cmdExit"), QStringLiteral("タ イ ト ル (Esc)"), bottom,
                                      [this] { exitForm(); }));
        // Takes the picked slot and goes on to the second menu; the menus may
        // press it, the screen shows no key for it.
        QPushButton* cont = makeButton(QStringLiteral("cmdContinue"), QStringLiteral("選択"), bottom,
                                       [this] { selectAndContinue(); });
        cont->setVisible(false);
        buttons->addWidget(cont);
        b->addLayout(buttons);
        root->addWidget(bottom);
        setTabOrder(m_number, control(QStringLiteral("CommandF3")));
    }

    // weightEntry and selectGridRow check the box but take the slot from the grid, so keys pressed
    // in the grid write the current number into the box.
    m_grid->KeyDown = [this](int&, int) { m_number->setText(QString::number(currentSlotNo())); };
    // A move between columns keeps the bookmark and adds nothing. A new row is added to the
    // highlighted ones without removing the old, so code that wants a single highlight clears the
    // list itself.
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        if (m_data->RecordCount() > 0 && m_grid->Bookmark() != lastRow && !m_grid->Bookmark().isNull())
            m_grid->SelBookmarks().Add(m_grid->Bookmark());
    };
    m_grid->DblClick = [this] {
        const int no = currentSlotNo();
        m_number->setText(QString::number(no));
        control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(no));
        const QVariant name = m_data->field(QStringLiteral("工事名"));
        if (!name.isNull()) {
            control<QLabel>(QStringLiteral("lblKoujiMei"))->setText(name.toString());
            writeHandOff();
        }
    };
}

// The order counts: database and record source, then the grid's binding, the columns, the column
// widths, and only then the rows and the search for the current slot.
void KOJSENTK::Form_Load()
{
    try {
        CenterForm(this);
        m_data->setDatabase(session().dbTorvel);
        m_data->setRecordSource(QStringLiteral("工事テーブル"), {QStringLiteral("番号")});
        m_grid->setDataSource(m_data);
        // The grid shows the formal name under the short name's heading and
        // the customer beside it (fitCustomerColumn); the grades and the rest
        // lie beyond the right edge but stay readable by name. The data path
        // is widened so that "GENBA001.MDB" shows whole.
        setColumns(m_grid, {{"NO", "番号", 1508},         {"工事名", "長い工事名", 14182}, {"データパス", "データパス", 1900},
                            {"取引先", "取引先コード", 12806}, {"SD10", "SD10", 3069},        {"SD13", "SD13", 4392},
                            {"SD16", "SD16", 4392},       {"SD19", "SD19", 4392},         {"SD22", "SD22", 4392},
                            {"SD25", "SD25", 4392},       {"SD29", "SD29", 4392},         {"SD32", "SD32", 4392},
                            {"SD35", "SD35", 4392},       {"SD38", "SD38", 4392},         {"SD41", "SD41", 4392},
                            {"SD51", "SD51", 4392},       {"支給形態", "支給形態", 4392},   {"メーカーNo", "メーカーNo", 3810}});
        fitCustomerColumn();
        refreshGrid();
        // refreshGrid leaves the list on its first record, so the current slot is searched only
        // after it.
        searchSlot(session().CurKojNo);
        control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(session().CurKojNo));
        // Dador's header prefers the formal name and falls back to the short one when the formal
        // name is empty; the main program shows CurKojNa as it stands.
        control<QLabel>(QStringLiteral("lblKoujiMei"))
            ->setText(m_variant.dador && !session().CurKojLongNa.isEmpty() ? session().CurKojLongNa
                                                                           : session().CurKojNa);
        m_number->setText(QString::number(session().CurKojNo));
        m_number->setFocus();
    } catch (const std::exception& e) {
        // Without the register's list there is nothing to pick: back to the menu.
        sayFailure(e);
        exitForm();
    }
}

void KOJSENTK::resizeEvent(QResizeEvent* event)
{
    PickListForm::resizeEvent(event);
    // A resize can arrive before the grid has its columns; fitCustomerColumn checks for that and
    // returns.
    fitCustomerColumn();
}

void KOJSENTK::fitCustomerColumn()
{
    // The customer is read beside the project: the formal name's column
    // gives way so that the customer column, wide enough for a name of 20
    // full-width characters, ends inside the grid on any screen.
    if (!m_grid || m_grid->columnCount() <= kCustomerColumn)
        return;
    const QFontMetrics fm(m_grid->font());
    // The width is measured with twenty full-width hiragana in the grid's own font, plus 8 pixels
    // of room, and then turned into twips like the other column widths.
    const int nameWidth = m_grid->twipsFromPixels(fm.horizontalAdvance(QString(20, QChar(0x3042))) + 8);
    // Record selectors, the vertical scroll bar and the grid's frame.
    constexpr int kChrome = 688 + 400;
    int others = 0;
    for (int c = 0; c < kCustomerColumn; ++c)
        if (c != kNameColumn)
            others += m_grid->Columns(c).Width();
    // Example with the widths from Form_Load: a grid of 20000 twips leaves 20000 - 1088 - (1508 +
    // 1900) = 15504. If the customer column needs 5000, the formal name gets 10504. The qMax below
    // keeps it from becoming narrower than the customer column.
    const int available = m_grid->twipsFromPixels(m_grid->width()) - kChrome - others;
    m_grid->Columns(kCustomerColumn).setWidth(nameWidth);
    m_grid->Columns(kNameColumn).setWidth(qMax(nameWidth, available - nameWidth));
}

void KOJSENTK::refreshGrid()
{
    // Names are read again with the list, so a customer added during a
    // registration shows at once.
    // Without a usable customer database the column stays empty (the user
    // has been told); the slots themselves still show and can be picked.
    m_customerNames.fill(QString());
    // The names were emptied just before, so a customer that has left the database does not keep
    // its old name, and a null database simply leaves the column blank.
    if (Database* kyaku = customerDatabase()) {
        try {
            // The code is used as the index into the table of 1001 names, so a row with a code
            // outside 0 to 1000 is passed over.
            for (const Customer& c : CustomerRepository(*kyaku).all())
                if (c.code >= 0 && c.code <= 1000)
                    m_customerNames[c.code] = c.text(Customer::Name);
        } catch (const std::exception& e) {
            // A read can fail halfway. The names already taken are dropped, so the column is blank
            // as a whole and not filled in part.
            m_customerNames.fill(QString());
            customerDatabaseFailed(e);
        }
    }

    // The names must be complete before the rows are bound again, since the translation below
    // looks them up. The list ends on its first record, and a caller that wants another slot has
    // to search for it afterwards.
    m_data->Refresh();
    translateCustomers(m_data, m_grid->Columns(kCustomerColumn), QStringLiteral("取引先コード"),
                       [this](qint64 c) { return c <= 1000 ? m_customerNames[int(c)] : QString(); });
    m_grid->ReBind();
    if (m_data->RecordCount() > 0)
        m_data->MoveFirst();
}

bool KOJSENTK::searchSlot(int slotNo)
{
    return findRecord(m_data, m_grid, QStringLiteral("番号"), slotNo);
}

// A null or non-numeric field gives 0, which lies outside the slot range and so matches no slot.
int KOJSENTK::currentSlotNo() const
{
    return m_data->field(QStringLiteral("番号")).toInt();
}

int KOJSENTK::boxValue() const
{
    const double v = vb::Val(m_number->text());
    // The bounds are tested on the double because converting one that an int cannot hold is
    // undefined. Fractions are cut, so 12.7 becomes 12; zero, negative and too large values all
    // become 0.
    return v > 0 && v < 2147483647.0 ? int(v) : 0;
}

// The contains test keeps a row from being listed twice, which could happen because RowColChange
// may already have added it.
void KOJSENTK::highlightCurrent(bool removeFirst)
{
    SelBookmarkList& sel = m_grid->SelBookmarks();
    if (removeFirst && sel.Count() > 0)
        sel.Remove(0);
    const QVariant bm = m_grid->Bookmark();
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
}

// Function keys press the buttons by name, so a key and a click run the same code. Each variant
// lists only names that its branch of buildScreen creates.
bool KOJSENTK::Form_KeyDown(int vbKey, int)
{
    if (m_variant.dador)
        return clickForKey(vbKey, {{VbKey::F3, "cmdContinue"},
                                   {VbKey::F4, "CommandF4"},
                                   {VbKey::F5, "cmdRejistKoji"},
                                   {VbKey::F10, "cmdKsrch"},
                                   {VbKey::Escape, "cmdExit"}});
    return clickForKey(vbKey, {{VbKey::F3, "CommandF3"},
                               {VbKey::F4, "CommandF4"},
                               {VbKey::F5, "cmdRejistKoji"},
                               {VbKey::Escape, "cmdExit"}});
}

// The paging keys work from the number box, so the user can move through the list and type numbers
// without changing the focus.
bool KOJSENTK::numberKeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Return:
        numberEnter();
        return true;
    case VbKey::PageUp:
    case VbKey::PageDown:
    case VbKey::Up:
    case VbKey::Down:
        pagingKey(vbKey);
        return true;
    default:
        return false;
    }
}

// Reads the row afresh from the register. When the slot has no row it returns false before
// touching the session, so the former project stays current. Names are trimmed, which makes a name
// of blanks count as empty in the callers' tests.
bool KOJSENTK::takeProject(int slotNo, NoCustomerRow rule)
{
    const auto slot = ProjectRegister(*session().dbTorvel).find(slotNo);
    if (!slot)
        return false;
    Session& s = session();
    s.CurKojNo = slot->number;
    s.CurKojNa = slot->name.value_or(QString()).trimmed();
    s.CurKojLongNa = slot->longName.value_or(QString()).trimmed();
    s.CurKojKugiriSu = slot->splitOr50();
    s.CurTorihikiCd = slot->customerOr0();
    // With the Keep rule neither branch below applies and the previous customer's name stays in
    // the session.
    if (const auto name = findCustomerName(s.CurTorihikiCd))
        s.CurTorihikiNa = *name;
    else if (rule == NoCustomerRow::Blank)
        s.CurTorihikiNa = QStringLiteral(" ");
    else if (rule == NoCustomerRow::Empty)
        s.CurTorihikiNa.clear();
    s.SentakuDBMei = slot->dataPath;
    return true;
}

// A failed write is reported but stops nothing: the session keeps the chosen project and the
// caller goes on.
void KOJSENTK::writeHandOff()
{
    if (!shared::handoff::writeSentakuDBMei(session().SentakuDBMei))
        MsgBox(shared::iniWriteFailureText(QStringLiteral("ZAVUV.INI に選択した工事を書き込めませんでした。")),
               Mb::OKOnly + Mb::Exclamation);
}

void KOJSENTK::numberEnter()
{
    m_grid->SelBookmarks().Clear();
    const int n = boxValue();
    if (m_variant.dador) {
        // Enter only moves the list: the slot becomes current by F3 (a
        // second Enter) or F4.
        const bool found = inSlotRange(n) && searchSlot(n);
        // Pads to three digits by cutting from the right: "7" becomes "0007" and then "007", and
        // "500" becomes "000500" and then "500".
        control<QLabel>(QStringLiteral("lblKojNo"))->setText(QStringLiteral("000").append(m_number->text()).right(3));
        control<QLabel>(QStringLiteral("lblKoujiMei"))->setText(m_data->field(QStringLiteral("長い工事名")).toString());
        if (found) {
            highlightCurrent(false);
            focusControl(QStringLiteral("cmdContinue"));
        }
        return;
    }
    // The whole record of the slot becomes the current project; the header
    // names it by its formal name as stored.
    if (takeProject(n)) {
        // takeProject has just put the trimmed short name into CurKojNa. The row is read once more
        // to replace it with the formal name, untrimmed; an unset formal name gives an empty text.
        const auto slot = ProjectRegister(*session().dbTorvel).find(n);
        session().CurKojNa = slot->longName.value_or(QString());
    }
    writeHandOff();
    // When the number has no slot the session was not changed, so the header goes on showing the
    // project that was current before.
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QString::number(session().CurKojNo));
    control<QLabel>(QStringLiteral("lblKoujiMei"))->setText(session().CurKojNa);
    if (inSlotRange(n) && searchSlot(n)) {
        highlightCurrent(false);
        focusControl(QStringLiteral("CommandF4"));
    }
}

void KOJSENTK::pagingKey(int vbKey)
{
    const int no = currentSlotNo();
    const int box = boxValue();
    int delta = 0;
    switch (vbKey) {
    // Away from the ends a page is 20 slots. Near an end the step is the exact distance, counted
    // from the box: with 500 slots, PageDown at 485 moves 15 to slot 500, and PageUp at 12 moves
    // -11 to slot 1.
    case VbKey::PageDown: delta = no > 480 ? kSlotCount - box : 20; break;
    case VbKey::PageUp: delta = no < 20 ? 1 - box : -20; break;
    case VbKey::Down: delta = 1; break;
    case VbKey::Up: delta = no > 1 ? -1 : 0; break;
    default: break;
    }
    moveRecord(m_data, m_grid, delta);
    // The row change has highlighted the new row; only it stays highlighted.
    SelBookmarkList& sel = m_grid->SelBookmarks();
    const QVariant bm = m_grid->Bookmark();
    sel.Clear();
    if (!bm.isNull())
        sel.Add(bm);
    // The box follows the list, and its text is selected so that the next typed digit starts a new
    // number.
    m_number->setText(QString::number(currentSlotNo()));
    m_number->selectAll();
}

void KOJSENTK::weightEntry(int mode)
{
    // A mistyped number must not lead to a slot (or a file) it does not name.
    if (!inSlotRange(boxValue())) {
        Beep();
        return;
    }
    const int slotNo = currentSlotNo();
    const auto slot = ProjectRegister(*session().dbTorvel).find(slotNo);
    if (!slot) {
        Beep();
        return;
    }
    // Runs at once for a named slot or as the follow-up of the registration. CurKojNa is tested
    // again because the registration can be left without a name; it is then opened once more, this
    // time with no follow-up.
    auto goOn = [this, mode, slotNo] {
        if (session().CurKojNa.isEmpty()) {
            runRegistration(slotNo, {});
            return;
        }
        writeHandOff();
        session().JR_InputMode = static_cast<int16_t>(mode);
        // The navigator is fetched before the unload, so nothing of this form is needed to show
        // the next one.
        Navigator& nav = navigator();
        nav.unload(formName());
        nav.show(QStringLiteral("JR"));
    };
    // A null name means registration first and then straight on to the entry. A name that is
    // present but blank passes this test and is caught in goOn after takeProject has trimmed it.
    if (!slot->name) {
        runRegistration(slotNo, goOn);
        return;
    }
    takeProject(slotNo);
    goOn();
}

void KOJSENTK::registerSlotFromBox()
{
    // Here the box alone names the slot, and the list is moved to it; weightEntry works the other
    // way round and takes the list's record.
    const int n = boxValue();
    if (!inSlotRange(n)) {
        Beep();
        return;
    }
    searchSlot(n);
    runRegistration(n, {});
}

void KOJSENTK::runRegistration(int slotNo, std::function<void()> then)
{
    Session& s = session();
    // The registration form loads whichever slot CurKojNo names, so the session has to be set
    // before the dialog is shown.
    s.CurKojNo = slotNo;
    if (!takeProject(slotNo)) {
        Beep();
        return;
    }
    // The callback runs when the dialog ends, and this form may be gone by then. The check also
    // covers the follow-up, which can hold a plain pointer to this form.
    QPointer<KOJSENTK> self(this);
    navigator().showModal(QStringLiteral("KOJTOURK"), [self, slotNo, then = std::move(then)] {
        if (!self)
            return;
        self->afterRegistration(slotNo);
        if (then)
            then();
    });
}

void KOJSENTK::afterRegistration(int slotNo)
{
    // Refreshing returns to the first record and may highlight it, so the highlight is cleared and
    // the slot searched again, in this order.
    refreshGrid();
    m_grid->SelBookmarks().Clear();
    searchSlot(slotNo);
    highlightCurrent(false);
    m_number->setText(QString::number(slotNo));
    control<QLabel>(QStringLiteral("lblKojNo"))->setText(QStringLiteral("%1").arg(currentSlotNo(), 3, 10, QLatin1Char('0')));
    control<QLabel>(QStringLiteral("lblKoujiMei"))->setText(m_data->field(QStringLiteral("長い工事名")).toString());
    // The keyboard comes back to the number box, not to the button Enter had
    // left it on: the next thing typed is a slot number, and Enter on that
    // button would open the weight entry of this project.
    m_number->setFocus();
    m_number->selectAll();
}

bool KOJSENTK::selectGridRow(NoCustomerRow rule)
{
    // The box must be in range, but the slot taken is the list's current record. For an unnamed
    // slot the registration opens and the result is false, so the caller stops and the user
    // chooses again afterwards.
    if (!inSlotRange(boxValue())) {
        Beep();
        return false;
    }
    const int slotNo = currentSlotNo();
    if (!takeProject(slotNo, rule)) {
        Beep();
        return false;
    }
    if (session().CurKojNa.isEmpty()) {
        runRegistration(slotNo, {});
        return false;
    }
    writeHandOff();
    return true;
}

void KOJSENTK::selectAndContinue()
{
    if (!selectGridRow(m_variant.dador ? NoCustomerRow::Blank : NoCustomerRow::Empty))
        return;
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("SUBMENU"));
}

// Also the way out when Form_Load fails. It writes no hand-off of its own; the session stays as
// the last selection left it.
void KOJSENTK::exitForm()
{
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(m_variant.dador ? QStringLiteral("SUBMENU") : QStringLiteral("MAINMENU"));
}

void KOJSENTK::dadorWeightEntry()
{
    if (!selectGridRow(NoCustomerRow::Keep))
        return;
    // A step that has the list in hand is said at once, before the list is
    // brought up to date (which would wait for it) or anything is asked.
    const QString name = shared::trimmedProjectDatabaseName(session().SentakuDBMei);
    if (const QString why = shared::OpeningHold::refusalNow(shared::entry::projectFolder(name), name); !why.isEmpty()) {
        MsgBox(why, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    // An unset function means there is nothing to upgrade and the entry goes on. A false result
    // ends the step before the question is asked.
    if (m_variant.upgradeBeforeEntry && !m_variant.upgradeBeforeEntry())
        return;
    session().JR_InputMode =
        MsgBox(QStringLiteral("太さから入力しますか。（Enter 又は　はいをマウスでクリック）"), Mb::YesNo | Mb::Question)
                == Mb::Yes
            ? 6
            : 7;
    shared::handoff::writeZivarir(shared::handoff::kJyuuryoSyuukei, shared::handoff::kFromProjectSelection);
    // The selection stays behind the entry, which comes back to it.
    navigator().show(QStringLiteral("JR"));
}

void KOJSENTK::search()
{
    // The number box takes the focus from the search button before the dialog opens, so a later
    // Enter there is a slot number and not another search.
    m_number->setFocus();
    navigator().showModal(QStringLiteral("KTSearch"));
}

} // namespace qmv::zoriri
