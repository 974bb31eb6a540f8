#include "shared/forms/CommandGuard.h"

#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "shared/tally/AddOnRate.h"

#include <QDebug>
#include <QFileInfo>

namespace qmv::shared {

namespace {

// Every screen of every program that links the shared screens says its
// failures this way from the start.
[[maybe_unused]] const bool kReporterInstalled = (setFailureReporter(&sayCommandFailure), true);

} // namespace

QString commandFailureText(const std::exception& e)
{
    const QString head = QStringLiteral("データベースを読み書きできませんでした。\n");
    const QString retry = QStringLiteral("ほかのプログラムが使用中のときは、終わってからもう一度操作して下さい。");
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (!db || db->file.isEmpty())
        return head + QString::fromUtf8(e.what()) + u'\n' + retry;
    const QString file = QFileInfo(db->file).fileName();
    switch (db->kind) {
    case DbError::Kind::Busy:
        return head
               + QStringLiteral("%1 をほかのプログラムが使用中です。そのプログラムが終わってから、もう一度操作して下さい。").arg(file);
    case DbError::Kind::ReadOnly:
        return head
               + QStringLiteral("%1 に書き込めません。ファイルかデータフォルダーが読み取り専用になっています。"
                                "書き込めるようにしてから、もう一度操作して下さい。")
                     .arg(file);
    case DbError::Kind::Gone:
        return head + QStringLiteral("%1 のこの行は、ほかのプログラムで削除されています。").arg(file);
    case DbError::Kind::Other:
        break;
    }
    return head + file + QStringLiteral(": ") + QString::fromUtf8(e.what()) + u'\n' + retry;
}

void sayCommandFailure(const QString& screen, const std::exception& e)
{
    // A rate the tally's rows refuse is the user's typing: said as such.
    if (dynamic_cast<const tally::AddOnRefused*>(&e)) {
        Beep();
        MsgBox(QString::fromUtf8(e.what()), Mb::OKOnly | Mb::Exclamation, tally::kAddOnRefusalTitle);
        return;
    }
    qWarning() << screen << "command failed:" << e.what();
    MsgBox(commandFailureText(e), Mb::OKOnly + Mb::Exclamation);
}

bool runGuarded(const QString& screen, const std::function<void()>& command)
{
    return runReported(screen, command);
}

} // namespace qmv::shared
