/*
 * Two small windows around the reader of hand-written sheets. The first stores the user's choice
 * in the shared OcrSelNo and unloads itself; while it is up, the list's key preview is off. The
 * second does its whole work while loading: it unloads the list, clears the choice, runs the
 * reader to its end, pauses, and only then enables OK, which brings the list back.
 */
#include "pellun/forms/OcrForms.h"

#include "pellun/engine/StartUp.h"
#include "shared/RunWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qmv::pellun {

namespace {

const QString kList = QStringLiteral("TOUROKUKAKOU");

// Appends to the parent's layout, so the constructor must have set one before the first call.
// Without a focus policy the button never takes the keyboard focus from the form.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    parent->layout()->addWidget(b);
    return b;
}

// The list may not be loaded; then there is nothing to switch.
void listKeyPreview(Navigator& nav, bool on)
{
    if (Form* list = nav.form(kList))
        list->setKeyPreview(on);
}

} // namespace

DadorOcrSelFrm::DadorOcrSelFrm(Navigator& nav, PellunApp& app) : Form(nav, QStringLiteral("DadorOcrSelFrm")), m_app(app)
{
    new QVBoxLayout(this);
    connect(button(this, QStringLiteral("Command1"), QStringLiteral("zev入力【F1】")), &QPushButton::clicked, this,
            [this] { choose(1); });
    connect(button(this, QStringLiteral("Command2"), QStringLiteral("手書読取り【F2】")), &QPushButton::clicked, this,
            [this] { choose(2); });
    connect(button(this, QStringLiteral("Command3"), QStringLiteral("戻る　【Esc】")), &QPushButton::clicked, this,
            [this] { choose(0); });
}

void DadorOcrSelFrm::Form_Load()
{
    listKeyPreview(navigator(), false);
    setKeyPreview(true);
}

// Every key is reported as handled, also those that choose nothing.
bool DadorOcrSelFrm::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::F1)
        choose(1);
    else if (vbKey == VbKey::F2)
        choose(2);
    else if (vbKey == VbKey::Escape)
        choose(0);
    return true;
}

// Buttons and keys all leave through here, which gives the list its key preview back before the
// window goes.
void DadorOcrSelFrm::choose(int16_t choice)
{
    m_app.OcrSelNo = choice;
    listKeyPreview(navigator(), true);
    navigator().unload(formName());
}

// Returned by reference to one static, so a value set once holds for every later window of the
// process.
int& OcraddFrm::pauseMs()
{
    static int ms = 3000;
    return ms;
}

OcraddFrm::OcraddFrm(Navigator& nav, PellunApp& app) : Form(nav, QStringLiteral("OcraddFrm")), m_app(app)
{
    new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("登録完了"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout()->addWidget(label);
    auto* ok = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    ok->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
}

void OcraddFrm::Form_Load()
{
    const QString command = startup::readerCommandLine(m_app.CurTourokuAN);
    navigator().unload(kList);
    m_app.OcrSelNo = 0;
    shared::ShellWaitLoop(command, 1);
    QCoreApplication::processEvents();
    // A nested event loop instead of a sleep, so the window keeps painting during the pause. OK is
    // still disabled, so no click gets through before the time is up.
    QEventLoop pause;
    QTimer::singleShot(pauseMs(), &pause, &QEventLoop::quit);
    pause.exec();
    control(QStringLiteral("cmdOK"))->setEnabled(true);
    if (m_app.TourokuReShowF == 1) {
        m_app.TourokuSumDone = 0;
        m_armed = true;
    }
}

void OcraddFrm::ok()
{
    if (!m_armed)
        return;
    // Cleared before the list is shown, so a second click that arrives meanwhile does nothing.
    m_armed = false;
    Navigator& nav = navigator();
    nav.show(kList);
    nav.unload(formName());
}

// The factories keep app by reference; it must outlive the navigator's use of them.
void registerOcrForms(Navigator& nav, PellunApp& app)
{
    nav.registerForm(QStringLiteral("DadorOcrSelFrm"), [&app](Navigator& n) { return new DadorOcrSelFrm(n, app); });
    nav.registerForm(QStringLiteral("OcraddFrm"), [&app](Navigator& n) { return new OcraddFrm(n, app); });
}

} // namespace qmv::pellun
