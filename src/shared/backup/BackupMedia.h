#pragma once
// The media a project slot is backed up to, and the small files that travel
// with it: the drive map, the project record file KOJFILE.DAT and its
// companion with the rest of the register row, the information files and
// checksum files of a set of parts, and the part arithmetic.
//
// Drives. The screens offer drive letters; each letter stands for a native
// folder. "a:" plays the floppy drive: the folder named by
// ZAVUV.INI [バックアップ] Aドライブ, by default \QMV\FLOPPY beside the data
// folder, made on first use. "c:" is the data root. Further letters come from
// ZAVUV.INI [ドライブ] (key: the letter, value: a native folder) and from the
// mounted volumes under /media, /run/media and /mnt, which take the free
// letters from "d:" on. A path on a drive ("a:\genba.lzh",
// "c:\qmvback\GENBA012\kbackup.001") resolves only through this map and never
// leaves its drive's folder.

#include "platform/core/DataRoot.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <cstdint>
#include <optional>

namespace qmv::shared::backup {

class DriveMap {
public:
    struct Drive {
        QString letter;  // "a:" (lower case, with the colon)
        QString folder;  // native folder
    };

    // The map the screens use, from the settings above.
    static DriveMap fromSettings();
    // The folder that serves as the floppy drive, as the settings name it (not created).
    static QString floppyFolder();

    // Adds or replaces a drive (tests, and the settings reader).
    void set(const QString& letter, const QString& nativeFolder);
    const QList<Drive>& drives() const { return m_drives; }
    QStringList letters() const;
    bool has(const QString& letter) const;
    // The native folder of a drive; empty when it is not mapped.
    QString folderOf(const QString& letter) const;

    // Native path of a path on a drive: "a:\qmvback\GENBA012\kbackup.001".
    // Existing components are matched case-insensitively. Raises PathError
    // for an unmapped drive, a path without a drive, or ".." leaving the
    // drive's folder. The drive's folder is made when it is the floppy's.
    QString resolve(const QString& drivePath) const;

private:
    QList<Drive> m_drives;
};

// ------------------------------------------------------------ record files

// A text value holding what the file cannot carry: a double quote, a line
// break or a character outside CP932. what() names the field.
struct RecordError : std::runtime_error {
    explicit RecordError(const QString& field)
        : std::runtime_error(field.toStdString()), field(field) {}
    QString field;
};

// The slot's row as KOJFILE.DAT carries it, in file order.
struct ProjectRecord {
    int16_t number = 0;          // 番号
    QString name;                // 工事名
    QString dataPath;            // データパス
    QString customer;            // 取引先コード as text
    std::array<int16_t, 12> grades{};  // SD10 .. SD51
    int16_t supplyForm = 0;      // 支給形態
};

// The register columns KOJFILE.DAT leaves out, so a restored slot takes the
// whole identity of the backed-up one. Null stays Null.
struct ProjectIdentity {
    QVariant longName;       // 長い工事名
    QVariant split;          // 工事名区切り文字数
    QVariant makerNo;        // メーカーNo
    QVariant siteNo;         // 現場番号
    QVariant foremanNo;      // 職長番号
    QVariant tagColourRight; // Efu色右
    QVariant tagColourLeft;  // Efu色左
    QVariant shapePattern;   // 形状パターン
};

// The names the grade columns have in the register.
const QStringList& gradeColumns();

// One line of comma-separated values in CP932 ending with CR LF: a string
// between double quotes as it is, a number in decimal, Null as nothing.
// Raises RecordError naming fieldNames[i] for a string it cannot carry.
QByteArray encodeLine(const QVariantList& values, const QStringList& fieldNames);
// The values of one line: quoted values as strings, others as qint64, empty
// unquoted values as Null.
QVariantList decodeLine(const QByteArray& line);

QByteArray encodeRecord(const ProjectRecord& r);          // raises RecordError
std::optional<ProjectRecord> decodeRecord(const QByteArray& bytes);
QByteArray encodeIdentity(const ProjectIdentity& id);     // raises RecordError
// nullopt unless the bytes are exactly the line encodeIdentity writes
// (whole, eight values of their kinds): a damaged file is refused, never
// read in part.
std::optional<ProjectIdentity> decodeIdentity(const QByteArray& bytes);

// File names.
inline constexpr const char* kRecordFile = "KOJFILE.DAT";      // in the data folder
inline constexpr const char* kSetRecordFile = "kojfile.dat";   // in a set folder
inline constexpr const char* kIdentityFile = "KOJEXT.DAT";     // beside either
inline constexpr const char* kBackupFolder = "qmvback";

// --------------------------------------------------------------- part sets

enum class SetKind {
    Database,  // kbackup: the site database
    Folder,    // KBbackup: the project-folder archive genbabmp.lzh
};

QString setStem(SetKind kind);     // "kbackup", "KBbackup"
QString setHeader(SetKind kind);   // the information file's first line
QString informationFileName(SetKind kind);  // "kbackup.inf"
QString checksumFileName(SetKind kind);     // "kbackup.sum"
// "kbackup.001" for part index 0.
QString partFileName(SetKind kind, int partIndex);

// Bytes per part: 1,200,000 on "a:", 100,000,000 on every other drive.
qint64 partSize(const QString& driveLetter);
// Parts for a source of `length` bytes: 0 for an empty source.
int partCount(qint64 length, qint64 partSize);

struct Information {
    QString header;
    int parts = 0;
    QString setName;
};
QByteArray encodeInformation(SetKind kind, int parts);
std::optional<Information> decodeInformation(const QByteArray& bytes);

// The checksum file: one line per part ("kbackup.001 <size> <sha256>") and
// one for the whole source ("* <size> <sha256>").
struct PartSum {
    QString name;  // part file name, or "*" for the whole
    qint64 size = 0;
    QByteArray sha256;  // hex, lower case
};
QByteArray encodeChecksums(const QList<PartSum>& sums);
QList<PartSum> decodeChecksums(const QByteArray& bytes);
// Size and SHA-256 of a file read to its end in blocks (its name as the
// sum's name); nullopt when it cannot be read whole. `pump` runs before
// each block.
std::optional<PartSum> sumOfFile(const QString& nativePath, const std::function<void()>& pump = {});

// Whether a file of a project folder belongs to a program running now: a
// lock (an entry's opening lock "NewLines<id>.lock", an INI file's lock and
// the guard beside it) or a temporary name ("<file>.~tmp-<pid>-<hex>").
// No backup carries one, and none comes back with a restore.
bool isRunFile(const QString& fileName);
// The files of a project folder (native path) a backup carries, by native
// path in the order of their names: all but the run files.
QStringList filesToBackUp(const QString& folderNative);
// Removes the run files an older backup carried from a folder it was
// unpacked into.
void removeRunFiles(const QString& folderNative);

} // namespace qmv::shared::backup
