/*
 * Edits the names, addresses and numbers of two offices, with the table kBoxes driving layout,
 * input limits, messages and checks. Form_Load fills the boxes from the stored values; when the
 * user leaves a box, eventFilter queues leaveCheck, which may convert the text or send the focus
 * back. m_returning and m_returnKeepsMessage carry that decision to controlGotFocus, so that a
 * message just written is not replaced by the hint. Box index, table row and stored value share
 * one order, and m_leaving stops the checks once the form is closing.
 */
#include "zoriri/forms/SETJISYA.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/ui/TextBox.h"
#include "shared/JisyaSettings.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {

const QString kName = QStringLiteral("SETJISYA");

// One row describes one box. typed may be larger than limit, as with 名称 (6 against 3): the surplus
// can be typed and is caught only when the box is left. A null error or after means that step
// writes nothing to the message line.
struct BoxSpec {
    const char* name;
    const char* label;
    int typed;          // characters the box takes
    bool full;          // full-width rule, else half-width
    int limit;          // characters the leave check allows
    const char* error;  // written into the message line when the check fails
    const char* convert;
    const char* after;  // written after a conversion
    bool back;          // the focus returns into the box after a conversion
    const char* hint;
    const char* example;
};

// In the stored order of the keys, which is also the Enter order.
const BoxSpec kBoxes[shared::kJisyaKeyCount] = {
    {"txtMeisyo1", "名称", 6, true, 3, "名称は、全て全角で入力してください（３文字以内）", "名称を全角に変換します！", nullptr,
     false, "名称を全角で入力してください（３文字以内）", "全角３文字（例 本社）"},
    {"txtZipCd1", "〒", 8, false, 8, nullptr, "郵便番号を半角にします", nullptr, true,
     "郵便番号を半角で入力してください（８文字以内）", "半角数字（例 123-4567）"},
    {"txtJisyaNa", "会社名", 25, true, 25, nullptr, "会社名を全角に変換します！", "会社名を全角に変換しました", true,
     "会社名を全角で入力してください（２５文字以内）", "全角25文字以内（例 山田鉄筋株式会社）"},
    {"txtAddress1", "住所１", 25, true, 25, "住所１は、全て全角で入力してください（２５文字以内）", "住所１を全角に変換します！",
     nullptr, false, "住所１を全角で入力してください（２５文字以内）", "全角25字以内（例 東京都新宿区西新宿１－２－３）"},
    {"txtAddress2", "住所２", 25, true, 25, nullptr, "住所２を全角に変換します！", nullptr, true,
     "住所２を全角で入力してください（２５文字以内）", "全角25字以内（例 新宿ビル５Ｆ）"},
    {"txtTel1", "ＴＥＬ１", 14, false, 13, nullptr, "ＴＥＬを半角にします", "ＴＥＬを半角にしました", true,
     "ＴＥＬを半角で入力してください（１３文字以内）", "半角数字（例 03-1234-5678）"},
    {"txtTel2", "ＴＥＬ２", 14, false, 13, nullptr, "ＴＥＬを半角にします", "ＴＥＬを半角にしました", true,
     "ＴＥＬを半角で入力してください（１３文字以内）", "半角数字（例 03-1234-5679）"},
    {"txtFax1", "ＦＡＸ", 14, false, 13, "ＦＡＸは、全て半角で入力してください（１３文字以内）", "ＦＡＸを半角にします", nullptr,
     true, "ＦＡＸを半角で入力してください（１３文字以内）", "半角数字（例 03-1234-5670）"},
    {"txtMail1", "メール", 100, false, 40, nullptr, "アドレスを半角にします", nullptr, false,
     "アドレスを半角で入力してください（４０文字以内）", "半角英数字（例 info@example.co.jp）"},
    {"txtMeisyo2", "名称", 6, true, 3, "名称は、全て全角で入力してください（３文字以内）", "名称を全角に変換します！", nullptr,
     true, "名称を全角で入力してください（３文字以内）", "全角３文字（例 加工場）"},
    {"txtZipCd2", "〒", 9, false, 8, nullptr, "郵便番号を半角にします", nullptr, true,
     "郵便番号を半角で入力してください（８文字以内）", "半角数字（例 123-4568）"},
    {"txtAddress3", "住所", 25, true, 25, nullptr, "住所を全角に変換します！", "住所を全角にしました", true,
     "住所を全角で入力してください（２５文字以内）", "全角25字以内（例 埼玉県川口市本町４－５－６）"},
    {"txtTel3", "ＴＥＬ", 14, false, 13, nullptr, "ＴＥＬを半角にします", "ＴＥＬを半角にしました", true,
     "ＴＥＬを半角で入力してください（１３文字以内）", "半角数字（例 048-123-4567）"},
    {"txtFax2", "ＦＡＸ", 14, false, 13, "ＦＡＸは、全て半角で入力してください（１３文字以内）", "ＦＡＸを半角にします",
     "ＦＡＸを半角にしました", true, "ＦＡＸを半角で入力してください（１３文字以内）", "半角数字（例 048-123-4568）"},
    {"txtMail2", "メール", 100, false, 40, nullptr, "アドレスを半角にします", nullptr, false,
     "ＭＡＩＬを半角で入力してください（４０文字以内）", "半角英数字（例 factory@example.co.jp）"},
};

// These three are positions in kBoxes: 0 to 8 make up the left column and 9 to 14 the right one.
// Moving a row of the table means changing them, and the fax index in controlKeyDown, as well.
constexpr int kSecondOffice = 9;  // first box of the right column
constexpr int kAddress2 = 4;      // stored exactly as typed
constexpr int kCompany = 2;

// Turns the table's null entries into an empty string, so callers need no check of their own.
QString u8(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace

SETJISYA::SETJISYA(Navigator& nav, ZoririApp& app) : ProjectForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("自社名登録"));
    fillScreen();
    setBackground(QColor(0xC0, 0xFF, 0xC0));

    auto* root = new QVBoxLayout(this);
    root->addWidget(makePanel(QStringLiteral("SSPanel1"), this));

    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pnlInput"));
    auto* al = new QHBoxLayout(area);
    QGridLayout* columns[2] = {new QGridLayout, new QGridLayout};
    al->addLayout(columns[0], 1);
    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    al->addWidget(line);
    al->addLayout(columns[1], 1);
    QLabel* heads[2] = {makeLabel(QStringLiteral("lblHead1"), QStringLiteral("[自社名１]"), area),
                        makeLabel(QStringLiteral("lblHead2"), QStringLiteral("[自社名２]"), area)};
    const QColor headColours[2] = {QColor(0x00, 0x80, 0x00), QColor(0x80, 0x00, 0x80)};
    for (int c = 0; c < 2; ++c) {
        QFont f = heads[c]->font();
        f.setPointSizeF(16.5);
        f.setBold(true);
        heads[c]->setFont(f);
        QPalette pal = heads[c]->palette();
        pal.setColor(QPalette::WindowText, headColours[c]);
        heads[c]->setPalette(pal);
        columns[c]->addWidget(heads[c], 0, 0, 1, 2);
    }

    // Builds one 均等割/左寄せ pair and hands the two buttons back through the pointers. Each frame has
    // its own button group, so a choice for the company name leaves the one for 住所２ as it is.
    auto makeStyleFrame = [this, area](const QString& name, const QString& caption, QRadioButton** center,
                                       QRadioButton** left, const QString& centerName, const QString& leftName) {
        auto* frame = new QFrame(area);
        frame->setObjectName(name);
        auto* fl = new QHBoxLayout(frame);
        fl->addWidget(makeLabel(name + QStringLiteral("Label"), caption, frame));
        *center = new QRadioButton(QStringLiteral("均等割"), frame);
        (*center)->setObjectName(centerName);
        *left = new QRadioButton(QStringLiteral("左寄せ"), frame);
        (*left)->setObjectName(leftName);
        auto* group = new QButtonGroup(frame);
        group->addButton(*center);
        group->addButton(*left);
        fl->addWidget(*center);
        fl->addWidget(*left);
        fl->addStretch(1);
        return frame;
    };

    // Next free grid row of each column; row 0 holds the heading. A box takes two rows, its
    // example above and the label with the box below. Index 0 uses rows 1 and 2, index 2 uses rows
    // 5 and 6, the company name's style frame then takes row 7, and index 3 starts at row 8.
    int rows[2] = {1, 1};
    for (int i = 0; i < int(shared::kJisyaKeyCount); ++i) {
        const BoxSpec& spec = kBoxes[i];
        const int c = i < kSecondOffice ? 0 : 1;
        QGridLayout* g = columns[c];
        QLabel* example = makeLabel(QString::fromLatin1(spec.name) + QStringLiteral("Hint"), u8(spec.example), area);
        QFont small = example->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        example->setFont(small);
        g->addWidget(example, rows[c]++, 1);
        g->addWidget(makeLabel(QString::fromLatin1(spec.name) + QStringLiteral("Label"), u8(spec.label), area), rows[c], 0);
        TextBox* box = makeTextBox(QString::fromLatin1(spec.name), area, 0, spec.full ? ImeMode::Hiragana : ImeMode::Off);
        // typed counts characters, so the limit is set here and not through the byte argument of
        // makeTextBox.
        box->setMaxLength(spec.typed);
        box->setHintText(u8(spec.hint));
        g->addWidget(box, rows[c]++, 1);
        m_boxes[size_t(i)] = box;
        if (i == kCompany)
            g->addWidget(makeStyleFrame(QStringLiteral("fraJisya"), QStringLiteral("会社名の印刷形式"), &m_prJisyaCenter,
                                        &m_prJisyaLeft, QStringLiteral("prJisyaCenter"), QStringLiteral("prJisyaLeft")),
                         rows[c]++, 1);
        if (i == kAddress2)
            g->addWidget(makeStyleFrame(QStringLiteral("fraAddress2"), QStringLiteral("住所２の印刷形式"), &m_prCenter,
                                        &m_prLeft, QStringLiteral("prCenter"), QStringLiteral("prLeft")),
                         rows[c]++, 1);
    }
    columns[0]->addWidget(makeLabel(QStringLiteral("lblMailNote"), QStringLiteral("※データ送信には、このアドレスが使用されます。"), area),
                          rows[0]++, 1);
    QPushButton* reg = makeButton(QStringLiteral("btnRejist"), QStringLiteral("登          録 （F1）"), area,
                                  [this] { registerJisya(); });
    QPushButton* del = makeButton(QStringLiteral("btnDelete"), QStringLiteral("削           除 （F5）"), area,
                                  [this] { deleteJisya(); });
    QPushButton* exit = makeButton(QStringLiteral("btnExit"), QStringLiteral("終         了 （Esc）"), area,
                                   [this] { exitForm(); });
    for (QPushButton* b : {reg, del, exit})
        columns[1]->addWidget(b, rows[1]++, 1, Qt::AlignRight);
    // The first unused row takes all spare height, which keeps the rows above it packed together
    // at the top.
    for (int c = 0; c < 2; ++c)
        columns[c]->setRowStretch(rows[c], 1);
    root->addWidget(area, 1);

    QFrame* bottom = makePanel(QStringLiteral("SSPanel2"), this);
    auto* bl = new QHBoxLayout(bottom);
    m_message = makeLabel(QStringLiteral("lblMsg"), QStringLiteral("[自社名１]"), bottom);
    QFont mf = m_message->font();
    mf.setBold(true);
    mf.setPointSizeF(15.75);
    m_message->setFont(mf);
    bl->addWidget(m_message);
    root->addWidget(bottom);

    // Chains the tab order from one widget to the next: the boxes in table order, then the three
    // buttons, then the print style choices. After the last box comes 登録, the same place Enter
    // leads to.
    QWidget* previous = m_boxes[0];
    auto next = [&previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    for (size_t i = 1; i < m_boxes.size(); ++i)
        next(m_boxes[i]);
    for (QWidget* w : {static_cast<QWidget*>(reg), static_cast<QWidget*>(del), static_cast<QWidget*>(exit),
                       static_cast<QWidget*>(m_prJisyaCenter), static_cast<QWidget*>(m_prJisyaLeft),
                       static_cast<QWidget*>(m_prCenter), static_cast<QWidget*>(m_prLeft)})
        next(w);
    setKeyPreview(true);
}

// Loads the stored values into the boxes and picks one button of each style pair; its group clears
// the other. The status message depends on the company name alone, so 社名が未登録です can appear while
// other boxes have text.
void SETJISYA::Read_JisyaIni()
{
    const shared::JisyaValues values = shared::readJisya();
    (shared::jisyaSwitchLeft(shared::jisyaAddress2PrintKey()) ? m_prLeft : m_prCenter)->setChecked(true);
    (shared::jisyaSwitchLeft(shared::jisyaNamePrintKey()) ? m_prJisyaLeft : m_prJisyaCenter)->setChecked(true);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(values[i]);
    setMessage(values[size_t(kCompany)].isEmpty() ? QStringLiteral("社名が未登録です") : QStringLiteral("登録済みです"));
}

void SETJISYA::Form_Load()
{
    Read_JisyaIni();
    m_boxes[0]->setFocus();
}

bool SETJISYA::Form_KeyDown(int vbKey, int)
{
    switch (vbKey) {
    case VbKey::F1: registerJisya(); return true;
    case VbKey::F5: deleteJisya(); return true;
    case VbKey::Escape: exitForm(); return true;
    default: return false;
    }
}

void SETJISYA::setMessage(const QString& text)
{
    m_message->setText(text);
}

// Gives the box's position in the table, or -1 for any other widget. A null pointer also gives -1,
// because the constructor has filled every entry.
int SETJISYA::indexOf(const QWidget* control) const
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] == control)
            return int(i);
    return -1;
}

bool SETJISYA::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs when the user moves on, not when another window (a
    // message box) takes the focus for a while; it runs once the focus has
    // arrived where it goes, as the box's own leave event would.
    if (event->type() == QEvent::FocusOut && !m_leaving) {
        // A watched object that is not a widget casts to null and ends up as -1, so only the text
        // boxes of the table go on to the check.
        const int i = indexOf(qobject_cast<QWidget*>(watched));
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (i >= 0 && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this, i] {
                // Asked a second time because exitForm may have run between the focus event and
                // this queued call. With the form as its context object, the call is dropped
                // altogether if the form has been destroyed.
                if (!m_leaving)
                    leaveCheck(i);
            });
    }
    // The event is passed on in every case; the check is only queued beside it and never holds
    // back a focus change.
    return ProjectForm::eventFilter(watched, event);
}

void SETJISYA::controlGotFocus(QWidget* control)
{
    if (control->objectName() == QLatin1String("btnRejist")) {
        setMessage(QStringLiteral("よろしいですか？　登録するなら Enter 又は クリック"));
        return;
    }
    const int i = indexOf(control);
    if (i < 0)
        return;
    TextBox* box = m_boxes[size_t(i)];
    box->selectAll();
    // m_returning is good for one arrival: it is cleared here whichever box got the focus, so a
    // later ordinary visit shows the hint again.
    const bool returning = box == m_returning;
    const bool keep = returning && m_returnKeepsMessage;
    m_returning = nullptr;
    // The hint is also held back while the line still shows this box's own error text, so coming
    // back to correct the entry does not wipe out the reason.
    if (keep || (kBoxes[i].error && m_message->text() == u8(kBoxes[i].error)))
        return;
    setMessage(box->hintText());
}

// Checks length and character width after the focus has moved on. LenB must be twice the character
// count in a full-width box and equal to it in a half-width one. In 名称, 本社 has 2 characters and 4
// bytes and passes; 本社A has 3 and 5, so the error is written, the user is told, and the text is
// widened. An empty box gives 0 and 0 and passes.
void SETJISYA::leaveCheck(int index)
{
    const BoxSpec& spec = kBoxes[index];
    TextBox* box = m_boxes[size_t(index)];
    const QString text = box->text();
    const qsizetype n = text.size();
    const int b = vb::LenB(text);
    const bool tooLong = n > spec.limit;
    const bool widthOk = spec.full ? b == 2 * n : b == n;
    if (!tooLong && widthOk)
        return;
    bool wrote = false;
    if (spec.error) {
        setMessage(u8(spec.error));
        wrote = true;
    }
    // m_returning must be set before setFocus, which can deliver the focus event straight away;
    // controlGotFocus then uses it up. If it is still set while the box has the focus, no event
    // came, and it is cleared here so that it cannot suppress the hint of a later visit.
    auto sendBack = [&] {
        m_returning = box;
        m_returnKeepsMessage = wrote;
        box->setFocus(Qt::OtherFocusReason);
        if (box->hasFocus() && m_returning == box) {
            // Already there: no focus event follows.
            m_returning = nullptr;
            box->selectAll();
        }
    };
    // Too long but of the right width: back into the box, nothing converted.
    if (widthOk || (spec.full && tooLong)) {
        // A full-width box that is too long ends here even with mixed widths: 本社ABC in 名称 has 5
        // characters against 3 and is sent back as typed. A half-width box that is too long and
        // also has wide characters goes on to the conversion.
        sendBack();
        return;
    }
    // The message box takes the focus by a window change, a reason eventFilter skips, so showing
    // it does not queue another check.
    MsgBox(u8(spec.convert), Mb::OKOnly);
    box->setText(spec.full ? vb::ToWide(text) : vb::ToNarrow(text));
    if (spec.after) {
        setMessage(u8(spec.after));
        wrote = true;
    }
    // Where back is false, the focus stays where the user went and only the text is changed.
    if (spec.back)
        sendBack();
}

bool SETJISYA::controlKeyDown(QWidget* control, int vbKey, int)
{
    const int i = indexOf(control);
    if (i < 0)
        return false;
    // Enter moves as Tab does, and with the Tab focus reason, so the box being left is checked
    // like any other. After the last box the button is found by its object name and used without a
    // null check, so btnRejist must keep that name.
    if (vbKey == VbKey::Return) {
        if (i + 1 < int(m_boxes.size()))
            m_boxes[size_t(i + 1)]->setFocus(Qt::TabFocusReason);
        else
            control->window()->findChild<QPushButton*>(QStringLiteral("btnRejist"))->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Up in the first box is not consumed. Elsewhere it goes one box back, index 10 to 9 for
    // instance, except from index 9, which goes to 7 and so passes over the first mail box.
    if (vbKey == VbKey::Up && i > 0) {
        // From the second office's name back to the first office's fax.
        const int target = i == kSecondOffice ? 7 : i - 1;
        m_boxes[size_t(target)]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// Stores what the boxes hold and keeps the form open either way. Outer spaces are cut from every
// value except 住所２, where leading spaces belong to what was typed.
void SETJISYA::registerJisya()
{
    shared::JisyaValues values;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        values[i] = int(i) == kAddress2 ? m_boxes[i]->text() : vb::Trim(m_boxes[i]->text());
    // The two switches mean "left-aligned", hence the negated 均等割 buttons. 住所２ comes first and the
    // company name second, and swapping them would compile without complaint.
    const QString failure = shared::writeJisya(values, !m_prCenter->isChecked(), !m_prJisyaCenter->isChecked());
    if (!failure.isEmpty()) {
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    setMessage(QStringLiteral("登録されました。"));
}

// Clears the stored data first, so after a failure the boxes still show their text. On success the
// two mail boxes keep their contents and the print style buttons are not touched.
void SETJISYA::deleteJisya()
{
    const QString failure = shared::clearJisya();
    if (!failure.isEmpty()) {
        MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (i != shared::kJisyaMail1 && i != shared::kJisyaMail2)
            m_boxes[i]->clear();
    setMessage(QStringLiteral("登録されていません"));
}

void SETJISYA::exitForm()
{
    // Set before unload, so that focus changes during the closing queue no check and those already
    // queued do nothing.
    m_leaving = true;
    // Held in a local reference because the form may be gone after unload, when the menu still has
    // to be shown.
    Navigator& nav = navigator();
    nav.unload(kName);
    nav.show(QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri
