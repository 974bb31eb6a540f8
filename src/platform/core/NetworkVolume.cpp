#include "platform/core/NetworkVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringList>

#include <sys/vfs.h>

namespace qmv::SystemInfo {

namespace {

std::optional<FileSystemType>& pinned()
{
    static std::optional<FileSystemType> p;
    return p;
}

// The kernel's magic numbers of the network file systems (linux/magic.h
// and the file systems' own sources), the shares of a virtual machine's
// host among them.
struct Magic {
    unsigned long magic;
    const char* name;
};
constexpr Magic kNetworkMagics[] = {
    {0x6969UL, "nfs"},          {0x517BUL, "smbfs"},    {0xFF534D42UL, "cifs"},
    {0xFE534D42UL, "smb2"},     {0x564CUL, "ncpfs"},    {0x73757245UL, "coda"},
    {0x5346414FUL, "afs"},      {0x6B414653UL, "afs"},  {0x00C36400UL, "ceph"},
    {0x01021997UL, "9p"},       {0x0BD00BD0UL, "lustre"}, {0x786F4256UL, "vboxsf"},
    {0xBACBACBCUL, "vmhgfs"},
};

// Mount types of network file systems, the kernel's and FUSE's
// ("fuse.<program>"): shares of other machines, of a virtual machine's
// host, and those the desktop's file manager opens (gvfs).
bool networkMountType(const QString& type)
{
    static const QStringList kKernel{"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "ncp",   "afs",
                                     "coda", "ceph", "9p", "lustre", "davfs", "vboxsf", "vmhgfs"};
    static const QStringList kFuse{"sshfs",     "rclone",    "s3fs",   "gcsfuse",    "glusterfs", "smbnetfs",
                                   "curlftpfs", "ceph-fuse", "juicefs", "goofys",    "gvfsd-fuse", "vmhgfs-fuse"};
    if (kKernel.contains(type))
        return true;
    if (type.startsWith(QLatin1String("fuse.")))
        return kFuse.contains(type.mid(5));
    return false;
}

// One option's value in a list of options ("a=1,b" or WSL's "a=1;b=2").
QString optionValue(const QString& options, const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& o : options.split(separators, Qt::SkipEmptyParts))
        if (o.startsWith(name + u'='))
            return o.mid(name.size() + 1);
    return {};
}

bool isUncPath(const QString& p)
{
    return p.startsWith(QLatin1String("\\\\")) || p.startsWith(QLatin1String("//"));
}

// A mount of WSL's drvfs, the file system through which it reaches the
// Windows machine's folders: WSL1's own type, or WSL2's 9p naming it.
bool isDrvfs(const FileSystemType& t)
{
    return t.mountType == QLatin1String("drvfs") || optionValue(t.options, QStringLiteral("aname")) == QLatin1String("drvfs")
           || (t.mountType == QLatin1String("9p") && t.source == QLatin1String("drvfs"));
}

// What a WSL mount reaches on the Windows side is a share of another machine
// ("\\server\share" as what is mounted, or as the path drvfs is given).
bool reachesWindowsShare(const FileSystemType& t)
{
    return isUncPath(t.source) || isUncPath(optionValue(t.options, QStringLiteral("path")));
}

// A disk of the Windows machine WSL runs on ("C:\"), mounted over 9p (WSL2)
// or drvfs (WSL1): the machine's own disk, not a share. A Windows share
// reached that way ("\\server\share") stays one.
bool isWindowsDriveOfWsl(const FileSystemType& t)
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:[\\\\/]?$"));
    const bool drive = t.mountType == QLatin1String("9p") && driveLetter.match(t.source).hasMatch();
    if (!isDrvfs(t) && !drive)
        return false;
    return !reachesWindowsShare(t);
}

// The mount table's escapes (\040 for a blank, \134 for a backslash, ...).
QString unescaped(const QString& field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

bool holds(const QString& mountPoint, const QString& folder)
{
    return mountPoint == QLatin1String("/") || folder == mountPoint || folder.startsWith(mountPoint + u'/');
}

} // namespace

std::optional<FileSystemType> mountOf(const QString& mountInfo, const QString& canonicalFolder)
{
    std::optional<FileSystemType> found;
    qsizetype depth = -1;
    for (const QString& line : mountInfo.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        const qsizetype dash = fields.indexOf(QStringLiteral("-"));
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size())
            continue;
        const QString mountPoint = unescaped(fields.at(4));
        if (!holds(mountPoint, canonicalFolder) || mountPoint.size() < depth)
            continue;
        depth = mountPoint.size();
        FileSystemType t;
        t.mountType = fields.at(dash + 1);
        t.source = unescaped(fields.at(dash + 2));
        t.options = dash + 3 < fields.size() ? unescaped(fields.at(dash + 3)) : QString();
        found = t;
    }
    return found;
}

FileSystemType fileSystemTypeOf(const QString& nativeFolder)
{
    if (pinned())
        return *pinned();
    FileSystemType t;
    struct statfs st {};
    if (statfs(QDir::toNativeSeparators(nativeFolder).toLocal8Bit().constData(), &st) != 0)
        return t;
    const unsigned long magic = static_cast<unsigned long>(st.f_type) & 0xFFFFFFFFUL;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    const QString canonical = QFileInfo(nativeFolder).canonicalFilePath();
    if (!canonical.isEmpty() && table.open(QIODevice::ReadOnly))
        if (const auto mount = mountOf(QString::fromLocal8Bit(table.readAll()), canonical))
            t = *mount;
    if (t.mountType.isEmpty()) {
        const QStorageInfo info(nativeFolder);
        if (info.isValid()) {
            t.mountType = QString::fromLatin1(info.fileSystemType());
            t.source = QString::fromLocal8Bit(info.device());
        }
    }
    t.magic = magic;
    return t;
}

QString networkFileSystemName(const FileSystemType& type)
{
    if (isWindowsDriveOfWsl(type))
        return {};
    // WSL1 mounts a Windows share with drvfs as it does a drive: the kernel
    // knows no network file system there, but the files lie on another
    // machine all the same.
    if (isDrvfs(type) && reachesWindowsShare(type) && !networkMountType(type.mountType))
        return QStringLiteral("drvfs");
    if (networkMountType(type.mountType))
        return type.mountType.startsWith(QLatin1String("fuse.")) ? type.mountType.mid(5) : type.mountType;
    for (const Magic& m : kNetworkMagics)
        if (m.magic == type.magic)
            return QString::fromLatin1(m.name);
    return {};
}

QString networkFileSystemOf(const QString& nativeFolder)
{
    return networkFileSystemName(fileSystemTypeOf(nativeFolder));
}

void pinFileSystemType(const FileSystemType& type)
{
    pinned() = type;
}

void releaseFileSystemType()
{
    pinned().reset();
}

} // namespace qmv::SystemInfo
