/*
 * Turns drive letters into native folders, and a slot's record, identity, part-set information and
 * checksums into bytes and back. fromSettings fills the map in a fixed order, and resolve then
 * walks a drive path through it component by component. Record and identity lines share encodeLine
 * and decodeLine: the writer throws RecordError for a text it cannot carry, while the decoders
 * built on the reader answer nullopt for unusable bytes. Values are matched by position alone, so
 * writer, field names and reader have to change together. Part names, sizes and counts are plain
 * calculations that a writer and a reader of a set can share.
 */
#include "shared/backup/BackupMedia.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "shared/ProjectDatabaseName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <limits>

namespace qmv::shared::backup {

namespace {

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");

// Reduces "D", "d:" and "D:\x" alike to "d:". Anything without a leading letter, such as "1:",
// gives an empty string, which the callers take as no drive.
QString normalLetter(const QString& letter)
{
    const QString l = letter.trimmed().toLower();
    if (l.size() == 1 && l.at(0).isLetter())
        return l + u':';
    if (l.size() >= 2 && l.at(0).isLetter() && l.at(1) == u':')
        return l.left(2);
    return {};
}

// The entry of a folder named like `name`, in its stored spelling; `name`
// itself when there is none.
QString matchEntry(const QDir& dir, const QString& name)
{
    // The exact spelling wins, so where the file system tells case apart, "Genba" is found even
    // beside a "GENBA". The folder is scanned only when that fails.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    // The given name comes back for an entry that does not exist yet, so resolve can also name a
    // file about to be created.
    return name;
}

} // namespace

// ---------------------------------------------------------------- drives

QString DriveMap::floppyFolder()
{
    const QString set = Ini::GetPrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("Aドライブ"),
                                                     QString(), kZavuv, 1024);
    // A setting of blanks counts as no setting; the default folder is used then.
    if (!set.trimmed().isEmpty())
        return QDir::cleanPath(set.trimmed());
    return DataRoot::resolve(QStringLiteral("\\QMV\\FLOPPY"));
}

// The order decides who gets a letter: "a:" and "c:" first, then the settings, then the mounted
// volumes, which take only what is left. With a setting for "d:", the first volume becomes "e:".
DriveMap DriveMap::fromSettings()
{
    DriveMap m;
    m.set(QStringLiteral("a:"), floppyFolder());
    m.set(QStringLiteral("c:"), DataRoot::root());
    for (const auto& [key, value] : Ini::sectionEntries(QStringLiteral("ドライブ"), kZavuv)) {
        const QString l = normalLetter(key);
        // The keys for "a:" and "c:" are passed over here, so this section cannot redirect the
        // floppy folder or the data root set above.
        if (!l.isEmpty() && l != QLatin1String("a:") && l != QLatin1String("c:") && !value.trimmed().isEmpty())
            m.set(l, QDir::cleanPath(value.trimmed()));
    }
    // Mounted volumes (memory sticks, network shares) take the free letters.
    char next = 'd';
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString path = v.rootPath();
        const bool removable = path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/run/media/"))
                               || path.startsWith(QLatin1String("/mnt/"));
        // A volume mounted read-only gets no letter by itself; a settings entry can still give it
        // one.
        if (!removable || !v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        // next is not advanced after a volume is added: the following round finds that letter
        // taken through has() and moves on from there.
        while (next <= 'z' && m.has(QString(QChar(next)) + u':'))
            ++next;
        if (next > 'z')
            break;
        m.set(QString(QChar(next)) + u':', path);
    }
    return m;
}

// Keeps two rules for m_drives: one entry per normalised letter, and ascending order of letters. A
// letter that cannot be normalised is ignored without an error.
void DriveMap::set(const QString& letter, const QString& nativeFolder)
{
    const QString l = normalLetter(letter);
    if (l.isEmpty())
        return;
    for (Drive& d : m_drives)
        if (d.letter == l) {
            // Replacing the folder leaves the letter and so the order as it was; no sorting is
            // needed on this path.
            d.folder = nativeFolder;
            return;
        }
    m_drives.push_back({l, nativeFolder});
    std::sort(m_drives.begin(), m_drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

QStringList DriveMap::letters() const
{
    QStringList out;
    for (const Drive& d : m_drives)
        out << d.letter;
    return out;
}

// folderOf answers an empty string both for an unknown letter and for a drive set to an empty
// folder, so either counts as absent here.
bool DriveMap::has(const QString& letter) const
{
    return !folderOf(letter).isEmpty();
}

QString DriveMap::folderOf(const QString& letter) const
{
    const QString l = normalLetter(letter);
    for (const Drive& d : m_drives)
        if (d.letter == l)
            return d.folder;
    return {};
}

// Works in two passes: the components are first checked and reduced as text, then matched against
// the disk. "a:\x\..\genba.lzh" keeps only "genba.lzh", and "x" is never looked up.
QString DriveMap::resolve(const QString& drivePath) const
{
    const QString path = drivePath.trimmed();
    if (path.size() < 2 || path.at(1) != u':')
        throw PathError(QStringLiteral("ドライブのないパスです: %1").arg(path).toStdString());
    const QString letter = normalLetter(path.left(2));
    const QString base = folderOf(letter);
    if (base.isEmpty())
        throw PathError(QStringLiteral("ドライブ %1 はありません").arg(letter).toStdString());
    // Done before the matching below, so that a first use of the floppy drive finds its folder. No
    // other drive's folder is made here.
    if (letter == QLatin1String("a:"))
        QDir().mkpath(base);
    // The data root has its own path rules, so the rest of the path goes to DataRoot. A bare "c:"
    // is passed on as "\", the root itself.
    if (letter == QLatin1String("c:"))
        return DataRoot::resolve(path.mid(2).isEmpty() ? QStringLiteral("\\") : path.mid(2));
    QDir dir(base);
    QString native = QDir::cleanPath(base);
    const QStringList parts = path.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& p : parts) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            // With nothing kept, one more ".." would climb above the drive's folder. This raises
            // an error instead of being dropped, so "a:\x\..\..\y" fails at its second "..".
            if (kept.isEmpty())
                throw PathError(QStringLiteral("ドライブの外を指すパスです: %1").arg(path).toStdString());
            kept.removeLast();
            continue;
        }
        if (!DataRoot::isPlainFileName(p))
            throw PathError(QStringLiteral("使えない名前のパスです: %1").arg(path).toStdString());
        kept << p;
    }
    // native grows by the stored spelling, so each lookup happens in the folder really found one
    // level up. Below a component that does not exist nothing can match, and the remaining names
    // stay as given.
    for (const QString& p : kept) {
        const QString entry = matchEntry(QDir(native), p);
        native += u'/' + entry;
    }
    Q_UNUSED(dir);
    return native;
}

// ------------------------------------------------------------ record files

const QStringList& gradeColumns()
{
    // The order is that of ProjectRecord::grades and of the file: grades[0] belongs to SD10,
    // grades[11] to SD51.
    static const QStringList cols = {QStringLiteral("SD10"), QStringLiteral("SD13"), QStringLiteral("SD16"),
                                     QStringLiteral("SD19"), QStringLiteral("SD22"), QStringLiteral("SD25"),
                                     QStringLiteral("SD29"), QStringLiteral("SD32"), QStringLiteral("SD35"),
                                     QStringLiteral("SD38"), QStringLiteral("SD41"), QStringLiteral("SD51")};
    return cols;
}

// fieldNames serves only to name the field in an error; it has no part in the output. The values
// 1, Null, "x" become 1,,"x" and CR LF.
QByteArray encodeLine(const QVariantList& values, const QStringList& fieldNames)
{
    QByteArray out;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        const QVariant& v = values.at(i);
        // Only the separator marks a Null. An empty text is written as two quotes instead, so the
        // reader can tell the two apart.
        if (v.isNull())
            continue;
        // The stored type picks the form: a QString is quoted, everything else goes through
        // toLongLong. A number held as a QString would therefore come out as text.
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString();
            // The reader ends a text at the next quote and the file at the
            // line end; a character CP932 lacks would come back as "?".
            const bool unfit = t.contains(u'"') || t.contains(u'\r') || t.contains(u'\n')
                               || vb::FromCp932(vb::ToCp932(t)) != t;
            // Without a name for this position the error carries its number counted from 1.
            if (unfit)
                throw RecordError(i < fieldNames.size() ? fieldNames.at(i) : QString::number(i + 1));
            out += '"' + vb::ToCp932(t) + '"';
        } else {
            out += QByteArray::number(v.toLongLong());
        }
    }
    out += "\r\n";
    return out;
}

// Reads the first line only and is lenient: it refuses nothing, so callers check the count or the
// bytes themselves. An empty line gives one Null, and "1," gives 1 and Null, because a comma
// promises another value.
QVariantList decodeLine(const QByteArray& bytes)
{
    QByteArray line = bytes;
    const int end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    QVariantList out;
    int i = 0;
    const int n = int(line.size());
    while (true) {
        while (i < n && line.at(i) == ' ')
            ++i;
        if (i < n && line.at(i) == '"') {
            // Searching by bytes works in CP932 because the second byte of a double-byte character
            // is 0x40 or higher, never a quote (0x22) or a comma (0x2C).
            const int close = line.indexOf('"', i + 1);
            // Without a closing quote the text runs to the end of the line, and the loop ends
            // there.
            const int stop = close < 0 ? n : close;
            out << QVariant(vb::FromCp932(line.mid(i + 1, stop - i - 1)));
            i = stop + 1;
            // Whatever stands between the closing quote and the next comma is skipped.
            const int comma = line.indexOf(',', i);
            if (comma < 0)
                break;
            i = comma + 1;
        } else {
            const int comma = line.indexOf(',', i);
            const QByteArray raw = line.mid(i, (comma < 0 ? n : comma) - i).trimmed();
            bool ok = false;
            const qint64 v = raw.toLongLong(&ok);
            // An unquoted value that is no whole number becomes Null, just like an empty one. A
            // caller that must tell damage from Null has to look at the bytes first.
            out << (raw.isEmpty() || !ok ? QVariant() : QVariant(v));
            if (comma < 0)
                break;
            i = comma + 1;
        }
    }
    return out;
}

namespace {

// Seventeen names in the order encodeRecord lists its values: four leading fields, twelve grades,
// one supply form.
QStringList recordFields()
{
    QStringList f = {QStringLiteral("工事名"), QStringLiteral("データパス"), QStringLiteral("取引先コード")};
    f.prepend(QStringLiteral("番号"));
    f << gradeColumns() << QStringLiteral("支給形態");
    return f;
}

// Same order as the value list in encodeIdentity; a shift would make a RecordError name the wrong
// field.
QStringList identityFields()
{
    return {QStringLiteral("長い工事名"), QStringLiteral("工事名区切り文字数"), QStringLiteral("メーカーNo"),
            QStringLiteral("現場番号"),   QStringLiteral("職長番号"),           QStringLiteral("Efu色右"),
            QStringLiteral("Efu色左"),    QStringLiteral("形状パターン")};
}

// A value outside 16 bits becomes 0 instead of wrapping round: 40000 gives 0, not -25536. Null
// gives 0 too.
int16_t toInt16(const QVariant& v)
{
    const qint64 x = v.toLongLong();
    return x < std::numeric_limits<int16_t>::min() || x > std::numeric_limits<int16_t>::max() ? 0 : int16_t(x);
}

QString toText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// KOJEXT.DAT as the backup writes it and nothing else: one line ending in
// CR LF, eight values, the first a CP932 text between quotes (or nothing),
// the others whole numbers (or nothing). A file cut short, written over or
// holding bytes no CP932 text has is damaged.
bool isWholeIdentityLine(const QByteArray& bytes)
{
    // The only line feed has to be the last byte. This refuses a file cut short as well as one
    // with a second line.
    if (!bytes.endsWith("\r\n") || bytes.indexOf('\n') != bytes.size() - 1)
        return false;
    const QByteArray line = bytes.chopped(2);
    // rest is the position of the comma after the first value. An unquoted first value passes only
    // when that comma is at 0, meaning the value is empty.
    qsizetype rest = line.indexOf(',');
    if (line.startsWith('"')) {
        const qsizetype close = line.indexOf('"', 1);
        if (close < 0)
            return false;
        const QByteArray text = line.mid(1, close - 1);
        // Decoding and encoding again must give the same bytes; a byte sequence that CP932 cannot
        // represent does not survive the round trip.
        if (vb::ToCp932(vb::FromCp932(text)) != text)
            return false;
        rest = close + 1;
        if (rest >= line.size() || line.at(rest) != ',')
            return false;
    } else if (rest != 0) {
        return false;
    }
    // Example: "x",8,,3,,,,2 leaves 8,,3,,,,2 after the first comma, which splits into seven
    // pieces, three of them filled.
    const QList<QByteArray> numbers = line.mid(rest + 1).split(',');
    if (numbers.size() != 7)
        return false;
    for (const QByteArray& n : numbers) {
        bool ok = true;
        if (!n.isEmpty())
            n.toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

QByteArray encodeRecord(const ProjectRecord& r)
{
    QVariantList v = {qint64(r.number), r.name, r.dataPath, r.customer};
    for (int16_t g : r.grades)
        v << qint64(g);
    v << qint64(r.supplyForm);
    return encodeLine(v, recordFields());
}

// Values are taken by position: 0 to 3 the leading fields, 4 to 15 the grades, 16 the supply form.
// Fewer than 17 values are refused, further ones ignored. Unlike decodeIdentity, it accepts Null
// and turns it into 0 or an empty text.
std::optional<ProjectRecord> decodeRecord(const QByteArray& bytes)
{
    const QVariantList v = decodeLine(bytes);
    if (v.size() < 17)
        return std::nullopt;
    ProjectRecord r;
    r.number = toInt16(v.at(0));
    r.name = toText(v.at(1));
    r.dataPath = toText(v.at(2));
    r.customer = toText(v.at(3));
    for (int i = 0; i < 12; ++i)
        r.grades[size_t(i)] = toInt16(v.at(4 + i));
    r.supplyForm = toInt16(v.at(16));
    return r;
}

QByteArray encodeIdentity(const ProjectIdentity& id)
{
    // Null has to be kept apart, as toLongLong would turn it into 0. Other values are forced to a
    // number, so that encodeLine does not quote them; a quoted number would be refused by
    // decodeIdentity.
    auto num = [](const QVariant& x) { return x.isNull() ? QVariant() : QVariant(x.toLongLong()); };
    const QVariantList v = {id.longName.isNull() ? QVariant() : QVariant(id.longName.toString()),
                            num(id.split),          num(id.makerNo),       num(id.siteNo),
                            num(id.foremanNo),      num(id.tagColourRight), num(id.tagColourLeft),
                            num(id.shapePattern)};
    return encodeLine(v, identityFields());
}

std::optional<ProjectIdentity> decodeIdentity(const QByteArray& bytes)
{
    // The bytes are checked before parsing, because decodeLine would quietly turn a damaged number
    // into Null.
    if (!isWholeIdentityLine(bytes))
        return std::nullopt;
    const QVariantList v = decodeLine(bytes);
    if (v.size() != 8)
        return std::nullopt;
    ProjectIdentity id;
    id.longName = v.at(0);
    id.split = v.at(1);
    id.makerNo = v.at(2);
    id.siteNo = v.at(3);
    id.foremanNo = v.at(4);
    id.tagColourRight = v.at(5);
    id.tagColourLeft = v.at(6);
    id.shapePattern = v.at(7);
    return id;
}

// --------------------------------------------------------------- part sets

QString setStem(SetKind kind)
{
    // The stems differ in more than case, so both kinds of set can lie in one folder even where
    // names are matched without regard to case.
    return kind == SetKind::Database ? QStringLiteral("kbackup") : QStringLiteral("KBbackup");
}

QString setHeader(SetKind kind)
{
    return kind == SetKind::Database ? QStringLiteral("kakoubackup Information File")
                                     : QStringLiteral("TEGAKIKAKOU Information File");
}

QString informationFileName(SetKind kind)
{
    return setStem(kind) + QStringLiteral(".inf");
}

QString checksumFileName(SetKind kind)
{
    return setStem(kind) + QStringLiteral(".sum");
}

// Indexes count from 0, names from 1: index 11 gives ".012". Three digits are a minimum, so index
// 999 gives ".1000".
QString partFileName(SetKind kind, int partIndex)
{
    return setStem(kind) + u'.' + QStringLiteral("%1").arg(partIndex + 1, 3, 10, QLatin1Char('0'));
}

qint64 partSize(const QString& driveLetter)
{
    return normalLetter(driveLetter) == QLatin1String("a:") ? 1200000 : 100000000;
}

int partCount(qint64 length, qint64 size)
{
    if (length <= 0 || size <= 0)
        return 0;
    // Rounds up: with parts of 1200000 bytes, 2400000 bytes need 2 parts and 2400001 need 3.
    return int((length - 1) / size + 1);
}

QByteArray encodeInformation(SetKind kind, int parts)
{
    QByteArray out = '"' + setHeader(kind).toLatin1() + "\"\r\n";
    out += QByteArray::number(parts) + "\r\n";
    out += "\"\"\r\n";
    return out;
}

std::optional<Information> decodeInformation(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // Three lines that each end in a line feed split into four pieces; three are enough, so a
    // missing last line end is accepted.
    if (lines.size() < 3)
        return std::nullopt;
    const QVariantList header = decodeLine(lines.at(0));
    const QVariantList count = decodeLine(lines.at(1));
    const QVariantList name = decodeLine(lines.at(2));
    if (header.isEmpty() || count.isEmpty() || count.at(0).isNull())
        return std::nullopt;
    Information info;
    info.header = header.at(0).toString();
    const qint64 n = count.at(0).toLongLong();
    // Keeps the count within 0 to 32767, so the conversion to int below loses nothing.
    if (n < 0 || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    info.parts = int(n);
    info.setName = name.isEmpty() ? QString() : name.at(0).toString();
    return info;
}

// The fields are separated by single spaces and the reader wants exactly three words, so a name
// must not contain a space.
QByteArray encodeChecksums(const QList<PartSum>& sums)
{
    QByteArray out;
    for (const PartSum& s : sums)
        out += s.name.toLatin1() + ' ' + QByteArray::number(s.size) + ' ' + s.sha256 + "\r\n";
    return out;
}

QList<PartSum> decodeChecksums(const QByteArray& bytes)
{
    QList<PartSum> out;
    for (QByteArray line : bytes.split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        // A line of another shape is left out, not reported; the caller notices it only as a
        // missing sum.
        if (w.size() != 3)
            continue;
        bool ok = false;
        const qint64 size = w.at(1).toLongLong(&ok);
        if (!ok)
            continue;
        // toHex in sumOfFile writes lower case, so the digest is lowered here to make a plain
        // comparison work.
        out.push_back({QString::fromLatin1(w.at(0)), size, w.at(2).toLower()});
    }
    return out;
}

std::optional<PartSum> sumOfFile(const QString& nativePath, const std::function<void()>& pump)
{
    constexpr qint64 kBlock = 10000;
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Sha256);
    qint64 total = 0;
    QByteArray buf(kBlock, Qt::Uninitialized);
    while (true) {
        if (pump)
            pump();
        const qint64 n = f.read(buf.data(), kBlock);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        // Only the n bytes just read are hashed; the last block is usually shorter and the buffer
        // still holds older bytes behind it.
        h.addData(QByteArrayView(buf.constData(), n));
        total += n;
    }
    // The bytes read must add up to the file's size, otherwise the sum would describe only part of
    // it.
    if (total != f.size())
        return std::nullopt;
    return PartSum{QFileInfo(nativePath).fileName(), total, h.result().toHex()};
}

bool isRunFile(const QString& fileName)
{
    // ".rmlock" needs its own test because it does not end in ".lock". The temporary mark is
    // looked for inside the name, as more characters follow it.
    return fileName.endsWith(QLatin1String(".lock"), Qt::CaseInsensitive)
           || fileName.endsWith(QLatin1String(".rmlock"), Qt::CaseInsensitive)
           || fileName.contains(QLatin1String(".~tmp-"), Qt::CaseInsensitive);
}

// Lists only files directly in the folder. Hidden ones are left out by QDir's default filter.
QStringList filesToBackUp(const QString& folderNative)
{
    const QDir dir(folderNative);
    QStringList out;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (!isRunFile(name))
            out << dir.filePath(name);
    return out;
}

void removeRunFiles(const QString& folderNative)
{
    const QDir dir(folderNative);
    // Hidden and system entries are asked for as well, so a run file whose name begins with a dot
    // is also found.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isRunFile(name))
            QFile::remove(dir.filePath(name));
}

} // namespace qmv::shared::backup
