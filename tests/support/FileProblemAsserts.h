#pragma once
// What the box of a database file that failed holds and leaves out, and
// where the driver's own words went instead: the day log of the run.

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "shared/FileProblems.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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
