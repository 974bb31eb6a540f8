/*
 * Turns a caught exception into a message box, logging it first unless it is a refused rate. The
 * exception's dynamic type picks the wording, so callers must pass the caught object by reference,
 * not a sliced copy.
 */
#include "shared/CommandFailure.h"

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/tally/AddOnRate.h"

namespace qmv::shared {

QString commandFailureText(const std::exception& e)
{
    const QString head = QStringLiteral("データベースを読み書きできませんでした。\n");
    const auto* db = dynamic_cast<const DbError*>(&e);
    // Without a file name there is no file problem to describe, so the exception's own text is
    // shown with general advice.
    if (!db || db->file.isEmpty())
        return head + QString::fromUtf8(e.what()) + u'\n'
               + QStringLiteral("ほかのプログラムが使用中のときは、終わってからもう一度操作して下さい。");
    return head + fileProblemText(*db);
}

void sayCommandFailure(const QString& screen, const std::exception& e)
{
    // A rate the tally's rows refuse is the user's typing: said as such.
    if (dynamic_cast<const tally::AddOnRefused*>(&e)) {
        Beep();
        MsgBox(QString::fromUtf8(e.what()), Mb::OKOnly | Mb::Exclamation, tally::kAddOnRefusalTitle);
        return;
    }
    logFailure(screen, e);
    MsgBox(commandFailureText(e), Mb::OKOnly + Mb::Exclamation);
}

void sayFailure(const QString& screen, const QString& lead, const std::exception& e, const QString& title)
{
    logFailure(screen, e);
    // An empty lead adds no line break, so the box does not open with a blank line.
    MsgBox((lead.isEmpty() ? QString() : lead + u'\n') + failureText(e), Mb::OKOnly | Mb::Exclamation, title);
}

void sayFailure(const QString& screen, const QString& lead, const std::exception_ptr& failure, const QString& title)
{
    if (!failure)
        return;
    // An exception_ptr can only be read by rethrowing it; the catch gives the reference the other
    // overload needs.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        sayFailure(screen, lead, e, title);
    }
}

} // namespace qmv::shared
