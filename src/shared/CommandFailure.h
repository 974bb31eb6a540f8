#pragma once
// The one way a failure the user meets is said: logged and said in a box,
// the program going on. An exception must not leave through Qt's event
// loop, which would end the program; the engines leave what they did not
// finish as it was (their writes run in transactions). Each program's start
// installs sayCommandFailure as its failure reporter
// (platform/ui/Application.h) with its screens (shared/forms/ScreenServices.h),
// so a key, an activation or an event the screen did not guard itself is
// said the same way as a command the screen guards (runReported).

#include <QString>

#include <exception>

namespace qmv::shared {

// What the box says of a failure: a database error names its file and says
// what to do (another program holds it, it cannot be written, a line is
// gone); anything else gives its own text.
QString commandFailureText(const std::exception& e);

// Logs the failure of a command of the named screen and says it in a box.
void sayCommandFailure(const QString& screen, const std::exception& e);

// A failure a screen meets itself: logged, and said in one box as `lead`
// (what did not happen) followed by the file's problem (shared::failureText): its
// name, whether it is held, read-only or damaged, and what to do.
void sayFailure(const QString& screen, const QString& lead, const std::exception& e,
                const QString& title = QString());

// The same for a failure kept to say later (a progress window closed
// first); nothing when there is none.
void sayFailure(const QString& screen, const QString& lead, const std::exception_ptr& failure,
                const QString& title = QString());

} // namespace qmv::shared
