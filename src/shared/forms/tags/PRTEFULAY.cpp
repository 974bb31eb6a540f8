/*
 * Lets the clerk pick a tag layout by key or click and leaves it as a number in an integer shared
 * with the opener. The labels and boxes mirror stored settings: showSettings and Form_Activate
 * read them, and the toggles, boxes and colour buttons write them back as they change, so Esc
 * cancels the layout but none of those changes. Keys and clicks end in choose, which stores the
 * kind before it unloads the form, so the answer is in place once the form is gone. The A4 sheet
 * dialog opens on top and has the labels read again when it closes.
 */
#include "shared/forms/tags/PRTEFULAY.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/Session.h"
#include "shared/forms/tags/PRTEFULAYA4.h"
#include "shared/forms/tags/TagPrinterChoice.h"
#include "shared/tags/ProjectBandColors.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagLookups.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::shared::forms {

using namespace tags;

namespace {

const QString kFormName = QString::fromLatin1(PRTEFULAY::kName);

// Adds the label to the parent's layout, so the parent must have one already. The object name is
// what the constructor later looks the clickable labels up by.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(l);
    return l;
}

void paintSwatch(QPushButton* swatch, int32_t colour)
{
    swatch->setStyleSheet(QStringLiteral("background: %1").arg(QColor(vbColor(colour)).name()));
}

} // namespace

// Compares as text, not as a number: with the bound "2", "1" and "15" pass, while "0", "2" and an
// empty text fail. The blank needs its own test because it sorts before "0".
bool acceptsTagBoxText(const QString& text, const QString& bound)
{
    return text == QStringLiteral(" ") || (text > QStringLiteral("0") && text < bound);
}

// The shared pointer keeps the answer alive after the form is destroyed. It is set to 0 at the end
// of the constructor, so a form closed by any way other than choose reads as cancelled.
PRTEFULAY::PRTEFULAY(Navigator& nav, Session& session, std::shared_ptr<int32_t> kind)
    : Form(nav, kFormName), m_s(session), m_kind(std::move(kind))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("エフ印刷レイアウト選択"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("エフ印刷様式選択"), this));
    label(this, "Efu9t", QStringLiteral("[F9]"));
    m_threeTier = label(this, "lblA5", QString());
    label(this, "Efu5t", QStringLiteral("[F5]"));
    m_a4Label = label(this, "lblLabel1", QString());
    m_a4Direction = label(this, "lblA4Muki", QString());
    label(this, "Efu7t", QStringLiteral("[F7]"));
    m_continuous = label(this, "lblRenzoku", QString());
    layout->addWidget(new QLabel(QStringLiteral("形状の数字 ： "), this));
    m_numbers = new TextBox(QStringLiteral("EFUkeiNP"), this);
    m_numbers->setMaxLengthB(2);
    layout->addWidget(m_numbers);
    layout->addWidget(new QLabel(QStringLiteral("印刷形式　 ： "), this));
    m_format = new TextBox(QStringLiteral("PRTptn"), this);
    m_format->setMaxLengthB(2);
    layout->addWidget(m_format);
    layout->addWidget(new QLabel(QStringLiteral("右側の帯の色："), this));
    m_right = new QPushButton(this);
    m_right->setObjectName(QStringLiteral("Piciro2"));
    layout->addWidget(m_right);
    layout->addWidget(new QLabel(QStringLiteral("左側の帯の色："), this));
    m_left = new QPushButton(this);
    m_left->setObjectName(QStringLiteral("piciro"));
    layout->addWidget(m_left);
    connect(m_right, &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(m_left, &QPushButton::clicked, this, [this] { chooseColour(false); });
    auto* printer = new QWidget(this);
    auto* pl = new QHBoxLayout(printer);
    layout->addWidget(printer);
    QLabel* message = label(this, "lblMes", QStringLiteral("Ｆ3　～　Ｆ7　のキーで選択して下さい（マウスクリックでも可）"));
    // Takes the message label, which therefore has to be built first.
    m_printer = new TagPrinterChoice(printer, pl, message);
    // Connected before the boxes are first filled, so the texts Form_Activate sets go through the
    // same checks as typed ones.
    connect(m_format, &QLineEdit::textChanged, this, [this] { formatChanged(); });
    connect(m_numbers, &QLineEdit::textChanged, this, [this] { numbersChanged(); });
    // The mouse chooses as the keys do: each column's key label and its
    // texts. The size text of the A5/B6 column chooses that column's sheet.
    const std::pair<const char*, int32_t> clicks[] = {{"Efu9t", 41}, {"lblA5", 41},     {"Efu5t", 31},
                                                      {"lblLabel1", 31}, {"lblA4Muki", 31}, {"Efu7t", 11},
                                                      {"lblRenzoku", 11}};
    // The lookup goes by object name and its result is used untested, so each name in the table
    // must match a label created above.
    for (const auto& [name, kind] : clicks) {
        auto* l = findChild<QLabel*>(QString::fromLatin1(name));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        m_clickKinds.insert(l, kind);
    }
    setKeyPreview(true);
    *m_kind = 0;
}

// The base filter goes first, and a release it consumes chooses nothing. The release of any mouse
// button counts, and it goes no further than this filter.
bool PRTEFULAY::eventFilter(QObject* watched, QEvent* event)
{
    if (Form::eventFilter(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && m_clickKinds.contains(watched)) {
        choose(m_clickKinds.value(watched));
        return true;
    }
    return false;
}

void PRTEFULAY::Form_Activate()
{
    showSettings();
    m_printer->fill();
    // A blank setting is shown as one blank, the form the boxes accept. A stored text that the box
    // refuses gives way to the last accepted one: on a first activation "3" in the format box
    // turns into " ", and that blank is then stored.
    m_format->setText(readKeishiki().trimmed().isEmpty() ? QStringLiteral(" ") : readKeishiki().trimmed());
    m_numbers->setText(readKeijouNoSize().trimmed().isEmpty() ? QStringLiteral(" ") : readKeijouNoSize().trimmed());
    const BandColors c = bandColors(m_s);
    m_rightColour = c.right;
    m_leftColour = c.left;
    paintSwatch(m_right, m_rightColour);
    paintSwatch(m_left, m_leftColour);
}

// Reads each setting anew instead of keeping copies, so it must run after a change to any of them.
void PRTEFULAY::showSettings()
{
    const A4Sheet a4 = readA4Sheet();
    // A sheet other than the three tested falls to the last text, so a value added to A4Sheet
    // needs a branch of its own here.
    m_a4Label->setText(a4 == A4Sheet::NoMargin     ? QStringLiteral("東洋印刷 C10M")
                       : a4 == A4Sheet::Twelve     ? QStringLiteral("１２片シール")
                       : a4 == A4Sheet::Landscape9 ? QStringLiteral("Ａ４紙")
                                                   : QStringLiteral("A-one  28387"));
    m_a4Direction->setText(a4 == A4Sheet::Landscape9 ? QStringLiteral("印刷方向　 ： 横　")
                                                     : QStringLiteral("印刷方向　 ： 縦　"));
    m_threeTier->setText(readThreeTier() == ThreeTier::B6 ? QStringLiteral("用紙サイズ ： B6")
                                                          : QStringLiteral("用紙サイズ ： A5"));
    m_continuous->setText(QStringLiteral("用紙サイズ ： 連続紙 ")
                          + (readContinuousColumns() == ContinuousColumns::Two ? QStringLiteral("２列")
                                                                               : QStringLiteral("１列"))
                          + (readPrintStyle() == PrintStyle::Large ? QStringLiteral(" 定大") : QStringLiteral(" 標準")));
}

// setText raises textChanged again and so calls this method a second time. That ends after one
// step because the replacement is always acceptable: an emptied box becomes " ", and a refused
// text becomes m_lastFormat, which holds only accepted texts. With "1" in force, putting "2" in
// its place brings back "1".
void PRTEFULAY::formatChanged()
{
    const QString t = m_format->text().isEmpty() ? QStringLiteral(" ") : m_format->text();
    if (acceptsTagBoxText(t, QStringLiteral("2"))) {
        m_lastFormat = t;
        writeKeishiki(t);
        if (t != m_format->text())
            m_format->setText(t);
    } else {
        m_format->setText(m_lastFormat);
    }
}

// Works as formatChanged does, with "4" as the bound: "1" to "3" pass, and so does a longer text
// such as "35", which sorts before "4".
void PRTEFULAY::numbersChanged()
{
    const QString t = m_numbers->text().isEmpty() ? QStringLiteral(" ") : m_numbers->text();
    if (acceptsTagBoxText(t, QStringLiteral("4"))) {
        m_lastNumbers = t;
        writeKeijouNoSize(t);
        if (t != m_numbers->text())
            m_numbers->setText(t);
    } else {
        m_numbers->setText(m_lastNumbers);
    }
}

void PRTEFULAY::chooseColour(bool right)
{
    // A reference, so the colour chosen below stays in the member for its side and is where the
    // next dialog starts.
    int32_t& colour = right ? m_rightColour : m_leftColour;
    const std::optional<int32_t> chosen = ChooseColor(QStringLiteral("色選択"), colour);
    if (!chosen)
        return;  // cancelled: nothing is written
    colour = *chosen;
    paintSwatch(right ? m_right : m_left, colour);
    if (right)
        writeBandColorRight(colour);
    else
        writeBandColorLeft(colour);
    // The setting is written before the project is tried, so a database failure costs only the
    // project's copy: the swatch and the setting keep the new colour.
    try {
        writeProjectBandColor(m_s, right ? BandSide::Right : BandSide::Left, colour);
    } catch (const DbError& e) {
        shared::sayFailure(formName(), QStringLiteral("帯の色を工事に登録できませんでした。"), e);
    }
}

// Any answer but Yes writes nothing; the labels are read again either way.
void PRTEFULAY::toggleThreeTier()
{
    const bool b6 = readThreeTier() == ThreeTier::B6;
    const QString now = b6 ? QStringLiteral("Ｂ６") : QStringLiteral("Ａ５");
    const QString to = b6 ? QStringLiteral("Ａ５") : QStringLiteral("Ｂ６");
    if (MsgBox(QStringLiteral("現在 ") + now + QStringLiteral(" になっています、") + to + QStringLiteral("に変更しても良いですか？"),
               Mb::YesNo | Mb::Question, QStringLiteral("エフＡ４　１０片印刷の型の変更"))
        == Mb::Yes)
        writeThreeTier(b6 ? ThreeTier::A5 : ThreeTier::B6);
    showSettings();
}

// Puts two separate questions, the columns and then the print style, and a No to the first still
// leads to the second. From one column and standard, Yes then No leaves two columns and standard,
// and the label ends in "２列 標準".
void PRTEFULAY::toggleContinuous()
{
    const QString title = QStringLiteral("エフ連続印刷の型の変更");
    const bool one = readContinuousColumns() == ContinuousColumns::One;
    if (MsgBox(QStringLiteral("現在 ") + (one ? QStringLiteral("１列") : QStringLiteral("２列"))
                   + (one ? QStringLiteral(" になっています、２列に変更しても良いですか？")
                          : QStringLiteral(" になっています、１列（標準）に変更しても良いですか？")),
               Mb::YesNo | Mb::Question, title)
        == Mb::Yes)
        writeContinuousColumns(one ? ContinuousColumns::Two : ContinuousColumns::One);
    const bool standard = readPrintStyle() == PrintStyle::Standard;
    if (MsgBox(QStringLiteral("現在 ") + (standard ? QStringLiteral("標準") : QStringLiteral("定大"))
                   + (standard ? QStringLiteral(" になっています、定尺を大きい文字に変更しても良いですか？")
                               : QStringLiteral(" になっています、標準に変更しても良いですか？")),
               Mb::YesNo | Mb::Question, title)
        == Mb::Yes)
        writePrintStyle(standard ? PrintStyle::Large : PrintStyle::Standard);
    showSettings();
}

void PRTEFULAY::chooseA4Sheet()
{
    Navigator& nav = navigator();
    const QString a4 = QString::fromLatin1(PRTEFULAYA4::kName);
    // Registers the dialog on first use; the check keeps a later Shift+F5 from registering it
    // again.
    if (!nav.isRegistered(a4))
        nav.registerForm(a4, [](Navigator& n) -> Form* { return new PRTEFULAYA4(n); });
    // The callback runs when the dialog closes, which may be after this form is gone. The guarded
    // pointer is null then, and the refresh is left out.
    QPointer<PRTEFULAY> self(this);
    // The layout choice stays open and shows the sheet chosen there.
    nav.showModal(a4, [self] {
        if (self)
            self->showSettings();
    });
}

// Only the first call counts: m_closing stays set, so a second key or click before the form has
// gone cannot change the kind already handed over. 0 is the cancelled answer.
void PRTEFULAY::choose(int32_t kind)
{
    if (m_closing)
        return;
    m_closing = true;
    *m_kind = kind;
    navigator().unload(kFormName);
}

bool PRTEFULAY::Form_KeyDown(int vbKey, int shift)
{
    // Compares the whole shift state, so Shift must be the only modifier held: Ctrl+Shift+F5
    // chooses 31, as plain F5 does, instead of opening the A4 sheet dialog.
    const bool shiftOnly = shift == VbKey::ShiftMask;
    switch (vbKey) {
    case VbKey::F1:
        // 登録(F1) while it shows; before that the key opens the printer
        // list, as a click in the printer box does.
        if (m_printer->isOpen())
            m_printer->registerPrinter();
        else
            m_printer->open();
        return true;
    case VbKey::Escape: choose(0); return true;
    case VbKey::F3: choose(22); return true;
    case VbKey::F5:
        if (shiftOnly)
            chooseA4Sheet();
        else
            choose(31);
        return true;
    case VbKey::F7: choose(11); return true;
    case VbKey::F9:
        if (shiftOnly)
            toggleThreeTier();
        else
            choose(41);
        return true;
    // F10 without Shift does nothing but still counts as handled.
    case VbKey::F10:
        if (shiftOnly)
            toggleContinuous();
        return true;
    default: return false;
    }
}

} // namespace qmv::shared::forms
