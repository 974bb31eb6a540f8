#pragma once
// A temporary data root and settings store for one test; everything the test
// opened is closed again when it ends.

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qmv::test {

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    QString root() const { return m_dir.path(); }
    // Native path of a Windows-style path under the root.
    QString native(const QString& windowsPath) const;
    // Writes raw bytes to a file, making its folders.
    void writeFile(const QString& windowsPath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& windowsPath) const;

private:
    QTemporaryDir m_dir;
    QString m_previousRoot;
    QString m_previousSettings;
};

// Fixture base: a fresh root per test.
class RootTest : public ::testing::Test {
protected:
    TempRoot env;
};

// Pins the suite's clock (SystemInfo::now) for as long as it lives.
struct SystemInfoPin {
    explicit SystemInfoPin(const QDateTime& t);
    ~SystemInfoPin();
    SystemInfoPin(const SystemInfoPin&) = delete;
    SystemInfoPin& operator=(const SystemInfoPin&) = delete;
};

// Removes the file at a Windows-style path under the data root; false when
// there is no such file.
bool removeDataFile(const QString& windowsPath);

// Copies every file under `from` to the same place under `to`; "" when all
// are copied, else the first that is not.
QString copyTree(const QString& from, const QString& to);

} // namespace qmv::test
