#include "platform/core/DayLog.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmv::DayLog {

bool appendQuoted(const QString& windowsPath, const QString& text)
{
    const QString path = DataRoot::resolve(windowsPath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray line = vb::ToCp932(QLatin1Char('"') + text + QLatin1Char('"')) + "\r\n";
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // One write per entry, so two programs logging at once never interleave
    // inside a line.
    ssize_t written = -1;
    do
        written = ::write(fd, line.constData(), size_t(line.size()));
    while (written < 0 && errno == EINTR);
    const bool whole = written == line.size();
    if (!whole && written > 0) {
        // A full disk took only the head of the line: it goes again, or the
        // file would end in half a line and the next one run on after it.
        // Only when nothing was written after it meanwhile.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        struct stat st {};
        if (end >= written && ::fstat(fd, &st) == 0 && st.st_size == end)
            (void)::ftruncate(fd, end - written);
    }
    ::close(fd);
    return whole;
}

} // namespace qmv::DayLog
