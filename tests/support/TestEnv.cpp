/*
 * Redirects the process-wide data root and settings file into a temporary folder, and maps
 * Windows-style paths onto it through DataRoot::resolve. The path helpers use whichever root is
 * set at the time of the call, so nested roots must end in reverse order. The pinned clock is
 * process-wide too.
 */
#include "support/TestEnv.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qmv::test {

TempRoot::TempRoot()
    : m_previousRoot(DataRoot::root()), m_previousSettings(Settings::storeFile())
{
    // Without its own folder a test would run on the default data folder of
    // whoever runs it.
    if (!m_dir.isValid())
        throw std::runtime_error(("cannot make a temporary data root in " + QDir::tempPath() + ": "
                                  + m_dir.errorString())
                                     .toStdString());
    DataRoot::setRoot(m_dir.path());
    Settings::setStoreFile(m_dir.path() + "/registry.ini");
}

TempRoot::~TempRoot()
{
    // Databases close while their files still exist: m_dir removes the folder only after this
    // body, when the members are destroyed.
    DatabaseRegistry::closeAll();
    DataRoot::setRoot(m_previousRoot);
    Settings::setStoreFile(m_previousSettings);
}

QString TempRoot::native(const QString& windowsPath) const
{
    return DataRoot::resolve(windowsPath);
}

void TempRoot::writeFile(const QString& windowsPath, const QByteArray& bytes) const
{
    const QString path = native(windowsPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(bytes);
}

QByteArray TempRoot::readFile(const QString& windowsPath) const
{
    QFile f(native(windowsPath));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

SystemInfoPin::SystemInfoPin(const QDateTime& t)
{
    SystemInfo::setFixedNow(t);
}

SystemInfoPin::~SystemInfoPin()
{
    // Sets a null time, not the one before, so the end of an inner pin also drops an outer pin's
    // time.
    SystemInfo::setFixedNow(QDateTime());
}

bool removeDataFile(const QString& windowsPath)
{
    const QString path = DataRoot::resolve(windowsPath);
    return QFileInfo(path).isFile() && QFile::remove(path);
}

QString copyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // With from "/a" and to "/b", "/a/x/y.mdb" goes to "/b/x/y.mdb". Only files are listed, so
        // empty folders are not made.
        const QString target = to + u'/' + source.relativeFilePath(path);
        // QFile::copy never overwrites, so a target that already exists ends the copy here,
        // leaving earlier files in place.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target))
            return path;
    }
    return {};
}

} // namespace qmv::test
