#pragma once
// The LHA archiver the backup and restore forms call with the command lines
// of the archiver library they were written for:
//   e [-switches] archive [folder\] [names...]   extract without folder names
//   x [-switches] archive [folder\] [names...]   extract with folder names
//   l [-switches] archive [names...]             list
//   a [-switches] archive files...               create (stored, not packed)
// Archive and file names are Windows-style paths below the data root; a
// relative name is taken from the current folder the caller gives. Names
// inside an archive never place a file outside the target folder.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qmv::shared::lha {

struct Entry {
    QString name;        // path inside the archive, "/" between folders
    qint64 size = 0;
    qint64 packedSize = 0;
    QString method;      // "-lh5-", "-lh0-", "-lhd-" for a folder
    QDateTime modified;
    bool isFolder() const { return method == QLatin1String("-lhd-"); }
};

struct Result {
    bool ok = false;
    QString error;        // why it failed, fit for a log
    QString refusal;      // a file the archive refused, in the user's words (a name CP932 cannot hold)
    bool outOfRoom = false;  // the archive's disk had no room for it
    QList<Entry> entries; // listed, extracted or added
    QString output;       // the listing of "l"
};

Result runCommand(const QString& commandLine, const QString& currentFolder);

// The operations behind the commands, on native paths.
Result list(const QString& nativeArchive);
// Extracts the entries whose names match one of the wildcard patterns
// (every entry when there is none) into the folder; withFolders keeps the
// folder names stored in the archive.
Result extract(const QString& nativeArchive, const QString& nativeFolder, bool withFolders,
               const QStringList& patterns = {});
// Writes a new archive holding the files (stored under their file names).
Result create(const QString& nativeArchive, const QStringList& nativeFiles);

// CRC-16 as the LHA format uses it (polynomial 0xA001, start 0).
quint16 crc16(const char* data, qsizetype size, quint16 crc = 0);

} // namespace qmv::shared::lha
