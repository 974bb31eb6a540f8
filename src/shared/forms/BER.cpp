/*
 * Builds the progress window and drives it for the length of one run. A ProgressWindow registers
 * and shows the form by name, keeps guarded pointers to it and to its bar label, and draws on that
 * label until close unloads the form. When the navigator shows no form, both pointers stay null,
 * and step and close do nothing.
 */
#include "shared/forms/BER.h"

#include "shared/forms/FormHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace qmv::shared {

namespace {

const QString kName = QStringLiteral("BER");

// BER shown with `message`, registered first, centred on the screen.
Form* showBER(Navigator& nav, const QString& message)
{
    registerBER(nav);
    Form* form = nav.show(kName);
    if (!form)
        return nullptr;
    if (auto* mes = form->control<QLabel>(QStringLiteral("lblMes")))
        mes->setText(message);
    CenterForm(form);
    return form;
}

} // namespace

BER::BER(Navigator& nav) : Form(nav, kName)
{
    setWindowTitle(QStringLiteral("進行状況"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("lblMes"));
    layout->addWidget(message);
    auto* bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setFrameShape(QFrame::Box);
    bar->setFixedSize(420, 28);
    layout->addWidget(bar);
}

void registerBER(Navigator& nav)
{
    nav.registerForm(kName, [](Navigator& n) -> Form* { return new BER(n); });
}

ProgressWindow::ProgressWindow(Navigator& nav, const QString& message) : m_nav(nav)
{
    m_form = showBER(nav, message);
    if (!m_form)
        return;
    m_bar = m_form->control<QLabel>(QStringLiteral("Picture1"));
    if (m_bar) {
        QPalette p = m_bar->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        m_bar->setPalette(p);
    }
    m_form->repaint();
}

ProgressWindow::~ProgressWindow()
{
    close();
}

void ProgressWindow::step(double percent)
{
    // Both members are QPointers: a form destroyed in mid-run turns them null, and the step is
    // skipped.
    if (m_bar)
        Draw_Progress(m_bar, percent, 100);
    if (m_form)
        m_form->repaint();
}

// Runs again from the destructor; after an explicit close both pointers are null, so the second
// pass does nothing.
void ProgressWindow::close()
{
    if (m_bar)
        m_bar->clear();
    m_bar = nullptr;
    if (m_form)
        m_nav.unload(kName);
    m_form = nullptr;
}

} // namespace qmv::shared
