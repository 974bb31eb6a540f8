#pragma once
// Private-profile (INI) files as the suite's programs read and write them:
// section and key names compared case-insensitively, values trimmed, one pair
// of enclosing double quotes stripped. Paths are Windows-style paths below the
// data root.
//
// A file is CP932 unless it begins with a byte-order mark (UTF-8, UTF-16 LE or
// BE); its lines may end in CRLF, LF or CR alone. A write keeps the file's own
// encoding and line ends; a new file is CP932 with CRLF.
//
// Several programs write the same files at once, so every write is one
// read-modify-write under an advisory lock file beside the file ("<name>.lock"),
// written to a temporary file in the same folder and renamed into place.
// Temporary files a killed write left behind (its copy of the file, or the
// temporary name of its lock) are removed by the next write of that file,
// and at each program's start by removeLeftoversIn.
// A file read once is kept parsed until it changes on disk.

#include "platform/core/LockFiles.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace qmv::Ini {

// The value of a key, or `defaultValue` when the file, section or key is
// missing. `bufferSize` is the size of the caller's buffer in bytes: the value
// is cut to bufferSize - 1 bytes of CP932 on a character boundary.
QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& windowsPath,
                                int bufferSize = 80);

// Writes a key: an existing key is replaced in place, a new key is appended to
// its section, a new section to the end of the file; every other line stays as
// it was. A value that already reads back the same leaves the file untouched.
// Returns false when the file cannot be written (lastWriteFailure says
// why: a file made read-only too, whose folder would take a new one in its
// place), and refuses (false, file untouched) a section, key or value that
// would break the line structure: a line break anywhere, "]" in a section
// name, "=" in a key, an empty key;
// and, in a CP932 file, one that holds a character CP932 cannot hold (it
// would read back as "?"; cp932::refusal words it for the user).
bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& windowsPath);

// One key of a batch write.
struct KeyValue {
    QString section;
    QString key;
    QString value;
};

// Writes many keys of one file in one locked read-modify-write, as
// WritePrivateProfileString would one by one. Keys whose value already reads
// back the same are skipped; when none changes the file is not touched at all.
// One refused entry refuses the whole batch (false, file untouched).
bool WritePrivateProfileStrings(const QList<KeyValue>& entries, const QString& windowsPath);

// Whether enclosing double quotes of a value are stripped (settings) or kept
// (a command line, where they group a path with blanks).
enum class Quotes { Strip, Keep };

// Keys with their values of a section in file order, read in one pass; values
// are trimmed and not cut to any buffer.
QList<QPair<QString, QString>> sectionEntries(const QString& section, const QString& windowsPath,
                                              Quotes quotes = Quotes::Strip);

// The same operations on a native path outside the data root (the per-user
// settings store lives there). The file is created with its folder on write.
QString readNative(const QString& nativePath, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize = 80);
// Whether the section holds the key, whatever its value (an empty one too).
bool hasKeyNative(const QString& nativePath, const QString& section, const QString& key);
bool writeNative(const QString& nativePath, const QString& section, const QString& key,
                 const QString& value);
bool writeManyNative(const QString& nativePath, const QList<KeyValue>& entries);
QList<QPair<QString, QString>> sectionEntriesNative(const QString& nativePath, const QString& section,
                                                    Quotes quotes = Quotes::Strip);

// Why the last write of this thread (any of the writes above, also one to
// a native path) failed, as far as the user can act on it; Reason::None
// after a write that did not fail. The reason is worked out only when a
// write fails, so the writes that succeed cost nothing more.
struct WriteFailure {
    enum class Reason {
        None,
        Full,      // the disk has no room left, or less than the file needs
        ReadOnly,  // the file or its folder cannot be written: read-only, or this user is not permitted
        Denied,    // the file is there, but this user may not read it (it is never replaced unread),
                   // or its folder is another user's, where this one may not write
        NotAFile,  // a folder stands under the file's name
        Locked,    // another program kept the file locked past the wait
        Unheld,    // a character the file cannot hold, or one that would break its lines
        Other,
    };
    Reason reason = Reason::None;
    QString file;       // native path of the file the write was for
    QString character;  // Unheld: the character refused
    // Locked by a lock whose lines name a holder never judged from here
    // (LockFiles::holderElsewhere: another computer that shares the folder,
    // or a container of this one before it was started again): who, and
    // the lock file (native path). Such a lock written more than a moment
    // ago is said at once, never waited for: no write keeps its lock so long.
    std::optional<LockFiles::HolderElsewhere> elsewhere;
    QString lock;
};
WriteFailure lastWriteFailure();

// Why a file that is there cannot be read, in the reasons above: Denied
// (this user may not read it), NotAFile (a folder stands under its name) or
// Other; None when it reads, and when nothing is there (a missing file
// reads as empty, as it always has). The reads above take an unreadable
// file for an empty one, so a program asks this before it trusts what they
// gave for a file it cannot do without.
WriteFailure::Reason readFailureOfNative(const QString& nativePath);

// What killed writes left in a folder: lock files ("<name>.ini.lock") whose
// holder has gone, the take-over guards beside them ("<name>.ini.lock.rmlock",
// left by a program killed while it took over such a lock) and the
// temporary files, the writes' own and their locks'. An INI file some
// program is writing now keeps them all.
// Returns the names removed.
QStringList removeLeftoversIn(const QString& nativeFolder);

// How many times this process has replaced an INI file, and how many times
// it has parsed one from disk: for tests and logs.
quint64 filesWritten();
quint64 filesParsed();
// How many times a write of this process has paused for another holder of
// a file's lock: a write said refused at once has paused none.
quint64 lockWaits();

} // namespace qmv::Ini
