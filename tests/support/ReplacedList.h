#pragma once
// A project database replaced by another program as a restore replaces it:
// a copy beside it, changed on a connection of its own, renamed over it in
// one step, all in a process of its own, while this program keeps the
// connection it has on the file that was there. The lines of a restore are
// a child's job of this header's; a change of the test's own is made in a
// forked child (support/Children.h: forkQuietly).

#include "platform/db/Database.h"
#include "support/Children.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace qmv::test {

// `change` turns the copy into the list as restored.
inline void replaceListElsewhere(const QString& nativeDatabase, const std::function<void(Database&)>& change)
{
    const pid_t child = forkQuietly(ChildWork::FilesOnly);
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QString staged = nativeDatabase + QStringLiteral(".~new");
        QFile::remove(staged);
        if (!QFile::copy(nativeDatabase, staged))
            _exit(1);
        try {
            Database db(staged, QStringLiteral("restoring-%1").arg(::getpid()));
            change(db);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(2);
        }
        _exit(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(nativeDatabase).constData()) == 0 ? 0
                                                                                                                  : 3);
    }
    ASSERT_TRUE(waitForChild(child, "the program that restores the list").exited(0));
}

namespace replaced {

// The list of the project database args[0] restored with args[1] lines, the
// columns args[2] (", "-joined, or none) given the values args[3] (a
// QVariantList, as QDataStream writes it, in base 64); 0 when it is in place.
inline const bool kListRestored = registerChildJob("list-restored", [](const ChildJobCall& c) {
    const QString nativeDatabase = c.args.value(0);
    const int lines = c.args.value(1).toInt();
    const QString moreColumns = c.args.value(2);
    QVariantList moreValues;
    QByteArray bytes = QByteArray::fromBase64(c.args.value(3).toLatin1());
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in >> moreValues;
    const QString staged = nativeDatabase + QStringLiteral(".~new");
    QFile::remove(staged);
    if (!QFile::copy(nativeDatabase, staged))
        return 1;
    try {
        Database db(staged, QStringLiteral("restoring-%1").arg(::getpid()));
        db.exec(QStringLiteral("DELETE FROM 加工テーブル"));
        const QString columns = moreColumns.isEmpty() ? QString() : QStringLiteral(", ") + moreColumns;
        QString marks;
        for (qsizetype i = 0; i < moreValues.size(); ++i)
            marks += QStringLiteral(", ?");
        for (int n = 1; n <= lines; ++n) {
            QVariantList values{n, (n - 1) / 20 + 1, (n - 1) % 20 + 1};
            values << moreValues;
            db.exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸切寸, 本数, ヶ所, 合計%1) "
                                   "VALUES (?, ?, ?, 13, 4321, 2, 1, 2%2)")
                        .arg(columns, marks),
                    values);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(nativeDatabase).constData()) == 0 ? 0 : 3;
});

} // namespace replaced

// The same, the copy's list holding `lines` lines numbered 1 to `lines`
// (columns of `more` added to each), cut length 4321.
inline void replaceListElsewhere(const QString& nativeDatabase, int lines, const QString& moreColumns = QString(),
                                 const QVariantList& moreValues = {})
{
    QByteArray values;
    QDataStream out(&values, QIODevice::WriteOnly);
    out << moreValues;
    const pid_t child = spawnChildJob(
        "list-restored", {nativeDatabase, QString::number(lines), moreColumns, QString::fromLatin1(values.toBase64())});
    ASSERT_GE(child, 0);
    ASSERT_TRUE(waitForChild(child, "the program that restores the list").exited(0));
}

} // namespace qmv::test
