/*
 * Turns the suite's Windows-style paths into native paths under one root directory and does the
 * file work on the result. The path functions go through resolve(), which gets the parts from
 * components() and finds the stored spelling of existing ones with storedName(). The root is kept
 * in one static string that root() fills when it is empty and setRoot() replaces. A path that
 * climbs too far or an unfit file name ends in refuse(), so callers must expect PathError.
 */
#include "platform/core/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

namespace qmv::DataRoot {
namespace {

// Empty means no root is chosen yet.
QString& rootOverride()
{
    static QString dir;
    return dir;
}

QString defaultRoot()
{
    const QString fromEnv = qEnvironmentVariable("QMV_ROOT");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir(fromEnv).absolutePath());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath((base.isEmpty() ? QDir::homePath() : base) + QStringLiteral("/qmv"));
}

[[noreturn]] void refuse(const QString& message)
{
    // toStdString() gives UTF-8, so what() has to be read back as UTF-8.
    throw PathError(message.toStdString());
}

// The components below the root, with drive letters, empty parts and "."
// dropped and ".." applied. Climbing above the root is refused rather than
// clamped: a path that tries it came from somewhere it should not have.
QStringList components(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only an ASCII letter counts as a drive. "C:\qmv\.\data\..\x.ini" loses its "C:" and ends as
    // the two parts qmv and x.ini.
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter() && p.at(0).unicode() < 128)
        p.remove(0, 2);
    QStringList out;
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (out.isEmpty())
                refuse(QStringLiteral("パス「%1」はデータフォルダーの外を指しています。").arg(windowsPath));
            out.removeLast();
            continue;
        }
        out << part;
    }
    return out;
}

// The stored spelling of `name` inside `dir`, or an empty string when no
// entry matches. An exact match wins; otherwise the first of the
// case-insensitive matches in sorted order, so the choice is stable.
QString storedName(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    // Hidden and system entries are listed too; one missed here could be created again under a
    // second spelling.
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

bool wildcardMatch(const QString& name, qsizetype ni, const QString& pattern, qsizetype pi)
{
    while (pi < pattern.size()) {
        const QChar pc = pattern.at(pi);
        if (pc == QLatin1Char('*')) {
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('*'))
                ++pi;
            if (pi == pattern.size())
                return true;
            // Tries the rest of the pattern at each remaining place in the name. For "*.MDB" on
            // "a.mdb", k = 0 fails on "a" and k = 1 matches to the end. The dot is an ordinary
            // character, so "*.*" needs a dot in the name.
            for (qsizetype k = ni; k <= name.size(); ++k)
                if (wildcardMatch(name, k, pattern, pi))
                    return true;
            return false;
        }
        if (ni >= name.size())
            return false;
        if (pc != QLatin1Char('?') && pc.toCaseFolded() != name.at(ni).toCaseFolded())
            return false;
        ++ni;
        ++pi;
    }
    return ni == name.size();
}

} // namespace

QString root()
{
    // The default is kept once worked out, so a later change of QMV_ROOT is not seen until
    // setRoot() is given an empty string.
    if (rootOverride().isEmpty())
        rootOverride() = defaultRoot();
    return rootOverride();
}

void setRoot(const QString& nativeDir)
{
    rootOverride() = nativeDir.isEmpty() ? QString() : QDir::cleanPath(QDir(nativeDir).absolutePath());
}

QString resolve(const QString& windowsPath)
{
    QString path = root();
    bool existing = QFileInfo(path).isDir();
    for (const QString& part : components(windowsPath)) {
        QString name = part;
        // Lookup stops after the first part that is missing or is not a folder, and the rest is
        // added as given. With only QMV/DATA there, "\qmv\data\new\a.ini" becomes
        // <root>/QMV/DATA/new/a.ini.
        if (existing) {
            const QString stored = storedName(path, part);
            if (stored.isEmpty())
                existing = false;
            else
                name = stored;
        }
        path += QLatin1Char('/') + name;
        if (existing)
            existing = QFileInfo(path).isDir();
    }
    return path;
}

bool exists(const QString& windowsPath)
{
    return QFileInfo::exists(resolve(windowsPath));
}

bool isFile(const QString& windowsPath)
{
    return QFileInfo(resolve(windowsPath)).isFile();
}

bool isDir(const QString& windowsPath)
{
    return QFileInfo(resolve(windowsPath)).isDir();
}

qint64 fileSize(const QString& windowsPath)
{
    const QFileInfo info(resolve(windowsPath));
    // A folder gives -1 too.
    return info.isFile() ? info.size() : -1;
}

bool matchesWildcard(const QString& name, const QString& pattern)
{
    return wildcardMatch(name, 0, pattern, 0);
}

QStringList glob(const QString& windowsFolder, const QString& pattern)
{
    const QString dir = resolve(windowsFolder);
    QStringList out;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (matchesWildcard(e, pattern))
            out << e;
    // Names that differ only in case fall back to an exact comparison, so their order does not
    // depend on how the folder was listed.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

bool makePath(const QString& windowsFolder)
{
    return QDir().mkpath(resolve(windowsFolder));
}

bool copyFile(const QString& fromWindowsPath, const QString& toWindowsPath, bool overwrite, int* systemError)
{
    int unused = 0;
    int& error = systemError ? *systemError : unused;
    error = 0;
    const QString from = resolve(fromWindowsPath);
    const QString to = resolve(toWindowsPath);
    if (!QFileInfo(from).isFile())
        return false;
    if (QFileInfo::exists(to)) {
        // An existing folder is not replaced, even with overwrite.
        if (!overwrite || QFileInfo(to).isDir())
            return false;
        // Both paths lead to the same file, so there is nothing to copy.
        if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
            return true;
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Through a temporary file and a rename, so a failed copy never leaves a
    // truncated database where a good one (or none) was.
    QSaveFile out(to);
    // The error of a failed step, before anything else can set it; Qt gives
    // a disk that ran full as a resource error of its own.
    const auto failedWith = [&out, &error](int e) {
        error = out.error() == QFileDevice::ResourceError ? ENOSPC : e;
        return false;
    };
    // errno can hold a value from an earlier call, so it is cleared before each step that reports
    // it.
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return failedWith(errno);
    QByteArray chunk;
    // Reads up to 1 MiB (1 << 20 bytes) at a time. An empty chunk means the end or a read error,
    // which in.error() tells apart after the loop.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (out.write(chunk) != chunk.size()) {
            failedWith(errno);
            out.cancelWriting();
            break;
        }
    }
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    errno = 0;
    // After cancelWriting() commit() returns false and the target stays as it was. An error noted
    // in the write loop is kept; otherwise the one from this step is taken.
    if (!out.commit())
        return error != 0 ? false : failedWith(errno);
    return true;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        switch (c.unicode()) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
    }
    return true;
}

QString dataFile(const QString& plainName)
{
    if (!isPlainFileName(plainName))
        refuse(QStringLiteral("「%1」はファイル名として使えません。").arg(plainName));
    // The result is still a Windows-style path, "ZAVUV.INI" giving "\QMV\DATA\ZAVUV.INI", and
    // needs resolve() before a native file call.
    return QString::fromLatin1(kDataFolder) + plainName;
}

} // namespace qmv::DataRoot
