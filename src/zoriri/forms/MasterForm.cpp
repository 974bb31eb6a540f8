/*
 * Edits numbered name lists of the master database with one form class, whose texts, limits and
 * special cases come from a MasterDescription. The number box, the grid and the data control's
 * current record are kept in step: a lookup, a browse key or a grid click moves the record, and
 * the name box then shows that record's name. Registering and deleting both write through one
 * guarded step, reload the list and find the number again. The functions at the end build the
 * descriptions and register a factory for each form name, choosing the variant from the session's
 * mode.
 */
#include "zoriri/forms/MasterForm.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {


// Descriptions keep their Japanese texts as narrow UTF-8 literals, so these must come through
// here; fromLatin1 is used only for their ASCII object names.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

MasterForm::MasterForm(Navigator& nav, ZoririApp& app, MasterDescription description)
    : PickListForm(nav, app, QString::fromLatin1(description.formName)), m_d(std::move(description))
{
    setWindowTitle(u8(m_d.caption));
    fillScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));

    auto* root = new QVBoxLayout(this);
    root->addWidget(makeHeader(QStringLiteral("SSPanel1"), QStringLiteral("lblTitle"), u8(m_d.title)));

    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("pnlMaster"));
    auto* bl = new QHBoxLayout(body);
    makeList(QString::fromLatin1(m_d.dataName), QString::fromLatin1(m_d.gridName), body);
    bl->addWidget(m_grid, 2);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(makeLabel(QStringLiteral("lblNo"), QStringLiteral("No"), body));
    makeNumberBox(QString::fromLatin1(m_d.numberBox), body, m_d.numberDigits);
    // One digit wider than the longest number.
    fitWidth(m_number, m_d.numberDigits + 1, true);
    boxes->addWidget(m_number, 0, Qt::AlignLeft);
    boxes->addWidget(makeLabel(QStringLiteral("lblName"), u8(m_d.nameLabel), body));
    m_name = makeTextBox(QString::fromLatin1(m_d.nameBox), body, m_d.nameBytes, m_d.nameIme);
    fitWidth(m_name, m_d.nameBytes);
    noPasteMenu(m_name);
    // A name that does not fit is refused whole, never stored cut short.
    m_name->setMaxLengthChars(m_d.nameChars);
    m_name->setOverLimitRefused(true);
    // The refusal names the field by its grid caption and states the limit in the same words as
    // the hint, so both follow the description.
    connect(m_name, &TextBox::overLimit, this, [this] {
        Beep();
        setMessage(u8(m_d.gridNameCaption) + QStringLiteral("は") + nameLimit()
                   + QStringLiteral("です。文字数を減らしてください"));
    });
    boxes->addWidget(m_name, 0, Qt::AlignLeft);
    boxes->addStretch(1);
    bl->addLayout(boxes, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(makeButton(QStringLiteral("btnRejist"), QStringLiteral("登          録 （F1）"), body,
                                  [this] { registerName(); }));
    buttons->addWidget(makeButton(QStringLiteral("btnDelete"), QStringLiteral("削           除 （F5）"), body,
                                  [this] { deleteName(); }));
    buttons->addWidget(makeButton(QStringLiteral("btnExit"), QStringLiteral("終         了 （Esc）"), body,
                                  [this] { exitForm(); }));
    buttons->addStretch(1);
    bl->addLayout(buttons, 1);
    root->addWidget(body, 1);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* fl = new QHBoxLayout(bottom);
    m_message = makeLabel(QStringLiteral("lblMsg"), u8(m_d.designMessage), bottom);
    QFont f = m_message->font();
    f.setBold(true);
    f.setPointSizeF(15.75);
    m_message->setFont(f);
    fl->addWidget(m_message);
    root->addWidget(bottom);

    setTabOrder(m_number, m_name);

    // Runs when the grid's current cell moves. A move within the same row leaves the typed number
    // alone; a new row is marked and its number copied. Either way the name is shown again and the
    // focus returns to the number box, where the browse keys work.
    m_grid->RowColChange = [this](const QVariant& lastRow, int) {
        const QVariant bm = m_grid->Bookmark();
        if (m_data->RecordCount() == 0 || bm.isNull())
            return;
        if (bm != lastRow) {
            m_grid->SelBookmarks().Add(bm);
            m_number->setText(m_data->field(m_d.list.numberField).toString());
            m_number->selectAll();
        }
        // An empty or blank box also counts as 0 here. The browse keys can still show 0, because
        // browse writes the record's own number into the box.
        if (m_d.zeroPicksOne && number() == 0)
            m_number->setText(QStringLiteral("1"));
        showName();
        m_number->setFocus();
    };
    // Lets Form_KeyDown see F1, F5 and Esc whichever control has the focus.
    setKeyPreview(true);
}

void MasterForm::Form_Load()
{
    m_data->setDatabase(session().dbTorvel);
    // Number order, which the browse limits presume.
    m_data->setRecordSource(m_d.list.table, {m_d.list.numberField});
    m_grid->setDataSource(m_data);
    // Named variables, because the column list takes raw pointers into these arrays; they must
    // live until setColumns returns.
    const QByteArray nameField = m_d.list.nameField.toUtf8();
    const QByteArray numberField = m_d.list.numberField.toUtf8();
    setColumns(m_grid, {{m_d.gridNumberCaption, numberField.constData(), 900},
                        {m_d.gridNameCaption, nameField.constData(), 3600}});
}

void MasterForm::Form_Activate()
{
    // The fill may change the table after Form_Load has bound it, so the list is read again. It
    // runs on every activation, and a failure is reported by write without keeping the form from
    // opening.
    if (m_d.fill) {
        write(m_d.fill);
        reload();
    }
    m_number->setFocus();
}

bool MasterForm::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::F1: registerName(); return true;
    case VbKey::F5: deleteName(); return true;
    case VbKey::Escape: exitForm(); return true;
    default: return false;
    }
}

void MasterForm::setMessage(const QString& text)
{
    m_message->setText(text);
}

QString MasterForm::nameHint() const
{
    // Only a hint with a %1 place takes the limit; calling arg on a text without one would make Qt
    // print a warning.
    const QString hint = u8(m_d.nameHint);
    return hint.contains(QLatin1String("%1")) ? hint.arg(nameLimit()) : hint;
}

QString MasterForm::nameLimit() const
{
    // A limit in characters takes precedence; the byte limit is stated only when no character
    // limit is set.
    return m_d.nameChars > 0 ? nameCharsLimitText(m_d.nameChars) : nameLimitText(m_d.nameBytes);
}

qint64 MasterForm::number() const
{
    // Val reads the leading digits and gives 0 for an empty box, blanks or letters, so callers
    // cannot tell "nothing typed" from a typed 0.
    return qint64(vb::Val(m_number->text()));
}

void MasterForm::showName()
{
    // Reads the current record, not the typed number, so the record must be positioned first. An
    // empty list clears the box.
    m_name->setText(m_data->RecordCount() > 0 ? m_data->field(m_d.list.nameField).toString() : QString());
}

void MasterForm::reload()
{
    // The records are fetched again before the grid binds to them. Callers that need a certain row
    // look it up again afterwards.
    m_data->Refresh();
    m_grid->ReBind();
    m_grid->Repaint();
}

bool MasterForm::write(const std::function<void(Database&)>& step)
{
    // Needs an open master database in the session. The failure text says that nothing was
    // registered, so a step passed in must not leave part of its work behind when it throws. On
    // false the callers return at once, which keeps the typed number and name on screen.
    try {
        step(*session().dbTorvel);
        return true;
    } catch (const std::exception& e) {
        shared::sayFailure(formName(), QStringLiteral("マスタを更新できませんでした。何も登録されていません。"), e);
        return false;
    }
}

void MasterForm::controlGotFocus(QWidget* control)
{
    if (control == m_number) {
        setMessage(u8(m_d.numberHint));
        // The single space gives selectAll something to mark and still counts as 0 in number().
        if (m_d.blankEmptyNumber && m_number->text().isEmpty())
            m_number->setText(QStringLiteral(" "));
        m_number->selectAll();
    } else if (control == m_name) {
        setImeMode(m_name, m_d.nameIme);
        setMessage(nameHint());
        if (m_d.selectName)
            m_name->selectAll();
    }
}

bool MasterForm::controlKeyDown(QWidget* control, int vbKey, int shift)
{
    if (control == m_name) {
        if (vbKey == VbKey::Return) {
            focusControl(QStringLiteral("btnRejist"));
            return true;
        }
        if (vbKey == VbKey::Up) {
            m_number->setFocus();
            return true;
        }
        // Other keys in the name box stay with the box and do not reach the base class, so the
        // arrow and page keys browse only from the number box.
        return false;
    }
    // Shift+Insert is the keyboard shortcut for paste; it is swallowed here.
    if (control == m_number && vbKey == VbKey::Insert && (shift & VbKey::ShiftMask))
        return true;
    return PickListForm::controlKeyDown(control, vbKey, shift);
}

bool MasterForm::numberKeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::Return: lookUp(); return true;
    case VbKey::PageDown:
    case VbKey::PageUp:
    case VbKey::Down:
    case VbKey::Up: browse(vbKey); return true;
    default: return false;
    }
}

void MasterForm::lookUp()
{
    // Drops the old mark first, so a number that is not found leaves no other row highlighted.
    m_grid->SelBookmarks().Clear();
    const qint64 n = number();
    if (findRecord(m_data, m_grid, m_d.list.numberField, n)) {
        showName();
        m_name->setFocus();
    } else {
        // What a missing number does depends on the list. With NameUnder300, 250 goes on to the
        // name box while 0 and 300 stay in the number box.
        switch (m_d.enterMissing) {
        case MasterDescription::Missing::StayInNumber: m_number->setFocus(); break;
        case MasterDescription::Missing::NameUnder300:
            if (n > 0 && n < 300)
                m_name->setFocus();
            else
                m_number->setFocus();
            break;
        case MasterDescription::Missing::NameEmptied:
            // Emptied so that the name of the record shown before is not registered under the new
            // number.
            m_name->clear();
            m_name->setFocus();
            break;
        }
    }
    m_number->selectAll();
}

void MasterForm::browse(int vbKey)
{
    const int count = m_data->RecordCount();
    if (count > 0) {
        // Steps start from the current record, not from a number typed but not yet looked up. The
        // limits compare this number with the row count, so they hold only while the numbers run
        // without gaps.
        const qint64 no = m_data->field(m_d.list.numberField).toLongLong();
        int delta = 0;
        switch (vbKey) {
        // With 100 rows numbered 0 to 99 and a gap and page of 16, number 83 moves to 99 while 84
        // stays, since 84 is not below 100 - 16. A step that would leave the list becomes 0 rather
        // than being shortened.
        case VbKey::PageDown: delta = no < count - m_d.pageDownGap ? m_d.pageRows : 0; break;
        case VbKey::PageUp: delta = no > m_d.pageUpLimit ? -m_d.pageRows : 0; break;
        case VbKey::Down: delta = no < count - m_d.downGap ? 1 : 0; break;
        case VbKey::Up: delta = no > m_d.upLimit ? -1 : 0; break;
        default: break;
        }
        moveRecord(m_data, m_grid, delta);
    }
    highlightCurrentRow(m_grid);
    if (count > 0) {
        m_number->setText(m_data->field(m_d.list.numberField).toString());
        showName();
    }
    m_number->setFocus();
    m_number->selectAll();
}

void MasterForm::registerName()
{
    const qint64 n = number();
    // A limit of 0 turns this check off. With 100, the last number accepted is 99; a higher one
    // only returns the focus, without a message.
    if (m_d.registerLimit > 0 && n >= m_d.registerLimit) {
        m_number->setFocus();
        return;
    }
    if (m_d.zeroNeverWritten && n <= 0) {
        m_number->setFocus();
        return;
    }
    Database& db = *session().dbTorvel;
    // An empty refusal text turns the check off, so the pointer must never be null. The refusal
    // applies only when row 0 exists, and an empty number box meets it as well.
    if (n == 0 && *m_d.zeroRefusal && masters::hasRow(db, m_d.list, 0)) {
        MsgBox(u8(m_d.zeroRefusal), Mb::OKOnly);
        m_number->setFocus();
        return;
    }
    // A name of blanks alone becomes an empty text here.
    const QString text = vb::Trim(m_name->text());
    if (!write([&](Database& d) { masters::setName(d, m_d.list, n, text, m_d.addMissing); }))
        return;
    reload();
    // The reload comes first, so the lookup works on the list as now stored and leaves the record
    // on the number just written.
    findRecord(m_data, m_grid, m_d.list.numberField, n);
    m_number->setFocus();
}

void MasterForm::deleteName()
{
    const qint64 n = number();
    // Deleting overwrites the name with the description's delete value and keeps the row. The
    // numbers therefore stay without gaps, as the limits in browse require.
    const QString value = u8(m_d.deleteValue);
    if (!write([&](Database& d) { masters::setName(d, m_d.list, n, value, false); }))
        return;
    m_grid->SelBookmarks().Clear();
    reload();
    findRecord(m_data, m_grid, m_d.list.numberField, n);
    if (m_d.showDeleteValue)
        m_name->setText(value);
    else
        m_name->clear();
    m_number->setFocus();
}

void MasterForm::exitForm()
{
    // Fetched before the unload, so that nothing of this form is used after it.
    Navigator& nav = navigator();
    nav.unload(formName());
    nav.show(QStringLiteral("OPTMENU"));
}

QString nameLimitText(int bytes)
{
    // A full-width character counts as two bytes and the halving rounds down: 9 bytes give 4
    // full-width or 9 half-width characters.
    return QStringLiteral("全角で") + vb::ToWide(QString::number(bytes / 2)) + QStringLiteral("文字、半角で")
           + nameCharsLimitText(bytes);
}

QString nameCharsLimitText(int chars)
{
    return vb::ToWide(QString::number(chars)) + QStringLiteral("文字まで");
}

void registerMasterForms(Navigator& nav, ZoririApp& app)
{
    // The factories keep this pointer, so the application object must outlive them. They read the
    // session when a form is created, not at registration, so a mode set later still decides which
    // list opens.
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("SETBUI"), [a](Navigator& n) -> Form* {
        return new MasterForm(n, *a, memberMaster(a->session.ShukkabiMode == 2));
    });
    nav.registerForm(QStringLiteral("SETMEISY"),
                     [a](Navigator& n) -> Form* { return new MasterForm(n, *a, positionMaster()); });
    nav.registerForm(QStringLiteral("SETFUGO"), [a](Navigator& n) -> Form* {
        return new MasterForm(n, *a, markMaster(a->session.ShukkabiMode == 2 && a->session.SyokuTourokuFlag == 1));
    });
}

// ---------------------------------------------------------------- descriptions

MasterDescription memberMaster(bool processingDateMode)
{
    // Both variants share the form name and the number and name boxes; the mode switches the
    // table, the grid and the browse limits together.
    MasterDescription d{};
    d.formName = "SETBUI";
    d.caption = "部位名登録";
    d.title = "部 位 名 登 録";
    d.designMessage = "登録ＮＯを指定し、部位名入力して下さい(0 は空白です）";
    d.list = processingDateMode ? masters::memberList2() : masters::memberList();
    d.dataName = processingDateMode ? "datbui2" : "datBui";
    d.gridName = processingDateMode ? "dbgBui2" : "dbgBui";
    d.gridNumberCaption = "No";
    d.gridNameCaption = "部位名";
    d.numberBox = "txtBuiNo";
    d.numberDigits = 3;
    d.nameBox = "txtBuiNa";
    d.nameLabel = "部位名";
    d.nameBytes = 9;
    d.nameIme = ImeMode::Hiragana;
    d.numberHint = "登録ＮＯを選択して下さい。     [PageUp・PageDown・↑・↓]=部位選択";
    d.nameHint = "部位名を入力して下さい（%1）。        [↑]=部位選択へ戻る";
    d.blankEmptyNumber = true;
    d.selectName = true;
    d.pageRows = processingDateMode ? 11 : 10;
    d.pageDownGap = processingDateMode ? 11 : 10;
    // Paired with pageRows: from 11, a page of 11 reaches 0 and a page of 10 reaches 1, the lowest
    // number each variant's upLimit allows.
    d.pageUpLimit = 10;
    // A gap of 1 with an upper limit of 0 suits numbers from 0 to count - 1; a gap of 0 with a
    // limit of 1 suits 1 to count. Change the two together.
    d.downGap = processingDateMode ? 1 : 0;
    d.upLimit = processingDateMode ? 0 : 1;
    d.registerLimit = 100;
    d.zeroRefusal = "部位番号 0 は、空白固定です";
    d.addMissing = false;
    d.deleteValue = " ";
    d.showDeleteValue = false;
    d.enterMissing = processingDateMode ? MasterDescription::Missing::NameUnder300
                                        : MasterDescription::Missing::StayInNumber;
    d.zeroPicksOne = processingDateMode;
    if (processingDateMode)
        d.fill = [](Database& db) { masters::fillMemberTable2(db); };
    return d;
}

MasterDescription positionMaster()
{
    MasterDescription d{};
    d.formName = "SETMEISY";
    d.caption = "名称登録";
    d.title = "名  称  登  録";
    d.designMessage = "登録ＮＯを指定し、名称名入力して下さい。";
    d.list = masters::positionList();
    d.dataName = "datMeisyo";
    d.gridName = "dbgMeisyo";
    d.gridNumberCaption = "No";
    d.gridNameCaption = "名称";
    d.numberBox = "txtMeisyoNo";
    d.numberDigits = 2;
    d.nameBox = "txtMeisyoNa";
    d.nameLabel = "名称";
    d.nameBytes = 10;
    d.nameIme = ImeMode::Hiragana;
    d.numberHint = "登録ＮＯを選択して下さい。       [PageUp・PageDown・↑・↓]=名称選択";
    d.nameHint = "名称名を入力して下さい（%1）。        [←]=名称選択へ戻る";
    d.blankEmptyNumber = false;
    d.selectName = false;
    d.pageRows = 15;
    d.pageDownGap = 15;
    d.pageUpLimit = 15;
    d.downGap = 0;
    d.upLimit = 1;
    d.registerLimit = 0;
    // Must be an empty text rather than left unset, because registerName reads its first
    // character.
    d.zeroRefusal = "";
    d.addMissing = false;
    d.deleteValue = "";
    d.showDeleteValue = false;
    d.enterMissing = MasterDescription::Missing::StayInNumber;
    d.zeroPicksOne = false;
    return d;
}

MasterDescription markMaster(bool foremanMode)
{
    // The foreman variant differs in more than its texts: it has its own table, numbers starting
    // at 0 and a fill on activation.
    MasterDescription d{};
    d.formName = "SETFUGO";
    d.caption = "符号登録";
    d.title = foremanMode ? "職  長  登  録" : "符  号  登  録";
    d.designMessage = "登録ＮＯを指定し、符号名入力して下さい。";
    d.list = foremanMode ? masters::foremanList() : masters::markList();
    d.dataName = foremanMode ? "datsyoku" : "datFugo";
    d.gridName = foremanMode ? "dbgSyoku" : "dbgFugo";
    d.gridNumberCaption = foremanMode ? "番号" : "No";
    d.gridNameCaption = foremanMode ? "職長名" : "符号";
    d.numberBox = "txtFugoNo";
    d.numberDigits = 3;
    d.nameBox = "txtFugoNa";
    d.nameLabel = foremanMode ? "職長名" : "名称";
    d.nameBytes = 5;
    d.nameIme = foremanMode ? ImeMode::Hiragana : ImeMode::Off;
    d.numberHint = "登録ＮＯを選択して下さい。     [PageUp・PageDown・↑・↓]=符号選択";
    d.nameHint = foremanMode ? "職長名を入力して下さい（%1、0 は空白です）。        [←]=符号選択へ戻る"
                             : "符号名を入力して下さい（%1）。        [←]=符号選択へ戻る";
    d.blankEmptyNumber = true;
    d.selectName = false;
    d.pageRows = foremanMode ? 16 : 10;
    d.pageDownGap = foremanMode ? 16 : 10;
    // From 16, a page of 16 lands on 0 in foreman mode; in the other mode 11 less 10 lands on 1.
    d.pageUpLimit = foremanMode ? 15 : 10;
    d.downGap = foremanMode ? 1 : 0;
    d.upLimit = foremanMode ? 0 : 1;
    d.registerLimit = 0;
    d.zeroRefusal = foremanMode ? "番号 0 は、空白固定です" : "";
    d.addMissing = foremanMode;
    d.deleteValue = foremanMode ? " " : "";
    // Shows the stored blank in the name box after a delete, where the other lists empty the box.
    d.showDeleteValue = foremanMode;
    d.enterMissing = foremanMode ? MasterDescription::Missing::NameEmptied : MasterDescription::Missing::StayInNumber;
    d.zeroPicksOne = foremanMode;
    if (foremanMode)
        d.fill = [](Database& db) { masters::fillForemen(db); };
    return d;
}

} // namespace qmv::zoriri
