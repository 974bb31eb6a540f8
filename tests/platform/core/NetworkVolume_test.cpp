#include "platform/core/NetworkVolume.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

using namespace qmv::SystemInfo;

TEST(NetworkVolume, TellsNetworkFileSystemsByMountTypeOrMagic)
{
    const struct Case {
        unsigned long magic;
        const char* mountType;
        const char* network;
        const char* source = "";
        const char* options = "";
    } cases[] = {
        {0x6969, "nfs4", "nfs4"},           // an NFS mount
        {0xFF534D42, "cifs", "cifs"},       // a Windows share
        {0xFE534D42, "smb3", "smb3"},
        {0x65735546, "fuse.sshfs", "sshfs"},  // over ssh through FUSE
        {0x6969, "", "nfs"},                // the mount table not read: the kernel's word
        {0x01021997, "9p", "9p"},           // a host's folder shared into a virtual machine
        {0xEF53, "ext4", ""},               // local disks
        {0x58465342, "xfs", ""},
        {0x01021994, "tmpfs", ""},
        {0x794C7630, "overlay", ""},
        {0x65735546, "fuse.ntfs-3g", ""},   // a local disk through FUSE
        {0, "", ""},                        // nothing known
        // WSL2's Windows disks come over 9p, but they are the machine's own.
        {0x01021997, "9p", "", "C:\\", "rw,dirsync,aname=drvfs;path=C:\\;uid=1000;gid=1000,mmap,access=client"},
        {0x01021997, "9p", "", "drvfs", "rw,aname=drvfs;path=D:\\;uid=1000"},
        {0x01021997, "9p", "", "E:\\", "rw,access=client,trans=fd"},
        {0, "drvfs", "", "C:\\", "rw,noatime"},  // WSL1
        // A Windows share reached through WSL is one still.
        {0x01021997, "9p", "9p", "\\\\server\\share", "rw,aname=drvfs;path=\\\\server\\share;uid=1000"},
        // WSL1 mounts a share with drvfs as it does a drive, under its own
        // type and a number the kernel gives no network file system.
        {0x53464846, "drvfs", "drvfs", "\\\\server\\share", "rw,noatime,uid=1000,gid=1000"},
        {0, "drvfs", "drvfs", "//server/share", "rw,noatime"},
        {0x53464846, "drvfs", "drvfs", "drvfs", "rw,noatime,path=\\\\server\\share"},
        // Nor is every 9p a Windows disk: a virtual machine's host folder.
        {0x01021997, "9p", "9p", "hostshare", "rw,trans=virtio,version=9p2000.L"},
        // Shares the desktop's file manager opens, and virtual machines' host shares.
        {0x65735546, "fuse.gvfsd-fuse", "gvfsd-fuse", "gvfsd-fuse", "rw,user_id=1000,group_id=1000"},
        {0x786F4256, "vboxsf", "vboxsf", "data", "rw"},
        {0x786F4256, "", "vboxsf"},        // the mount table not read
        {0xBACBACBC, "vmhgfs", "vmhgfs", ".host:/data", "rw"},
        {0x65735546, "fuse.vmhgfs-fuse", "vmhgfs-fuse", "vmhgfs-fuse", "rw,user_id=0,group_id=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mountType) + " " + c.source);
        EXPECT_EQ(networkFileSystemName({c.magic, QString::fromLatin1(c.mountType), QString::fromLatin1(c.source),
                                         QString::fromLatin1(c.options)}),
                  QString::fromLatin1(c.network));
    }
}

TEST(NetworkVolume, TheMountOfAFolderIsTheDeepestOneTheMountTableListsAboveIt)
{
    // As WSL2 lists a Windows disk (the backslash written as \134) and a
    // share opened on the desktop, beside the machine's own disk.
    const QString table = QStringLiteral(
        "22 1 8:32 / / rw,relatime - ext4 /dev/sdc rw,discard,errors=remount-ro,data=ordered\n"
        "70 22 0:54 / /mnt/c rw,noatime - 9p C:\\134 rw,dirsync,aname=drvfs;path=C:\\134;uid=1000;gid=1000;"
        "symlinkroot=/mnt/,mmap,access=client,msize=65536,trans=fd,rfd=8,wfd=8\n"
        "91 22 0:61 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:51 - fuse.gvfsd-fuse gvfsd-fuse "
        "rw,user_id=1000,group_id=1000\n"
        "95 70 0:64 / /mnt/c/qmv\\040data rw,noatime - 9p hostshare rw,trans=virtio\n"
        // WSL1's mount of a share.
        "96 22 0:70 / /mnt/nas rw,noatime - drvfs \\134\\134nas\\134qmv rw,uid=1000,gid=1000\n");
    struct Case {
        const char* folder;
        const char* type;
        const char* source;
        const char* network;
    } cases[] = {
        {"/home/clerk/.local/share/qmv/QMV/DATA", "ext4", "/dev/sdc", ""},
        {"/mnt/c/qmv/QMV/DATA", "9p", "C:\\", ""},
        {"/mnt/c", "9p", "C:\\", ""},
        {"/mnt/cc/QMV/DATA", "ext4", "/dev/sdc", ""},
        {"/run/user/1000/gvfs/smb-share:server=nas,share=qmv/QMV/DATA", "fuse.gvfsd-fuse", "gvfsd-fuse", "gvfsd-fuse"},
        {"/mnt/c/qmv data/QMV/DATA", "9p", "hostshare", "9p"},
        {"/mnt/nas/QMV/DATA", "drvfs", "\\\\nas\\qmv", "drvfs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::optional<FileSystemType> m = mountOf(table, QString::fromUtf8(c.folder));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->mountType, QString::fromLatin1(c.type));
        EXPECT_EQ(m->source, QString::fromLatin1(c.source));
        FileSystemType t = *m;
        t.magic = c.type == std::string("9p") ? 0x01021997UL : 0UL;
        EXPECT_EQ(networkFileSystemName(t), QString::fromLatin1(c.network));
    }
    EXPECT_FALSE(mountOf(QString(), QStringLiteral("/anything")).has_value());
}

TEST(NetworkVolume, ALocalFolderIsNotOnANetworkAndAPinAnswersForEveryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FileSystemType local = fileSystemTypeOf(dir.path());
    EXPECT_NE(local.magic, 0UL);
    EXPECT_FALSE(local.mountType.isEmpty());
    EXPECT_EQ(networkFileSystemOf(dir.path()), QString()) << local.mountType.toStdString();
    EXPECT_EQ(fileSystemTypeOf(dir.path() + QStringLiteral("/none")).magic, 0UL);

    pinFileSystemType({0x6969, QStringLiteral("nfs4"), QString(), QString()});
    EXPECT_EQ(networkFileSystemOf(dir.path()), QStringLiteral("nfs4"));
    releaseFileSystemType();
    EXPECT_EQ(networkFileSystemOf(dir.path()), QString());
}
