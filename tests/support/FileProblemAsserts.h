#pragma once
// What the box of a database file that failed holds and leaves out, and
// where the driver's own words went instead: the day log of the run.

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "shared/FileProblems.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qmv::test {

// The words of the database driver and of its statements.
inline const QStringList& driverWords()
{
    static const QStringList words{
        QStringLiteral("statement failed"), QStringLiteral("Unable to"),       QStringLiteral("database is locked"),
        QStringLiteral("readonly"),         QStringLiteral("attempt to write"), QStringLiteral("no such "),
        QStringLiteral("integrity"),        QStringLiteral("[BEGIN"),           QStringLiteral("[INSERT"),
        QStringLiteral("[UPDATE"),          QStringLiteral("[DELETE"),          QStringLiteral("[SELECT"),
        QStringLiteral("[COMMIT"),          QStringLiteral("[CREATE"),          QStringLiteral("[ALTER"),
        QStringLiteral("[PRAGMA"),          QStringLiteral("table missing"),
    };
    return words;
}

// How each kind of problem is said.
inline const QString kHeldWords = QStringLiteral("ほかのプログラムが使用中です");
inline const QString kReadOnlyWords = QStringLiteral("読み取り専用になっています");
inline const QString kDamagedWords = QStringLiteral("壊れています");
inline const QString kFullWords = QStringLiteral("ディスクがいっぱいです");
inline const QString kDeniedWords = QStringLiteral("ファイルの権限");
inline const QString kNotAFileWords = QStringLiteral("フォルダーになっています");
inline const QString kFaultWords = QStringLiteral("プログラムの誤り");
// What a box about a file that is whole never advises.
inline const QString kRestoreWords = QStringLiteral("バックアップから戻して");
// What a box about a file that is there never says of it: that it is
// missing, or (of the settings file) that it names no project.
inline const QString kMissingWords = QStringLiteral("見つか");
inline const QString kNoProjectWords = QStringLiteral("選択されていません");

// A box that names the file, says the kind of problem and what to do, and
// holds none of the driver's words.
inline ::testing::AssertionResult isFileProblemBox(const QString& box, const QString& file, const QString& kind)
{
    if (!box.contains(file, Qt::CaseInsensitive))
        return ::testing::AssertionFailure() << "the box does not name " << file.toStdString() << ": "
                                             << box.toStdString();
    if (!box.contains(kind))
        return ::testing::AssertionFailure() << "the box does not say " << kind.toStdString() << ": "
                                             << box.toStdString();
    if (!box.contains(QStringLiteral("もう一度")) && !box.contains(QStringLiteral("バックアップから戻して")))
        return ::testing::AssertionFailure() << "the box does not say what to do: " << box.toStdString();
    for (const QString& w : driverWords())
        if (box.contains(w, Qt::CaseInsensitive))
            return ::testing::AssertionFailure() << "the box shows the driver's words \"" << w.toStdString()
                                                 << "\": " << box.toStdString();
    return ::testing::AssertionSuccess();
}

// The ways a whole file cannot be opened by the user the program runs as,
// and the words its box says them in.
enum class Unopenable { NoPermissions, AnotherOwners, AFolder };
struct UnopenableWay {
    Unopenable how;
    const char* what;
    QString words;
};
inline const UnopenableWay kUnopenableWays[] = {
    {Unopenable::NoPermissions, "mode 000", kDeniedWords},
    {Unopenable::AnotherOwners, "another user's, mode 600", kDeniedWords},
    {Unopenable::AFolder, "a folder of the file's name", kNotAFileWords},
};

inline void PrintTo(const UnopenableWay& way, std::ostream* os)
{
    *os << way.what;
}

// The name of a way among a test's parameters.
inline std::string unopenableWayName(const ::testing::TestParamInfo<UnopenableWay>& info)
{
    switch (info.param.how) {
    case Unopenable::NoPermissions: return "NoPermissions";
    case Unopenable::AnotherOwners: return "AnotherUsers";
    case Unopenable::AFolder: return "AFolder";
    }
    return "Way" + std::to_string(info.index);
}

// Makes the file at the path one that cannot be opened that way (the run
// is nobody's: QMV_RUN_UNPRIVILEGED); false when this run cannot, and the
// caller leaves the case out.
inline bool makeUnopenable(const QString& nativePath, Unopenable how)
{
    switch (how) {
    case Unopenable::NoPermissions:
        return QFile::setPermissions(nativePath, QFileDevice::Permissions());
    case Unopenable::AnotherOwners:
        return putAnotherOwnersFileAt(nativePath);
    case Unopenable::AFolder:
        return QFile::remove(nativePath) && QDir().mkpath(nativePath);
    }
    return false;
}

// A box about a file that cannot be opened that way: it names the file,
// says why and what to do, and neither calls it damaged or missing nor
// advises a restore.
inline ::testing::AssertionResult isUnopenableFileBox(const QString& box, const QString& file, const UnopenableWay& way)
{
    if (const auto named = isFileProblemBox(box, file, way.words); !named)
        return named;
    for (const QString& w : {kDamagedWords, kRestoreWords, kReadOnlyWords, kMissingWords, kNoProjectWords})
        if (box.contains(w))
            return ::testing::AssertionFailure() << "the box says "" << w.toStdString() << "" of a whole file: "
                                                 << box.toStdString();
    return ::testing::AssertionSuccess();
}

// The day log the run writes its failures into, as text.
inline QString failureDayLog()
{
    const QString path = shared::failureLogPath();
    if (path.isEmpty())
        return {};
    QFile f(DataRoot::resolve(path));
    return f.open(QIODevice::ReadOnly) ? vb::FromCp932(f.readAll()) : QString();
}

} // namespace qmv::test
