// vosterk1's start on a damaged work list or a master another program holds:
// one box naming the file and saying what is wrong with it in the clerk's
// words, and the program ends; the driver's own words go to the day log.

#include "Vosterk1Fixture.h"

#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "support/FileProblemAsserts.h"
#include "support/Unprivileged.h"
#include "vosterk1/Vosterk1App.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/Vosterk1Main.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace qmv::vosterk1::test {
namespace {

class Vosterk1StartFileProblems : public Vosterk1DataTest {
protected:
    ScriptedMessages msgs;
};

TEST_F(Vosterk1StartFileProblems, ADamagedOrHeldFileIsSaidInTheClerksWords)
{
    enum class Make { Garbage, NoListTable, HeldMaster };
    const struct Case {
        const char* name;
        const char* file;
        Make make;
        QString kind;
    } cases[] = {{"not a database", "WzoririMei.mdb", Make::Garbage, qmv::test::kDamagedWords},
                 {"no list table", "WzoririMei.mdb", Make::NoListTable, qmv::test::kDamagedWords},
                 {"held master", "TORVEL.MDB", Make::HeldMaster, qmv::test::kHeldWords}};
    msgs.setOnUnexpected([](const QString&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseRegistry::closeAll();
        work.reset();
        const QString windowsPath = QStringLiteral("\\QMV\\DATA\\") + QString::fromLatin1(c.file);
        std::optional<Database> other;
        if (c.make == Make::Garbage) {
            QFile::remove(env.native(windowsPath));
            env.writeFile(windowsPath, QByteArray("no database at all"));
        } else if (c.make == Make::NoListTable) {
            QFile::remove(env.native(windowsPath));
            DatabaseRegistry::open(windowsPath, true)->exec(QStringLiteral("CREATE TABLE other (a INTEGER)"));
            DatabaseRegistry::closeAll();
        } else {
            other.emplace(env.native(windowsPath), QStringLiteral("another-program"));
            other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        msgs.clear();
        QString log;
        {
            Vosterk1App fresh;
            Navigator n;
            registerVosterk1Forms(n, fresh);
            EXPECT_EQ(startVosterk1(n, fresh), 1);
            EXPECT_TRUE(fresh.ending);
            log = qmv::test::failureDayLog();
        }
        other.reset();
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isFileProblemBox(msgs.texts().front(), QString::fromLatin1(c.file), c.kind));
        EXPECT_TRUE(msgs.texts().front().endsWith(QStringLiteral("vosterk1を終了します。")))
            << msgs.texts().front().toStdString();
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.file), Qt::CaseInsensitive)) << log.toStdString();
        // Sound files again for the next case.
        DatabaseRegistry::closeAll();
        qb::createDataFolder();
        QFile::remove(env.native(QString::fromLatin1(schema::kWzoririMei)));
        auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kWzoririMei), true);
        schema::createMissing(*db, {schema::table(QStringLiteral("加工テーブル"))});
    }
}

// The work list or the master this user may not open (its permissions, or
// a folder of its name): said as such, never as damaged nor with a restore
// to do, and the program ends.
class Vosterk1UnopenableFiles : public Vosterk1StartFileProblems,
                                public ::testing::WithParamInterface<qmv::test::UnopenableWay> {
protected:
    void startOn(const char* file)
    {
        DatabaseRegistry::closeAll();
        work.reset();
        if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\") + QString::fromLatin1(file)),
                                       GetParam().how))
            GTEST_SKIP() << "this run cannot make " << GetParam().what;
        msgs.setOnUnexpected([](const QString&) {});
        Vosterk1App fresh;
        Navigator n;
        registerVosterk1Forms(n, fresh);
        EXPECT_EQ(startVosterk1(n, fresh), 1);
        EXPECT_TRUE(fresh.ending);
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(qmv::test::isUnopenableFileBox(msgs.texts().front(), QString::fromLatin1(file), GetParam()));
    }
};

TEST_P(Vosterk1UnopenableFiles, TheWorkList)
{
    QMV_RUN_UNPRIVILEGED();
    startOn("WzoririMei.mdb");
}

TEST_P(Vosterk1UnopenableFiles, TheMaster)
{
    QMV_RUN_UNPRIVILEGED();
    startOn("TORVEL.MDB");
}

// ZAVUV.INI gives only the project's name and the colours here: one that
// cannot be read is said as such, and the work list is tallied all the same.
TEST_P(Vosterk1UnopenableFiles, TheSettingsFileIsSaidAndTheStartGoesOn)
{
    QMV_RUN_UNPRIVILEGED();
    // A line to tally: a work list without any is said and the program ends.
    addRow(13, 6.0, 2, 6000, 2);
    DatabaseRegistry::closeAll();
    work.reset();
    if (!qmv::test::makeUnopenable(env.native(QStringLiteral("\\QMV\\DATA\\ZAVUV.INI")), GetParam().how))
        GTEST_SKIP() << "this run cannot make " << GetParam().what;
    msgs.setOnUnexpected([](const QString&) {});
    Vosterk1App fresh;
    Navigator n;
    registerVosterk1Forms(n, fresh);
    startVosterk1(n, fresh);
    EXPECT_FALSE(fresh.ending);
    const QStringList said = msgs.texts().filter(QStringLiteral("ZAVUV.INI"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(qmv::test::isUnopenableFileBox(said.front(), QStringLiteral("ZAVUV.INI"), GetParam()));
    fresh.endProgram();
}

INSTANTIATE_TEST_SUITE_P(Ways, Vosterk1UnopenableFiles, ::testing::ValuesIn(qmv::test::kUnopenableWays),
                         qmv::test::unopenableWayName);

} // namespace
} // namespace qmv::vosterk1::test
