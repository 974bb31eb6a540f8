#include "shared/forms/MenuForm.h"

#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenFit.h"
#include "shared/CommandFailure.h"
#include "shared/RunWait.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qmv::shared {

namespace {

// The button block stays this wide at most: on a wide screen the captions
// stay together in the middle instead of drifting to the edges.
constexpr int kBlockMaxWidth = 1100;
constexpr int kMenuPointSize = 14;
// On a larger screen the buttons grow with it: their type up to this size,
// their height up to this share of the screen.
constexpr int kMenuPointSizeMax = 22;
constexpr int kScreenLinesPerPoint = 50;
constexpr int kButtonRowsPerScreen = 12;

// The captions are spaced for a fixed-pitch Japanese font (half-width Latin,
// full-width kana and kanji), so the menus ask for one first.
QFont menuFont(QFont f)
{
    f.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), f.family()});
    f.setPointSize(kMenuPointSize);
    return f;
}

} // namespace

void MenuForm::raisedPanel(QFrame* panel)
{
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

MenuForm::MenuForm(Navigator& nav, Session& session, const QString& formName, const QString& caption)
    : Form(nav, formName), m_session(session)
{
    setWindowTitle(caption);
    setFont(menuFont(font()));
    // Menus fill the screen and cannot be closed from their title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FillScreen(this);

    auto* outer = new QVBoxLayout(this);
    m_top = new QVBoxLayout;
    outer->addLayout(m_top);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("menuBlock"));
    block->setMaximumWidth(kBlockMaxWidth);
    m_body = new QVBoxLayout(block);
    m_body->setContentsMargins(0, 0, 0, 0);
    row->addWidget(block, 20);
    row->addStretch(1);
    // The block takes the height the buttons can use; what they cannot is
    // shared above and below it.
    outer->addLayout(row, 8);
    // The block sits in the middle of the screen, not in its upper half.
    outer->addStretch(1);
    m_footer = new QVBoxLayout;
    outer->addLayout(m_footer);
}

void MenuForm::fitButtonsToScreen()
{
    // Everything here follows the screen, never the window's own size: a
    // button made higher for a larger window would make the window larger.
    const QRect area = availableArea(this);
    QFont f = font();
    f.setPointSize(qBound(kMenuPointSize, area.height() / kScreenLinesPerPoint, kMenuPointSizeMax));
    // A button is at least one and a half lines high, and takes up to a
    // twelfth of the screen where the menu has the room; the layout shares
    // out what the screen has.
    const int least = QFontMetrics(f).height() * 8 / 5;
    const int most = qMax(least, area.height() / kButtonRowsPerScreen);
    for (const QString& name : std::as_const(m_buttonOrder))
        if (QPushButton* b = button(name)) {
            b->setFont(f);
            b->setMinimumHeight(least);
            b->setMaximumHeight(most);
        }
    if (auto* block = findChild<QWidget*>(QStringLiteral("menuBlock")))
        block->setMaximumWidth(qMax(kBlockMaxWidth, area.width() * 3 / 4));
}

void MenuForm::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    showProject();
}

QLabel* MenuForm::addTitle(const QString& panelName, const QString& text)
{
    auto* panel = new QLabel(text, this);
    panel->setObjectName(panelName);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMargin(8);
    raisedPanel(panel);
    QFont f = panel->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    panel->setFont(f);
    m_top->addWidget(panel);
    return panel;
}

QLabel* MenuForm::addLabel(QBoxLayout* layout, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

std::pair<QLabel*, QLabel*> MenuForm::addProjectBoxes()
{
    auto* line = new QHBoxLayout;
    addLabel(line, QStringLiteral("Label1"), QStringLiteral("現在の作業入力は"));
    addLabel(line, QStringLiteral("Label2"), QStringLiteral("工事Ｎｏ"));
    QLabel* no = addLabel(line, QStringLiteral("lblKojno"), QString());
    no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    no->setMinimumWidth(4 * fontMetrics().horizontalAdvance(QLatin1Char('0')));
    QLabel* name = addLabel(line, QStringLiteral("lblKojna"), QString());
    name->setMinimumWidth(20 * fontMetrics().horizontalAdvance(QChar(0x5DE5)));
    // The number and the name show in boxes, as on the entry forms.
    for (QLabel* box : {no, name}) {
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->setBackgroundRole(QPalette::Base);
        box->setMargin(4);
    }
    addLabel(line, QStringLiteral("Label3"), QStringLiteral("です。"));
    line->addStretch(1);
    m_body->addLayout(line);
    return {no, name};
}

QLabel* MenuForm::addFooter(const QString& name, const QString& text)
{
    QLabel* label = addLabel(m_footer, name, text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void MenuForm::addEntries(QGridLayout* grid, QGridLayout* frame, const std::vector<MenuEntry>& entries,
                          const std::function<std::function<void()>(const MenuEntry&)>& actionOf)
{
    for (const MenuEntry& e : entries) {
        const bool inFrame = e.row == MenuEntry::kFrameRow;
        addButton(inFrame ? frame : grid, inFrame ? 0 : e.row, e.column, QString::fromLatin1(e.button),
                  QString::fromUtf8(e.caption), actionOf(e));
    }
}

QPushButton* MenuForm::addButton(QGridLayout* grid, int row, int column, const QString& name,
                                 const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(b, row, column);
    m_actions.insert(name, action);
    m_buttonOrder << name;
    fitButtonsToScreen();
    connect(b, &QPushButton::clicked, this, [this, name] { click(name); });
    return b;
}

void MenuForm::bindKey(int vbKey, const QString& button, std::function<bool()> when)
{
    m_keys.insert(vbKey, {button, std::move(when)});
}

void MenuForm::bindDigit(int digit, const QString& button)
{
    bindKey(VbKey::D0 + digit, button);
    bindKey(VbKey::Numpad0 + digit, button);
}

bool MenuForm::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::Tab)
        return false;
    const auto it = m_keys.constFind(vbKey);
    if (it == m_keys.constEnd())
        return m_swallowOtherKeys;
    // A copy: the action may unload this form.
    const KeyBinding binding = *it;
    if (!binding.when || binding.when())
        click(binding.button);
    return true;
}

void MenuForm::leaveFor(const QString& form, Leave how)
{
    Navigator& nav = navigator();
    const QString self = formName();
    switch (how) {
    case Leave::HideFirst:
        nav.hide(self);
        nav.show(form);
        break;
    case Leave::HideAfter:
        nav.show(form);
        nav.hide(self);
        break;
    case Leave::Unload:
        nav.unload(self);
        nav.show(form);
        break;
    }
}

void MenuForm::click(const QString& buttonName)
{
    if (programEnding() || (m_quietWhileWaiting && waiting()))
        return;
    const auto it = m_actions.constFind(buttonName);
    if (it == m_actions.constEnd())
        return;
    // A copy: the action may unload this form. A failure, in the action or
    // in the load of the form it opens, is said and the menu goes on.
    const std::function<void()> action = *it;
    runReported(formName(), action);
}

QPushButton* MenuForm::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void MenuForm::hiddenWhile(const std::function<void()>& wait)
{
    Navigator& nav = navigator();
    const QString self = formName();
    nav.hide(self);
    wait();
    nav.show(self);
}

void MenuForm::setButtonsEnabled(const QStringList& names, bool enabled)
{
    for (const QString& n : names)
        if (QPushButton* b = button(n))
            b->setEnabled(enabled);
}

void MenuForm::setAllButtonsEnabled(bool enabled)
{
    setButtonsEnabled(m_buttonOrder, enabled);
}

bool MenuForm::sayIfNotInstalled(const QString& commandLine)
{
    const QString program = CommandLine::parse(commandLine).program;
    if (ProcessRunner::instance().isInstalled(program))
        return false;
    MsgBox(ProcessRunner::notInstalledMessage(program), Mb::OKOnly | Mb::Exclamation);
    return true;
}

bool MenuForm::runWait(const QString& commandLine, int windowStyle, const QString& workingDirectory)
{
    if (sayIfNotInstalled(commandLine))
        return false;
    shared::ShellWait(m_session, commandLine, windowStyle, workingDirectory);
    return true;
}

bool MenuForm::runPoll(const QString& commandLine, int windowStyle, const QString& workingDirectory)
{
    if (sayIfNotInstalled(commandLine))
        return false;
    ++m_waiting;
    shared::ShellWaitLoop(commandLine, static_cast<int16_t>(windowStyle), workingDirectory);
    --m_waiting;
    return true;
}

bool MenuForm::startDetached(const QString& commandLine, int windowStyle, const QString& workingDirectory)
{
    if (sayIfNotInstalled(commandLine))
        return false;
    try {
        ProcessRunner::instance().startDetached(commandLine, windowStyle, workingDirectory);
        return true;
    } catch (const ProcessError& e) {
        shared::sayFailure(formName(), QString(), e);
        return false;
    }
}

} // namespace qmv::shared
