/*
 * Delivers each Qt event under a catch and passes a caught std::exception, with the name of the
 * receiver's window, to one process-wide reporter.
 */
#include "platform/ui/Application.h"

#include "platform/core/MessageService.h"
#include "platform/ui/ScreenMessages.h"

#include <QDebug>
#include <QWidget>

namespace qmv {

namespace {

// While this is null, reportFailure falls back to plainReport; setting nullptr again restores
// that.
FailureReporter g_reporter = nullptr;

void plainReport(const QString& screen, const std::exception& e)
{
    qWarning() << screen << "command failed:" << e.what();
    MsgBox(QString::fromUtf8(e.what()), Mb::OKOnly | Mb::Exclamation);
}

// The name of the screen an object belongs to: its window's name.
QString screenOf(QObject* o)
{
    // A child widget gives its window's objectName, a non-widget such as a timer its own, and null
    // an empty string.
    if (auto* w = qobject_cast<QWidget*>(o))
        if (QWidget* top = w->window())
            return top->objectName();
    return o ? o->objectName() : QString();
}

} // namespace

void setFailureReporter(FailureReporter reporter)
{
    g_reporter = reporter;
}

void reportFailure(const QString& screen, const std::exception& e)
{
    (g_reporter ? g_reporter : plainReport)(screen, e);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installScreenMessages();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportFailure(screenOf(receiver), e);
        return true;
    }
}

} // namespace qmv
