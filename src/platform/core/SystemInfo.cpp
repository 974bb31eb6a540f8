#include "platform/core/SystemInfo.h"

#include "platform/core/DataRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace qmv::SystemInfo {
namespace {

QDateTime& pinnedNow()
{
    static QDateTime t;
    return t;
}

} // namespace

QString computerName()
{
    return QSysInfo::machineHostName().trimmed();
}

QString userName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).trimmed();
    return qEnvironmentVariable("USER").trimmed();
}

qint64 freeDiskSpace(const QString& windowsPath)
{
    // The folder may not exist yet (a backup target, say); its volume is the
    // one of the nearest folder above it that does.
    QString path = DataRoot::resolve(windowsPath);
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return -1;
        path = parent;
    }
    const QStorageInfo info(path);
    return info.isValid() ? info.bytesAvailable() : -1;
}

QDateTime now()
{
    return pinnedNow().isValid() ? pinnedNow() : QDateTime::currentDateTime();
}

void setFixedNow(const QDateTime& t)
{
    pinnedNow() = t;
}

qint64 elapsedMs()
{
    if (pinnedNow().isValid())
        return pinnedNow().toMSecsSinceEpoch();
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void pause(int ms)
{
    if (ms <= 0 || pinnedNow().isValid())
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace qmv::SystemInfo
