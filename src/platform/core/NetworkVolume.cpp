#include "platform/core/NetworkVolume.h"

#include <QDir>
#include <QStorageInfo>

#include <optional>

#include <sys/vfs.h>

namespace qmv::SystemInfo {

namespace {

std::optional<FileSystemType>& pinned()
{
    static std::optional<FileSystemType> p;
    return p;
}

// The kernel's magic numbers of the network file systems (linux/magic.h
// and the file systems' own sources).
struct Magic {
    unsigned long magic;
    const char* name;
};
constexpr Magic kNetworkMagics[] = {
    {0x6969UL, "nfs"},          {0x517BUL, "smbfs"},    {0xFF534D42UL, "cifs"},
    {0xFE534D42UL, "smb2"},     {0x564CUL, "ncpfs"},    {0x73757245UL, "coda"},
    {0x5346414FUL, "afs"},      {0x6B414653UL, "afs"},  {0x00C36400UL, "ceph"},
    {0x01021997UL, "9p"},       {0x0BD00BD0UL, "lustre"},
};

// Mount types of network file systems, the kernel's and FUSE's
// ("fuse.<program>").
bool networkMountType(const QString& type)
{
    static const QStringList kKernel{"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "ncp",
                                     "afs", "coda", "ceph", "9p", "lustre", "davfs"};
    static const QStringList kFuse{"sshfs", "rclone", "s3fs", "gcsfuse", "glusterfs", "smbnetfs",
                                   "curlftpfs", "ceph-fuse", "juicefs", "goofys"};
    if (kKernel.contains(type))
        return true;
    if (type.startsWith(QLatin1String("fuse.")))
        return kFuse.contains(type.mid(5));
    return false;
}

} // namespace

FileSystemType fileSystemTypeOf(const QString& nativeFolder)
{
    if (pinned())
        return *pinned();
    FileSystemType t;
    struct statfs st {};
    if (statfs(QDir::toNativeSeparators(nativeFolder).toLocal8Bit().constData(), &st) == 0)
        t.magic = static_cast<unsigned long>(st.f_type) & 0xFFFFFFFFUL;
    const QStorageInfo info(nativeFolder);
    if (info.isValid())
        t.mountType = QString::fromLatin1(info.fileSystemType());
    return t;
}

QString networkFileSystemName(const FileSystemType& type)
{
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
