#include "platform/core/IniFile.h"

#include "platform/core/LockFiles.h"

#include "platform/core/Cp932Text.h"
#include "platform/core/DataRoot.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qmv::Ini {
namespace {

// How long a writer waits for another program's write of the same file.
constexpr int kLockWaitMs = 10000;
// A file modified this recently may change again within the same tick of the
// file system's clock without its time stamp moving (size kept, written in
// place by another program): such a cached copy is compared byte for byte.
constexpr qint64 kRacyNs = 2'000'000'000;
// Parsed files kept at once; a program reads a handful.
constexpr qsizetype kMaxCached = 64;

const QString kTempInfix = QStringLiteral(".~tmp-");

std::atomic<quint64> g_written{0};
std::atomic<quint64> g_parsed{0};
std::atomic<quint64> g_lockWaits{0};

using Reason = WriteFailure::Reason;

// Why this thread's last write failed. Made on a thread's first failure and
// never destroyed, so a write while the program's statics go away still
// finds it; the list keeps every one of them reachable.
thread_local WriteFailure* t_failure = nullptr;

std::vector<WriteFailure*>& failureRecords()
{
    static auto* records = new std::vector<WriteFailure*>;
    return *records;
}

QMutex g_failureMutex;

// A write begins: what an earlier one of this thread said no longer holds.
void clearFailure()
{
    if (t_failure && t_failure->reason != Reason::None)
        *t_failure = {};
}

// Notes why a write of `file` failed; false, for the caller to return.
bool failed(Reason reason, const QString& file, const QString& character = QString())
{
    if (!t_failure) {
        t_failure = new WriteFailure;
        QMutexLocker guard(&g_failureMutex);
        failureRecords().push_back(t_failure);
    }
    *t_failure = {reason, QDir::cleanPath(file), character, std::nullopt, QString()};
    return false;
}

// Why a write into `folder` failed: by the system's error when the call
// that failed gave one (errno; 0 when none), else by what the folder shows.
Reason reasonOf(int error, const QString& folder, qint64 needed)
{
    switch (SystemInfo::whyNotWritten(error, folder, needed)) {
    case SystemInfo::WriteRefusal::Full: return Reason::Full;
    case SystemInfo::WriteRefusal::ReadOnly: return Reason::ReadOnly;
    case SystemInfo::WriteRefusal::Denied: return Reason::Denied;
    case SystemInfo::WriteRefusal::Other: break;
    }
    return Reason::Other;
}

// The system's error of a QFile call that just failed: a full disk Qt
// reports as a resource error of its own.
int fileError(const QFile& f, int error)
{
    return f.error() == QFileDevice::ResourceError ? ENOSPC : error;
}

// Only blanks and tabs are trimmed: a full-width space in a value is data.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// ---------------------------------------------------------------------------
// Encodings and line ends

enum class Encoding { Cp932, Utf8, Utf16Le, Utf16Be };

QString decode(const QByteArray& raw, Encoding e)
{
    switch (e) {
    case Encoding::Cp932:
        return vb::FromCp932(raw);
    case Encoding::Utf8:
        return QString::fromUtf8(raw);
    case Encoding::Utf16Le:
        return QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless).decode(raw);
    case Encoding::Utf16Be:
        return QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless).decode(raw);
    }
    return {};
}

QByteArray encode(const QString& text, Encoding e)
{
    switch (e) {
    case Encoding::Cp932:
        return vb::ToCp932(text);
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16Le:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless).encode(text);
    case Encoding::Utf16Be:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless).encode(text);
    }
    return {};
}

int unitAt(const QByteArray& text, qsizetype i)
{
    return static_cast<unsigned char>(text.at(i));
}

int unitAt(const QString& text, qsizetype i)
{
    return text.at(i).unicode();
}

// Lines split at CRLF, LF or a lone CR. The first line end found becomes the
// file's own; `lineEnd` is left alone when there is none.
template <typename Text> std::vector<Text> splitLines(const Text& all, QString& lineEnd)
{
    std::vector<Text> out;
    const qsizetype n = all.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int c = unitAt(all, i);
        if (c != '\r' && c != '\n')
            continue;
        const bool crlf = c == '\r' && i + 1 < n && unitAt(all, i + 1) == '\n';
        if (lineEnd.isEmpty())
            lineEnd = crlf ? QStringLiteral("\r\n") : QString(QChar(c));
        out.push_back(all.mid(start, i - start));
        if (crlf)
            ++i;
        start = i + 1;
    }
    if (start < n)
        out.push_back(all.mid(start));
    return out;
}

// ---------------------------------------------------------------------------
// One file's lines

struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw;  // in the file's encoding, so lines we do not touch are written back byte for byte
    Kind kind = Other;
    bool blank = false;
    QString name;    // section or key name
    QString value;   // key value, trimmed and unquoted
    QString quoted;  // key value, trimmed, quotes kept
};

Line classify(const QByteArray& raw, const QString& text)
{
    Line line;
    line.raw = raw;
    // Decoded before looking for "[", "]" and "=": those bytes also occur as
    // the second byte of double-byte CP932 characters.
    const QString t = trimBlanks(text);
    line.blank = t.isEmpty();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    } else if (!t.startsWith(QLatin1Char(';'))) {
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0) {
            line.kind = Line::Key;
            line.name = trimBlanks(t.left(eq));
            const QString v = trimBlanks(t.mid(eq + 1));
            line.quoted = v;
            line.value = v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))
                             ? v.mid(1, v.size() - 2)
                             : v;
        }
    }
    return line;
}

class Document {
public:
    Document() = default;

    explicit Document(const QByteArray& all)
    {
        QByteArray body = all;
        if (all.startsWith("\xEF\xBB\xBF")) {
            m_bom = all.left(3);
            body = all.mid(3);
            // Some editors mark a CP932 file as UTF-8; reading it as UTF-8
            // would hide its Japanese section names.
            QStringDecoder probe(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString text = probe.decode(body);
            m_encoding = probe.hasError() || text.isNull() ? Encoding::Cp932 : Encoding::Utf8;
        } else if (all.startsWith("\xFF\xFE")) {
            m_bom = all.left(2);
            body = all.mid(2);
            m_encoding = Encoding::Utf16Le;
        } else if (all.startsWith("\xFE\xFF")) {
            m_bom = all.left(2);
            body = all.mid(2);
            m_encoding = Encoding::Utf16Be;
        }

        QString lineEnd;
        if (m_encoding == Encoding::Utf16Le || m_encoding == Encoding::Utf16Be) {
            for (const QString& text : splitLines(decode(body, m_encoding), lineEnd))
                m_lines.push_back(classify(encode(text, m_encoding), text));
        } else {
            // Line-end bytes never occur inside a CP932 or UTF-8 character.
            for (const QByteArray& raw : splitLines(body, lineEnd))
                m_lines.push_back(classify(raw, decode(raw, m_encoding)));
        }
        if (!lineEnd.isEmpty())
            m_lineEnd = lineEnd;
    }

    QByteArray bytes() const
    {
        const QByteArray end = encode(m_lineEnd, m_encoding);
        QByteArray out = m_bom;
        for (const Line& l : m_lines) {
            out += l.raw;
            out += end;
        }
        return out;
    }

    // [header, end) of the first section with that name.
    std::optional<std::pair<qsizetype, qsizetype>> section(const QString& name) const
    {
        const QString want = trimBlanks(name);
        for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
            if (m_lines[i].kind != Line::Section || m_lines[i].name.compare(want, Qt::CaseInsensitive) != 0)
                continue;
            qsizetype end = i + 1;
            while (end < qsizetype(m_lines.size()) && m_lines[end].kind != Line::Section)
                ++end;
            return std::make_pair(i, end);
        }
        return std::nullopt;
    }

    std::optional<qsizetype> key(const QString& sectionName, const QString& keyName) const
    {
        const auto s = section(sectionName);
        if (!s)
            return std::nullopt;
        const QString want = trimBlanks(keyName);
        for (qsizetype i = s->first + 1; i < s->second; ++i)
            if (m_lines[i].kind == Line::Key && m_lines[i].name.compare(want, Qt::CaseInsensitive) == 0)
                return i;
        return std::nullopt;
    }

    const std::vector<Line>& lines() const { return m_lines; }

    // The character of an entry the file's encoding cannot hold (a CP932
    // file would get "?" in its place); empty when it holds them all.
    QString unheld(const KeyValue& e) const
    {
        if (m_encoding != Encoding::Cp932)
            return {};
        for (const QString* t : {&e.section, &e.key, &e.value})
            if (const QString ch = cp932::firstUnheld(*t); !ch.isEmpty())
                return ch;
        return {};
    }

    // False when the key already reads back as `value`.
    bool set(const QString& sectionName, const QString& keyName, const QString& value)
    {
        if (const auto k = key(sectionName, keyName)) {
            // The stored spelling of the key stays, so the file never holds it twice.
            Line next = makeLine(m_lines[*k].name + QLatin1Char('=') + value);
            if (next.value == m_lines[*k].value && next.quoted == m_lines[*k].quoted)
                return false;
            m_lines[*k] = std::move(next);
            return true;
        }
        Line newLine = makeLine(trimBlanks(keyName) + QLatin1Char('=') + value);
        if (const auto s = section(sectionName)) {
            // After the section's last non-blank line, so the blank line that
            // separates it from the next section stays where it was.
            qsizetype at = s->second;
            while (at - 1 > s->first && m_lines[at - 1].blank)
                --at;
            m_lines.insert(m_lines.begin() + at, std::move(newLine));
            return true;
        }
        m_lines.push_back(makeLine(QLatin1Char('[') + trimBlanks(sectionName) + QLatin1Char(']')));
        m_lines.push_back(std::move(newLine));
        return true;
    }

private:
    Line makeLine(const QString& text) const { return classify(encode(text, m_encoding), text); }

    Encoding m_encoding = Encoding::Cp932;
    QByteArray m_bom;
    QString m_lineEnd = QStringLiteral("\r\n");
    std::vector<Line> m_lines;
};

// ---------------------------------------------------------------------------
// Files read once and kept until they change on disk

// What tells one version of a file from the next. A write of ours renames a
// new file into place, so the inode alone changes with every one of them.
struct Stamp {
    qint64 size = -1;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const QString& path)
{
    Stamp s;
#if defined(Q_OS_LINUX)
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    s.size = st.st_size;
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    s.size = info.size();
    s.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    s.ctimeNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
#endif
    return s;
}

bool isRacy(const Stamp& s)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    return now - s.mtimeNs < kRacyNs;
}

struct Cached {
    Stamp stamp;
    std::shared_ptr<const Document> doc;
    bool racy = false;
    QByteArray bytes;  // kept only while racy
};

QMutex g_cacheMutex;

// By canonical path. Never destroyed: a setting may still be read or written
// while the program's other statics go away.
QHash<QString, Cached>& cache()
{
    static auto* files = new QHash<QString, Cached>;
    return *files;
}

void remember(const QString& canonical, const Stamp& stamp, const QByteArray& bytes,
              std::shared_ptr<const Document> doc)
{
    Cached c;
    c.stamp = stamp;
    c.doc = std::move(doc);
    c.racy = isRacy(stamp);
    if (c.racy)
        c.bytes = bytes;
    QMutexLocker guard(&g_cacheMutex);
    if (cache().size() >= kMaxCached && !cache().contains(canonical))
        cache().clear();
    cache().insert(canonical, std::move(c));
}

void forget(const QString& canonical)
{
    QMutexLocker guard(&g_cacheMutex);
    cache().remove(canonical);
}

struct Loaded {
    std::shared_ptr<const Document> doc;  // never null; empty for a missing file
    bool readable = true;                 // false: the file is there but cannot be read
};

Loaded load(const QString& path)
{
    static const auto kEmpty = std::make_shared<const Document>();
    const QFileInfo info(path);
    if (!info.exists())
        return {kEmpty, true};
    const QString canonical = info.canonicalFilePath();
    const std::optional<Stamp> stamp = stampOf(canonical);

    std::shared_ptr<const Document> suspect;
    QByteArray suspectBytes;
    if (stamp) {
        QMutexLocker guard(&g_cacheMutex);
        const auto it = cache().constFind(canonical);
        if (it != cache().constEnd() && it->stamp == *stamp) {
            if (!it->racy)
                return {it->doc, true};
            suspect = it->doc;
            suspectBytes = it->bytes;
        }
    }

    QFile f(canonical);
    if (!f.open(QIODevice::ReadOnly)) {
        forget(canonical);
        // A file that is there but cannot be read must not be replaced by
        // one holding only the key being written.
        return {kEmpty, !f.exists()};
    }
    const QByteArray bytes = f.readAll();
    std::shared_ptr<const Document> doc;
    if (suspect && bytes == suspectBytes) {
        doc = suspect;
    } else {
        doc = std::make_shared<const Document>(bytes);
        ++g_parsed;
    }
    if (stamp)
        remember(canonical, *stamp, bytes, doc);
    return {doc, true};
}

// ---------------------------------------------------------------------------
// Writing

// Writers of this process queue here; other programs are kept out by the
// lock file.
QMutex g_writeMutex;

// Temporary files of writes that never reached their rename (the program was
// killed); only ours, recognised by their infix, and only while we hold the
// lock, so no write in progress loses its file. The same one read of the
// folder finds the temporary names of the lock's takers that were stopped
// before they linked it into place. Returns the names removed.
QStringList removeLeftovers(const QFileInfo& target)
{
    const QString prefix = target.fileName() + kTempInfix;
    const QString lockName = target.fileName() + QStringLiteral(".lock");
    const QDir dir = target.absoluteDir();
    QStringList removed;
    // In the order the folder gives them: sorting them would cost more than
    // the look itself, in a data folder of many files.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        bool gone = false;
        if (name.startsWith(prefix))
            gone = QFile::remove(dir.filePath(name));
        else if (LockFiles::HolderLock::isTemporaryOf(name, lockName))
            gone = LockFiles::HolderLock::removeTemporaryIfLeft(dir.filePath(name), LockFiles::kUnnamedGraceSecs);
        if (gone)
            removed << name;
    }
    return removed;
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Through a temporary file in the same folder and a rename, so a crash or a
// full disk leaves the old file whole.
bool replace(const QString& target, const Document& doc)
{
    const QFileInfo info(target);
    const QByteArray bytes = doc.bytes();
    // The system's error of the step that failed, caught before anything
    // else can set it.
    int error = 0;
    QFile f;
    // A fresh name each time: an existing one is never written into.
    for (int attempt = 0; attempt < 8 && !f.isOpen(); ++attempt) {
        f.setFileName(target + kTempInfix + QString::number(QCoreApplication::applicationPid()) + u'-'
                      + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0'));
        errno = 0;
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            error = fileError(f, errno);
    }
    if (!f.isOpen())
        return failed(reasonOf(error, info.absolutePath(), bytes.size()), target);
    errno = 0;
    bool ok = f.write(bytes) == bytes.size() && f.flush();
    if (!ok)
        error = fileError(f, errno);
#ifdef Q_OS_UNIX
    if (ok && ::fsync(f.handle()) != 0) {
        ok = false;
        error = errno;
    }
#endif
    if (info.exists())
        f.setPermissions(info.permissions());
    errno = 0;
    f.close();
    if (ok && f.error() != QFileDevice::NoError) {
        ok = false;
        error = fileError(f, errno);
    }
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(fsPath(f.fileName()), fsPath(target), ec);
        ok = !ec;
        if (ec)
            error = ec.default_error_condition().value();
    }
    if (!ok) {
        QFile::remove(f.fileName());
        return failed(reasonOf(error, info.absolutePath(), bytes.size()), target);
    }
    ++g_written;
    // The next read takes the document we already hold.
    const QString canonical = QFileInfo(target).canonicalFilePath();
    if (const auto st = stampOf(canonical))
        remember(canonical, *st, bytes, std::make_shared<const Document>(doc));
    else
        forget(canonical);
    return true;
}

// A lock is written as its holder takes it, and held only as long as one
// write takes: one that a holder never judged from here wrote longer ago
// than this is no write that will end while this one waits.
constexpr qint64 kElsewhereWriteSecs = 2;

// Waits for the lock in short, slightly uneven steps, so a program that
// writes many keys in a row never keeps the file for the whole wait of
// another one. The lock is taken as every holder's lock file is
// (LockFiles::HolderLock): it appears already locked and naming this
// program, so a look of another program never takes it from under it, and
// this program never writes without it.
// Nothing when the lock is taken; else why not, and the file it concerns.
// A lock held by lines that name a holder never judged from here is noted
// in *elsewhere.
std::optional<std::pair<Reason, QString>> takeLock(LockFiles::HolderLock& lock, const QString& target,
                                                   const QString& folder,
                                                   std::optional<LockFiles::HolderElsewhere>* elsewhere)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock.tryLock())
            return std::nullopt;
        using Failure = LockFiles::HolderLock::Failure;
        switch (lock.failure()) {
        case Failure::None:
        case Failure::Busy:
        case Failure::Unjudged: break;
        case Failure::NotAFile:
            // A folder, a link or a pipe under the lock's name.
            return std::pair(Reason::NotAFile, lock.path());
        case Failure::CannotMake: {
            const int error = lock.systemError();
            return std::pair(error == EACCES || error == EROFS || error == EPERM ? Reason::ReadOnly
                                                                                 : reasonOf(error, folder, 1),
                             target);
        }
        }
        if (lock.failure() == Failure::Busy) {
            *elsewhere = LockFiles::holderElsewhere(lock.path());
            if (*elsewhere
                && std::llabs(SystemInfo::now().toSecsSinceEpoch() - (*elsewhere)->since.toSecsSinceEpoch())
                       > kElsewhereWriteSecs)
                return std::pair(Reason::Locked, target);
        }
        if (waited.elapsed() >= kLockWaitMs)
            return std::pair(Reason::Locked, target);
        // What an older version's program killed while it took over a lock
        // whose holder had gone left beside it: its ".rmlock".
        if (LockFiles::clearAbandonedQLockFile(lock.path()) == LockFiles::Verdict::Cleared)
            continue;
        ++g_lockWaits;
        QThread::msleep(2 + QRandomGenerator::global()->bounded(6));
    }
}

// Whether a file that is there may be written as it stands: not made
// read-only (no write permission for its owner, as a file marked read-only
// keeps) and writable by this user.
bool writableInPlace(const QString& path)
{
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner))
        return false;
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

// Why a file that is there could not be read.
Reason unreadable(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Reason::NotAFile;
    return info.isReadable() ? Reason::Other : Reason::Denied;
}

// One read-modify-write. `change` answers whether it changed the document;
// when it did not, the file, its folder and its lock are left alone.
bool modify(const QString& path, const std::function<bool(Document&)>& change)
{
    {
        // Most writes repeat what the file already says.
        const Loaded now = load(path);
        Document copy = *now.doc;
        if (!change(copy))
            return true;
    }

    const QFileInfo given(path);
    const QString target = given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(fsPath(folder), ec);
        return failed(reasonOf(ec ? ec.default_error_condition().value() : 0, folder, 1), target);
    }
    QMutexLocker guard(&g_writeMutex);
    LockFiles::HolderLock lock(target + QStringLiteral(".lock"), LockFiles::kUnnamedGraceSecs,
                               LockFiles::HolderLock::TakeOver::BesideQLockFile);
    std::optional<LockFiles::HolderElsewhere> elsewhere;
    if (const auto refused = takeLock(lock, target, folder, &elsewhere)) {
        if (refused->first != Reason::Locked)
            return failed(refused->first, refused->second);
        qWarning().noquote() << "INI file" << target << "stays locked by another program; not written";
        failed(refused->first, refused->second);
        if (elsewhere) {
            t_failure->elsewhere = elsewhere;
            t_failure->lock = lock.path();
        }
        return false;
    }
    removeLeftovers(QFileInfo(target));
    const Loaded before = load(target);
    if (!before.readable)
        return failed(unreadable(target), target);
    // The new file takes the old one's place by a rename, which its folder
    // allows whatever the file says: a file the user made read-only (or one
    // this user may not write) is refused here, as writing it in place would be.
    if (QFileInfo::exists(target) && !writableInPlace(target))
        return failed(Reason::ReadOnly, target);
    Document doc = *before.doc;
    if (!change(doc))
        return true;
    return replace(target, doc);
}

// The character of an entry that would break the file's lines: a line
// break anywhere, "]" in a section name, "=" in a key; empty when none.
QString lineBreaker(const KeyValue& e)
{
    for (const QString* t : {&e.section, &e.key, &e.value})
        for (const QChar c : *t)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return QString(c);
    if (e.section.contains(QLatin1Char(']')))
        return QStringLiteral("]");
    if (e.key.contains(QLatin1Char('=')))
        return QStringLiteral("=");
    return {};
}

bool writable(const KeyValue& e)
{
    return lineBreaker(e).isEmpty() && !trimBlanks(e.key).isEmpty() && !trimBlanks(e.key).startsWith(QLatin1Char(';'))
           && !trimBlanks(e.key).startsWith(QLatin1Char('['));
}

QString cut(const QString& value, int bufferSize)
{
    if (bufferSize <= 1)
        return {};
    // No CP932 character takes more than two bytes per UTF-16 unit.
    if (value.size() * 2 <= bufferSize - 1)
        return value;
    // Nor less than one per character of at most two units: only the head of
    // a long value is measured, never a whole line of megabytes.
    qsizetype head = std::min<qsizetype>(value.size(), 2 * qsizetype(bufferSize));
    if (head < value.size() && value.at(head - 1).isHighSurrogate())
        ++head;
    return vb::LeftB(value.left(head), bufferSize - 1);
}

} // namespace

QStringList removeLeftoversIn(const QString& nativeFolder)
{
    const QDir dir(nativeFolder);
    if (!dir.exists())
        return {};
    // The INI files that have a lock, the lock's take-over lock or a
    // temporary file beside them.
    QStringList targets;
    const QString lockSuffix = QStringLiteral(".lock");
    const QString takeOverSuffix = QStringLiteral(".lock.rmlock");
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString target;
        if (const qsizetype infix = name.indexOf(kTempInfix); infix > 0) {
            // A write's temporary file, or one of its lock's.
            target = name.left(infix);
            if (target.endsWith(lockSuffix, Qt::CaseInsensitive))
                target.chop(lockSuffix.size());
        } else if (name.endsWith(lockSuffix, Qt::CaseInsensitive))
            target = name.chopped(lockSuffix.size());
        else if (name.endsWith(takeOverSuffix, Qt::CaseInsensitive))
            target = name.chopped(takeOverSuffix.size());
        if (target.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) && !targets.contains(target))
            targets << target;
    }
    QStringList removed;
    QMutexLocker guard(&g_writeMutex);
    for (const QString& target : targets) {
        const QString path = QDir(dir.canonicalPath()).filePath(target);
        // Only a lock whose holder has gone is taken over: a slow writer
        // keeps its file, however long it takes.
        LockFiles::clearAbandonedQLockFile(path + lockSuffix, &removed);
        const bool hadLock = LockFiles::standingAt(path + lockSuffix) == LockFiles::Standing::File;
        LockFiles::HolderLock lock(path + lockSuffix, LockFiles::kUnnamedGraceSecs,
                                   LockFiles::HolderLock::TakeOver::BesideQLockFile);
        if (!lock.tryLock())
            continue;
        removed << removeLeftovers(QFileInfo(path));
        lock.unlock();
        if (hadLock)
            removed << target + lockSuffix;
    }
    return removed;
}

QString readNative(const QString& nativePath, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize)
{
    const Loaded l = load(nativePath);
    const auto k = l.doc->key(section, key);
    return cut(k ? l.doc->lines()[*k].value : defaultValue, bufferSize);
}

bool hasKeyNative(const QString& nativePath, const QString& section, const QString& key)
{
    return load(nativePath).doc->key(section, key).has_value();
}

bool writeNative(const QString& nativePath, const QString& section, const QString& key,
                 const QString& value)
{
    return writeManyNative(nativePath, {KeyValue{section, key, value}});
}

bool writeManyNative(const QString& nativePath, const QList<KeyValue>& entries)
{
    clearFailure();
    for (const KeyValue& e : entries)
        if (!writable(e)) {
            const QString ch = lineBreaker(e);
            return failed(ch.isEmpty() ? Reason::Other : Reason::Unheld, QFileInfo(nativePath).absoluteFilePath(), ch);
        }
    QString refused;
    const bool written = modify(nativePath, [&entries, &refused, &nativePath](Document& doc) {
        for (const KeyValue& e : entries) {
            if (const QString ch = doc.unheld(e); !ch.isEmpty()) {
                qWarning().noquote() << "INI file" << nativePath << "cannot hold" << ch << "of" << e.section << e.key
                                     << "=" << e.value << "; not written";
                refused = ch;
                return false;
            }
        }
        bool changed = false;
        for (const KeyValue& e : entries)
            changed = doc.set(e.section, e.key, e.value) || changed;
        return changed;
    });
    if (!refused.isEmpty())
        return failed(Reason::Unheld, QFileInfo(nativePath).absoluteFilePath(), refused);
    return written;
}

QList<QPair<QString, QString>> sectionEntriesNative(const QString& nativePath, const QString& section,
                                                    Quotes quotes)
{
    const Loaded l = load(nativePath);
    QList<QPair<QString, QString>> out;
    if (const auto s = l.doc->section(section))
        for (qsizetype i = s->first + 1; i < s->second; ++i) {
            const Line& line = l.doc->lines()[i];
            if (line.kind == Line::Key)
                out.append({line.name, quotes == Quotes::Keep ? line.quoted : line.value});
        }
    return out;
}

WriteFailure lastWriteFailure()
{
    return t_failure ? *t_failure : WriteFailure{};
}

WriteFailure::Reason readFailureOfNative(const QString& nativePath)
{
    const QFileInfo info(nativePath);
    if (!info.exists())
        return Reason::None;
    if (!info.isFile())
        return Reason::NotAFile;
    QFile f(nativePath);
    if (f.open(QIODevice::ReadOnly))
        return Reason::None;
    return unreadable(nativePath);
}

quint64 filesWritten()
{
    return g_written.load();
}

quint64 filesParsed()
{
    return g_parsed.load();
}

quint64 lockWaits()
{
    return g_lockWaits.load();
}

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& windowsPath,
                                int bufferSize)
{
    return readNative(DataRoot::resolve(windowsPath), section, key, defaultValue, bufferSize);
}

bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& windowsPath)
{
    return writeNative(DataRoot::resolve(windowsPath), section, key, value);
}

bool WritePrivateProfileStrings(const QList<KeyValue>& entries, const QString& windowsPath)
{
    return writeManyNative(DataRoot::resolve(windowsPath), entries);
}

QList<QPair<QString, QString>> sectionEntries(const QString& section, const QString& windowsPath,
                                              Quotes quotes)
{
    return sectionEntriesNative(DataRoot::resolve(windowsPath), section, quotes);
}

} // namespace qmv::Ini
