/*
 * Runs archiver command lines by splitting them into words, turning Windows-style names into
 * native paths and handing these to the list, extract or create code. Reading goes through the
 * lhasa library and fails with a fixed error when the program is built without it; creating writes
 * the LHA headers itself and works either way. Extraction carries on past an entry that fails and
 * reports the whole run as not ok, while creation gives up at the first bad file. Both go through
 * QSaveFile, so a file appears under its final name only once it is complete. The same CRC routine
 * checks extracted data and fills in new headers.
 */
#include "shared/Lha.h"

#include "platform/core/Cp932Text.h"
#include "platform/core/DataRoot.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#ifdef QMV_HAVE_LHASA
#include <lhasa.h>
#endif

namespace qmv::shared::lha {

namespace {

const QString kNoArchiver = QStringLiteral("the LHA library is not available");

// Command-line words; a word in double quotes may hold blanks.
QStringList splitWords(const QString& line)
{
    QStringList words;
    QString cur;
    // any records that a word has begun even if it has no characters yet, so "" yields an empty
    // word instead of vanishing.
    bool quoted = false, any = false;
    for (QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any)
                words << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any)
        words << cur;
    return words;
}

bool matchesAny(const QString& name, const QStringList& patterns)
{
    if (patterns.isEmpty())
        return true;
    const QString base = name.section(u'/', -1);
    for (const QString& p : patterns) {
        // As a wildcard "*.*" would demand a dot; here it has its DOS meaning of every file, so
        // README matches too.
        if (p == QLatin1String("*.*") || p == QLatin1String("*"))
            return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(base).hasMatch() || re.match(name).hasMatch())
            return true;
    }
    return false;
}

// Folder and file names stored in an archive, cleaned so they can only name
// a place inside the target folder. Empty when the entry has no usable name.
QStringList safeComponents(const QString& storedPath, bool withFolders)
{
    QStringList parts = storedPath.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    // Without folders only the last part is examined: "a/../b.txt" comes out as b.txt here, but is
    // refused as a whole when folders are kept.
    if (!withFolders && !parts.isEmpty())
        parts = QStringList{parts.last()};
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..") || !DataRoot::isPlainFileName(p) || p.contains(u':'))
            return {};
        out << p;
    }
    if (!withFolders && !out.isEmpty())
        out = QStringList{out.last()};
    return out;
}

// Low byte first, as LHA headers store numbers: 0x1234 becomes 34 12. The array must already reach
// past pos + 1.
void putU16(QByteArray& b, int pos, quint16 v)
{
    b[pos] = static_cast<char>(v & 0xff);
    b[pos + 1] = static_cast<char>(v >> 8);
}

void putU32(QByteArray& b, int pos, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

using TargetFor = std::function<QString(const QStringList& components)>;

#ifdef QMV_HAVE_LHASA
// Owns the three handles, so an early return from a caller releases whatever open() had got so
// far. It must not be copied, since both copies would free the same handles.
struct Archive {
    FILE* file = nullptr;
    LHAInputStream* stream = nullptr;
    LHAReader* reader = nullptr;
    ~Archive()
    {
        // The reader draws on the stream and the stream on the file, so they are released in that
        // order. lhasa does not close a FILE handed to it, which is why fclose is needed here.
        if (reader)
            lha_reader_free(reader);
        if (stream)
            lha_input_stream_free(stream);
        if (file)
            std::fclose(file);
    }
    bool open(const QString& nativePath, QString& error)
    {
        file = std::fopen(QFile::encodeName(nativePath).constData(), "rb");
        if (!file) {
            error = QStringLiteral("cannot open the archive %1").arg(nativePath);
            return false;
        }
        stream = lha_input_stream_from_FILE(file);
        reader = stream ? lha_reader_new(stream) : nullptr;
        if (!reader) {
            error = QStringLiteral("cannot read the archive %1").arg(nativePath);
            return false;
        }
        // The plain policy returns a folder entry at the place where it stands in the archive, so
        // the loops meet entries in stored order.
        lha_reader_set_dir_policy(reader, LHA_READER_DIR_PLAIN);
        return true;
    }
    // The reader stops at the end mark and at a header it cannot read alike;
    // only at the end mark (a zero byte closing the file) has the whole file
    // been read.
    bool readToEnd() const
    {
        const long pos = std::ftell(file);
        if (pos < 0 || std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) != pos)
            return false;
        // A file of no bytes has no end mark to look for and counts as read in full.
        if (pos == 0)
            return true;
        if (std::fseek(file, -1, SEEK_END) != 0)
            return false;
        return std::fgetc(file) == 0;
    }
};

QString decodeName(const char* bytes, uint8_t osType)
{
    if (!bytes)
        return {};
    const QByteArray raw(bytes);
    // Archives made on Windows hold Japanese names in the ANSI code page.
    if (osType == LHA_OS_TYPE_UNIX || osType == LHA_OS_TYPE_MACOS || osType == LHA_OS_TYPE_AMIGA)
        return QString::fromUtf8(raw);
    return vb::FromCp932(raw);
}

Entry entryOf(const LHAFileHeader* h)
{
    Entry e;
    // Either part may be null, which decodeName turns into an empty string. A folder entry has a
    // path such as "data/" and no file name; chopping the slash leaves "data".
    e.name = decodeName(h->path, h->os_type) + decodeName(h->filename, h->os_type);
    while (e.name.endsWith(u'/'))
        e.name.chop(1);
    e.size = static_cast<qint64>(h->length);
    e.packedSize = static_cast<qint64>(h->compressed_length);
    e.method = QString::fromLatin1(h->compress_method);
    e.modified = QDateTime::fromSecsSinceEpoch(h->timestamp);
    return e;
}
#endif

// Needs each entry's target from targetFor, which may throw to refuse it. r.entries receives only
// files that were written, never folders or skipped entries, and r.error holds the last failure
// when there were several.
Result extractTo(const QString& nativeArchive, bool withFolders, const QStringList& patterns,
                 const TargetFor& targetFor)
{
    Result r;
#ifndef QMV_HAVE_LHASA
    Q_UNUSED(nativeArchive);
    Q_UNUSED(withFolders);
    Q_UNUSED(patterns);
    Q_UNUSED(targetFor);
    r.error = kNoArchiver;
    return r;
#else
    Archive a;
    if (!a.open(nativeArchive, r.error))
        return r;
    bool allWritten = true;
    // The next call passes over any data left unread, so each continue below may leave an entry
    // without draining it.
    while (LHAFileHeader* h = lha_reader_next_file(a.reader)) {
        const Entry e = entryOf(h);
        if (!matchesAny(e.name, patterns))
            continue;
        // A folder entry keeps its whole path even when folders are not wanted; nothing is created
        // for it in that case.
        const QStringList parts = safeComponents(e.name, withFolders || e.isFolder());
        if (parts.isEmpty()) {
            r.error = QStringLiteral("entry with an unusable name skipped: %1").arg(e.name);
            allWritten = false;
            continue;
        }
        QString target;
        // Catching here costs only this one entry; left to runCommand's handler, the exception
        // would end the extraction of all the others.
        try {
            target = targetFor(parts);
        } catch (const std::exception& ex) {
            r.error = QString::fromStdString(ex.what());
            allWritten = false;
            continue;
        }
        if (e.isFolder()) {
            if (withFolders)
                QDir().mkpath(target);
            continue;
        }
        // Archives need not hold folder entries, so the parent folder is made for each file.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly)) {
            r.error = QStringLiteral("cannot write %1").arg(target);
            allWritten = false;
            continue;
        }
        quint16 crc = 0;
        qint64 total = 0;
        char buf[65536];
        for (;;) {
            // 0 means the end of the data or a decoding failure alike; the length and CRC
            // comparison after the loop tells them apart.
            const size_t n = lha_reader_read(a.reader, buf, sizeof buf);
            if (n == 0)
                break;
            crc = crc16(buf, static_cast<qsizetype>(n), crc);
            total += static_cast<qint64>(n);
            // The result needs no check here: QSaveFile remembers a failed write and commit() then
            // returns false.
            out.write(buf, static_cast<qint64>(n));
        }
        if (total != e.size || crc != h->crc) {
            // Dropping the temporary file leaves a file already standing at the target as it was.
            out.cancelWriting();
            r.error = QStringLiteral("damaged entry %1 in %2").arg(e.name, nativeArchive);
            allWritten = false;
            continue;
        }
        if (!out.commit()) {
            r.error = QStringLiteral("cannot write %1").arg(target);
            allWritten = false;
            continue;
        }
        // The time is set after commit, on the finished file. Append opens it without emptying it,
        // and a failure here does not make the entry fail.
        QFile written(target);
        if (written.open(QIODevice::Append))
            written.setFileTime(e.modified, QFileDevice::FileModificationTime);
        r.entries << e;
    }
    if (!a.readToEnd()) {
        r.error = QStringLiteral("damaged archive %1").arg(nativeArchive);
        allWritten = false;
    }
    r.ok = allWritten;
    return r;
#endif
}

QString plainJoin(const QString& folder, const QStringList& parts)
{
    return QDir(folder).filePath(parts.join(u'/'));
}

} // namespace

// Pass the previous result as crc to continue over several blocks, as extractTo does for each
// buffer; the outcome equals one call over all the bytes.
quint16 crc16(const char* data, qsizetype size, quint16 crc)
{
    // Built once, on the first call. Each entry is the CRC of a single byte from start 0: for 1
    // the eight steps run A001, F001, D801, CC01, C601, C301, C181, C0C1.
    static const auto table = [] {
        std::array<quint16, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned r = i;
            for (int j = 0; j < 8; ++j)
                r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
            t[i] = static_cast<quint16>(r);
        }
        return t;
    }();
    for (qsizetype i = 0; i < size; ++i)
        crc = static_cast<quint16>(table[(crc ^ static_cast<unsigned char>(data[i])) & 0xff] ^ (crc >> 8));
    return crc;
}

Result list(const QString& nativeArchive)
{
    Result r;
#ifndef QMV_HAVE_LHASA
    Q_UNUSED(nativeArchive);
    r.error = kNoArchiver;
#else
    Archive a;
    if (!a.open(nativeArchive, r.error))
        return r;
    while (LHAFileHeader* h = lha_reader_next_file(a.reader)) {
        const Entry e = entryOf(h);
        r.entries << e;
        r.output += QStringLiteral("%1 %2 %3 %4 %5\r\n")
                        .arg(e.name)
                        .arg(e.size)
                        .arg(e.packedSize)
                        .arg(e.method)
                        .arg(e.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // Entries read before the damage stay in the result even when ok is false.
    r.ok = a.readToEnd();
    if (!r.ok)
        r.error = QStringLiteral("damaged archive %1").arg(nativeArchive);
#endif
    return r;
}

Result extract(const QString& nativeArchive, const QString& nativeFolder, bool withFolders,
               const QStringList& patterns)
{
    return extractTo(nativeArchive, withFolders, patterns,
                     [&](const QStringList& parts) { return plainJoin(nativeFolder, parts); });
}

// Stores only the file name, so files of the same name from different folders become entries that
// cannot be told apart. Each file is read into memory whole, because its size and CRC stand in the
// header before the data.
Result create(const QString& nativeArchive, const QStringList& nativeFiles)
{
    Result r;
    QSaveFile out(nativeArchive);
    if (!out.open(QIODevice::WriteOnly)) {
        r.error = QStringLiteral("cannot write the archive %1").arg(nativeArchive);
        return r;
    }
    for (const QString& path : nativeFiles) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            r.error = QStringLiteral("cannot read %1").arg(path);
            out.cancelWriting();
            return r;
        }
        const QFileInfo info(path);
        // The names are stored in CP932: one it cannot hold would come back
        // from a restore as another file's name.
        if (const QString refused = cp932::refusal(QFileInfo(nativeArchive).fileName(), info.fileName());
            !refused.isEmpty()) {
            r.error = r.refusal = refused;
            out.cancelWriting();
            return r;
        }
        const QByteArray data = in.readAll();
        const QByteArray name = vb::ToCp932(info.fileName());

        // Level-2 header: fixed part, then the common extension (header CRC)
        // and the file-name extension.
        const int fixed = 26;
        const int common = 5;
        // An extension's length counts its type byte, its content and the two-byte length of the
        // next one: 1 + 2 + 2 = 5 for the common one, 1 + name + 2 here.
        const int fname = 3 + int(name.size());
        int total = fixed + common + fname;
        // The header is 34 bytes plus the name. A name of 222 bytes gives 256 (0x0100), whose low
        // byte is stored first and would be the zero that ends an archive; one byte of padding
        // makes it 257.
        const bool pad = (total & 0xff) == 0;  // a header must not look like the end mark
        if (pad)
            ++total;
        QByteArray h(total, '\0');
        putU16(h, 0, static_cast<quint16>(total));
        h.replace(2, 5, "-lh0-");
        // Packed and original size are equal because "-lh0-" stores the data unchanged.
        putU32(h, 7, static_cast<quint32>(data.size()));
        putU32(h, 11, static_cast<quint32>(data.size()));
        putU32(h, 15, static_cast<quint32>(info.lastModified().toSecsSinceEpoch()));
        h[19] = 0x20;
        h[20] = 2;
        putU16(h, 21, crc16(data.constData(), data.size()));
        // This system code is not among those decodeName reads as UTF-8, so the CP932 name decodes
        // correctly when the archive is read back.
        h[23] = 'M';
        putU16(h, 24, static_cast<quint16>(common));
        h[26] = 0x00;                 // common extension, CRC at 27-28
        putU16(h, 29, static_cast<quint16>(fname));
        h[31] = 0x01;                 // file name
        h.replace(32, name.size(), name);
        // A next length of 0 ends the chain of extensions.
        putU16(h, 32 + int(name.size()), 0);
        // Must come last: the CRC covers the complete header with its own two bytes still zero, so
        // a field changed afterwards would invalidate it.
        putU16(h, 27, crc16(h.constData(), h.size()));
        out.write(h);
        out.write(data);
        Entry e;
        e.name = info.fileName();
        e.size = e.packedSize = data.size();
        e.method = QStringLiteral("-lh0-");
        e.modified = info.lastModified();
        r.entries << e;
    }
    // The end mark, which readToEnd looks for as the last byte of the file.
    out.write(QByteArray(1, '\0'));
    if (!out.commit()) {
        r.error = QStringLiteral("cannot write the archive %1: %2").arg(nativeArchive, out.errorString());
        r.outOfRoom = SystemInfo::isOutOfRoom(out);
        return r;
    }
    r.ok = true;
    return r;
}

Result runCommand(const QString& commandLine, const QString& currentFolder)
{
    Result r;
    QStringList words = splitWords(commandLine);
    if (words.isEmpty()) {
        r.error = QStringLiteral("empty archiver command");
        return r;
    }
    const QString command = words.takeFirst().toLower();
    // Switches change nothing here.
    words.erase(std::remove_if(words.begin(), words.end(), [](const QString& w) { return w.startsWith(u'-'); }),
                words.end());
    if (words.isEmpty()) {
        r.error = QStringLiteral("archiver command without an archive");
        return r;
    }

    QString folder = currentFolder;
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    // With the current folder C:\DATA\, "a.lzh" becomes C:\DATA\a.lzh, while "D:\a.lzh" stays as
    // it is.
    auto windowsPath = [&](const QString& name) {
        // "\x" and "c:\x" start at the root; anything else is relative.
        const bool absolute = name.startsWith(u'\\') || name.startsWith(u'/')
                              || (name.size() >= 2 && name.at(1) == u':');
        return absolute ? name : folder + name;
    };

    try {
        const QString archiveWin = windowsPath(words.takeFirst());
        const QString archive = DataRoot::resolve(archiveWin);
        if (command == QLatin1String("l") || command == QLatin1String("v"))
            return list(archive);

        if (command == QLatin1String("e") || command == QLatin1String("x")) {
            QString target = folder;
            // Only a trailing separator marks the folder word: "OUT\" is the target, whereas "OUT"
            // would be taken as a name pattern. The words left over are the patterns.
            if (!words.isEmpty() && (words.first().endsWith(u'\\') || words.first().endsWith(u'/')))
                target = windowsPath(words.takeFirst());
            if (!target.endsWith(u'\\') && !target.endsWith(u'/'))
                target += u'\\';
            // Tested before makePath, so a mistyped archive name does not leave an empty target
            // folder behind.
            if (!DataRoot::isFile(archiveWin)) {
                r.error = QStringLiteral("archive not found: %1").arg(archiveWin);
                return r;
            }
            DataRoot::makePath(target);
            return extractTo(archive, command == QLatin1String("x"), words, [&](const QStringList& parts) {
                return DataRoot::resolve(target + parts.join(u'\\'));
            });
        }

        if (command == QLatin1String("a")) {
            // create() would replace an existing archive on commit, so its old entries would be
            // lost.
            if (DataRoot::exists(archiveWin)) {
                r.error = QStringLiteral("adding to an existing archive is not supported: %1").arg(archiveWin);
                return r;
            }
            QStringList files;
            for (const QString& spec : words) {
                const QString win = windowsPath(spec);
                const qsizetype cut = std::max(win.lastIndexOf(u'\\'), win.lastIndexOf(u'/'));
                const QString dir = win.left(cut + 1);
                QString pattern = win.mid(cut + 1);
                if (pattern == QLatin1String("*.*"))
                    pattern = QStringLiteral("*");
                // The pattern may also match folders, which are passed over. A file matched by two
                // of the words is added twice.
                for (const QString& name : DataRoot::glob(dir, pattern))
                    if (DataRoot::isFile(dir + name))
                        files << DataRoot::resolve(dir + name);
            }
            if (files.isEmpty()) {
                r.error = QStringLiteral("no files to add");
                return r;
            }
            return create(archive, files);
        }
    } catch (const std::exception& e) {
        r.error = QString::fromStdString(e.what());
        return r;
    }
    r.error = QStringLiteral("archiver command not supported: %1").arg(command);
    return r;
}

} // namespace qmv::shared::lha
