#pragma once
// The data root stands for the drive the suite's Windows paths were written
// against: "\QMV\DATA\ZAVUV.INI", "C:\qmv\data\zavuv.ini" and "D:\QMV\DATA\ZAVUV.INI"
// all name <root>/QMV/DATA/ZAVUV.INI. Each component is matched
// case-insensitively against what exists, so one file is never created twice
// under two spellings. Nothing resolved here can leave the root.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qmv {

// A path that would leave the data root, or a name that is not a plain file
// name where one is required. what() is a message fit to show the user.
struct PathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace DataRoot {

// The root directory. Taken from QMV_ROOT, else <user data dir>/qmv.
QString root();
// Tests and tools point the root elsewhere.
void setRoot(const QString& nativeDir);

// Every function below that takes a Windows-style path raises PathError when
// the path would leave the root.

// Native path for a Windows-style or relative path below the root. Existing
// components are matched case-insensitively (the stored spelling wins);
// missing components keep the spelling given. Drive letters are dropped;
// "." is ignored and ".." that would climb above the root raises PathError.
QString resolve(const QString& windowsPath);

bool exists(const QString& windowsPath);
bool isFile(const QString& windowsPath);
bool isDir(const QString& windowsPath);
qint64 fileSize(const QString& windowsPath);  // -1 when missing

// Names of the entries of a folder whose names match a wildcard pattern
// ("genba*", "*.MDB") case-insensitively. Sorted case-insensitively.
QStringList glob(const QString& windowsFolder, const QString& pattern);
// The wildcard test glob uses: * any run, ? one character, case-insensitive.
bool matchesWildcard(const QString& name, const QString& pattern);

// Creates the folder and its parents (spelling as given where missing).
bool makePath(const QString& windowsFolder);
// Copies a file; with overwrite false an existing target is left alone and
// false returned. The target keeps an existing file's spelling. When the
// copy fails in writing, *systemError gets the system's error of the step
// that failed (ENOSPC for a disk that ran full; 0 when none was given).
bool copyFile(const QString& fromWindowsPath, const QString& toWindowsPath, bool overwrite,
              int* systemError = nullptr);

// True for a plain file name: not empty, not "." or "..", no control
// characters and none of the characters a Windows file name cannot hold
// (\ / : * ? " < > |), so it names one entry of one folder.
bool isPlainFileName(const QString& name);
// The data folder "\QMV\DATA\" joined with a plain file name taken from data
// (an INI value, a table field). Raises PathError with a clear message when the
// name is not plain.
QString dataFile(const QString& plainName);

// The folder every Windows path of the suite names for its data.
inline constexpr const char* kDataFolder = "\\QMV\\DATA\\";

} // namespace DataRoot
} // namespace qmv
