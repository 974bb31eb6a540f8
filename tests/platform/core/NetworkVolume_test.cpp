#include "platform/core/NetworkVolume.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qmv::SystemInfo;

TEST(NetworkVolume, TellsNetworkFileSystemsByMountTypeOrMagic)
{
    const struct Case {
        unsigned long magic;
        const char* mountType;
        const char* network;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountType);
        EXPECT_EQ(networkFileSystemName({c.magic, QString::fromLatin1(c.mountType)}), QString::fromLatin1(c.network));
    }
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

    pinFileSystemType({0x6969, QStringLiteral("nfs4")});
    EXPECT_EQ(networkFileSystemOf(dir.path()), QStringLiteral("nfs4"));
    releaseFileSystemType();
    EXPECT_EQ(networkFileSystemOf(dir.path()), QString());
}
