#pragma once
// Whether a folder lies on a network file system. The suite's files are
// SQLite databases, and SQLite's file locking cannot be trusted over most
// network shares: two machines could both write one file. The programs
// warn at start when the data folder is on one.

#include <QString>

namespace qmv::SystemInfo {

// How the system names a folder's file system: the kernel's magic number
// (statfs) and the mount table's type ("nfs4", "cifs", "fuse.sshfs", ...).
struct FileSystemType {
    unsigned long magic = 0;
    QString mountType;
};

// The file system of a native folder; a zero magic and an empty type when
// the system cannot tell (no such folder).
FileSystemType fileSystemTypeOf(const QString& nativeFolder);

// The network file system's name ("nfs4", "cifs", "sshfs", ...), or an empty
// text for a local one or one the system cannot tell.
QString networkFileSystemName(const FileSystemType& type);

// The two together, for a native folder.
QString networkFileSystemOf(const QString& nativeFolder);

// Tests: pin what fileSystemTypeOf answers for every folder, or release it.
void pinFileSystemType(const FileSystemType& type);
void releaseFileSystemType();

} // namespace qmv::SystemInfo
