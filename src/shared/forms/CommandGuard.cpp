#include "shared/forms/CommandGuard.h"

#include "platform/ui/MessageService.h"
#include "shared/tally/AddOnRate.h"

#include <QDebug>

namespace qmv::shared {

void sayCommandFailure(const QString& screen, const std::exception& e)
{
    // A rate the tally's rows refuse is the user's typing: said as such.
    if (dynamic_cast<const tally::AddOnRefused*>(&e)) {
        Beep();
        MsgBox(QString::fromUtf8(e.what()), Mb::OKOnly | Mb::Exclamation, tally::kAddOnRefusalTitle);
        return;
    }
    qWarning() << screen << "command failed:" << e.what();
    MsgBox(QStringLiteral("データベースを読み書きできませんでした。\n") + QString::fromUtf8(e.what())
               + QStringLiteral("\nほかのプログラムが使用中のときは、終わってからもう一度操作して下さい。"),
           Mb::OKOnly + Mb::Exclamation);
}

bool runGuarded(const QString& screen, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        sayCommandFailure(screen, e);
        return false;
    }
}

} // namespace qmv::shared
