/*
 * Reads the host and user names from the system and runs the suite's clock. One pinned time, held
 * in a function static, steers the clock, the interval counter and the wait together: while it is
 * valid, none of them follows real time.
 */
#include "platform/core/SystemInfo.h"


#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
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
    // The account entry comes first; USER serves only where that entry is missing or its name is
    // empty.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).trimmed();
    return qEnvironmentVariable("USER").trimmed();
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
