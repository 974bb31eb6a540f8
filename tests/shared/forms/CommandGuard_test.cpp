// The command guard's box for a database that fails: the file named, and
// what to do, for the faults the database layer tells apart; and the guard
// is the failure reporter of every program that links the shared screens.

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qmv::shared {
namespace {

class CommandGuardTest : public qmv::test::RootTest {
protected:
    // The folder has to exist before the database can create its file in it. The set-up connection
    // is local, so it is gone before a test takes its locks.
    void SetUp() override
    {
        QDir().mkpath(env.native(QStringLiteral("\\QMV\\DATA")));
        path = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        Database db(path, QStringLiteral("setup"));
        db.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    }
    // The failure of a write on a connection of its own.
    DbError failedWrite()
    {
        // A second connection is needed, because a lock does not hold back the connection that
        // owns it.
        Database db(path, QStringLiteral("writer"));
        // Without a wait the lock is reported at once, and the tests don't sit through a timeout.
        db.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        try {
            db.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        } catch (const DbError& e) {
            return e;
        }
        // Reached only if the insert succeeded. ADD_FAILURE marks the test failed but does not
        // leave the function, so a placeholder error is still returned.
        ADD_FAILURE() << "the write went through";
        return DbError("none");
    }
    // Full native path of the database; the error must carry it unchanged, while the message shows
    // only the file name.
    QString path;
};

TEST_F(CommandGuardTest, AFileHeldByAnotherProgramIsNamedWithWhatToDo)
{
    Database other(path, QStringLiteral("another-program"));
    // Takes the write lock at once without changing anything, which is enough to refuse another
    // writer.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const DbError e = failedWrite();
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(e.kind, DbError::Kind::Busy);
    EXPECT_EQ(e.file, path);
    EXPECT_EQ(commandFailureText(e), QStringLiteral("データベースを読み書きできませんでした。\n"
                                                    "GENBA001.MDB をほかのプログラムが使用中です。"
                                                    "そのプログラムが終わってから、もう一度操作して下さい。"));
}

TEST_F(CommandGuardTest, AFileOrFolderThatCannotBeWrittenIsNamedWithWhatToDo)
{
    QMV_RUN_UNPRIVILEGED();
    // Either one stops a write: the file because it can't be changed, the folder because SQLite
    // has to create its journal next to the database.
    for (const QString& readOnly : {path, env.native(QStringLiteral("\\QMV\\DATA"))}) {
        SCOPED_TRACE(readOnly.toStdString());
        qmv::test::setReadOnly(readOnly, true);
        const DbError e = failedWrite();
        {
            // In a block of its own, so the probe is closed before the permissions change back.
            Database db(path, QStringLiteral("probe"));
            EXPECT_EQ(db.writeAccess(), Database::WriteAccess::ReadOnly);
        }
        // Put back before the next round, which must fail for its own reason, and before the final
        // check that expects a writable file.
        qmv::test::setReadOnly(readOnly, false);
        EXPECT_EQ(e.kind, DbError::Kind::ReadOnly);
        EXPECT_TRUE(commandFailureText(e).contains(QStringLiteral("GENBA001.MDB に書き込めません。")));
    }
    Database db(path, QStringLiteral("probe"));
    EXPECT_EQ(db.writeAccess(), Database::WriteAccess::Writable);
}

TEST_F(CommandGuardTest, EveryProgramsFailureReporterIsTheGuard)
{
    ScriptedMessages msgs;
    Database other(path, QStringLiteral("another-program"));
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const DbError e = failedWrite();
    {
        // Probed while the lock is still held; after the rollback the answer would no longer be
        // Busy.
        Database probe(path, QStringLiteral("probe"));
        EXPECT_EQ(probe.writeAccess(), Database::WriteAccess::Busy);
    }
    other.exec(QStringLiteral("ROLLBACK"));
    // The answer is queued before the box appears. Matching it against commandFailureText ties the
    // reporter to the guard's own wording.
    msgs.answer(Mb::OK, commandFailureText(e));
    reportFailure(QStringLiteral("DADOR"), e);
    // A failure without a file keeps its own text.
    msgs.answer(Mb::OK, QStringLiteral("データベースを読み書きできませんでした。\ndatabase is locked"));
    // runReported catches the error, shows it and returns false, so the exception does not reach
    // the test.
    EXPECT_FALSE(runReported(QStringLiteral("DADOR"), [] { throw DbError("database is locked"); }));
    // Nothing left in the queue proves that both boxes were really shown.
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::shared
