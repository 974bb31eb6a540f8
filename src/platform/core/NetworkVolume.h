#pragma once
// Whether a folder lies on a network file system. The suite's files are
// SQLite databases, and SQLite's file locking cannot be trusted over most
// network shares: two machines could both write one file. The programs
// warn at start when the data folder is on one.
//
// The kernel's number for a file system does not tell everything: WSL
// mounts the Windows machine's own disks ("C:\") over 9p, the number of
// a virtual machine's share from its host, and the desktop's file manager
// opens a share under its own FUSE file system. So the mount is looked at
// as the mount table lists it: its type, what is mounted and its options.

#include <QString>

#include <optional>

namespace qmv::SystemInfo {

// How the system names a folder's file system: the kernel's magic number
// (statfs) and the mount table's entry for the mount holding the folder.
struct FileSystemType {
    unsigned long magic = 0;
    QString mountType;  // "nfs4", "cifs", "fuse.sshfs", "9p", ...
    QString source;     // what is mounted: a device, a share ("//server/share"), a drive ("C:\")
    QString options;    // the file system's own options ("aname=drvfs;path=C:\;uid=1000", ...)
};

// The file system of a native folder; a zero magic and an empty type when
// the system cannot tell (no such folder).
FileSystemType fileSystemTypeOf(const QString& nativeFolder);

// The entry of a mount table in the form of /proc/self/mountinfo for the
// mount holding a folder (canonical path): the deepest mount point above
// it, the one mounted last where several share it. Its magic stays 0.
std::optional<FileSystemType> mountOf(const QString& mountInfo, const QString& canonicalFolder);

// The network file system's name ("nfs4", "cifs", "sshfs", ...), or an empty
// text for a local one or one the system cannot tell.
QString networkFileSystemName(const FileSystemType& type);

// The two together, for a native folder.
QString networkFileSystemOf(const QString& nativeFolder);

// Tests: pin what fileSystemTypeOf answers for every folder, or release it.
void pinFileSystemType(const FileSystemType& type);
void releaseFileSystemType();

} // namespace qmv::SystemInfo
