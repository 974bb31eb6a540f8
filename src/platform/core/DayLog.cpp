#include "platform/core/DayLog.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qmv::DayLog {

bool appendQuoted(const QString& windowsPath, const QString& text)
{
    const QString path = DataRoot::resolve(windowsPath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // One write per entry, so two programs logging at once never interleave
    // inside a line.
    const QByteArray line = vb::ToCp932(QLatin1Char('"') + text + QLatin1Char('"')) + "\r\n";
    return f.write(line) == line.size() && f.flush();
}

} // namespace qmv::DayLog
