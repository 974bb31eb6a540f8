// pellun's start and its entry on a file another program holds: one box
// naming the file, saying it is in use and what to do; the driver's own
// words go to the day log.

#include "PellunTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <optional>

namespace qmv::pellun::test {
namespace {

using qmv::test::HeldDatabase;
using qmv::test::isFileProblemBox;
using qmv::test::kHeldWords;

const QString kHiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

class PellunHeldFiles : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        addName(1, QStringLiteral("１階 柱"));
        addLine(1, 10, 4.5, 4107, 1, 1);
        msgs.setOnUnexpected([](const QString&) {});
    }
    // Starts while another program holds the take-off database (`begin`
    // says how); the day log as it stands after the start.
    QString startWhileTheTakeOffDatabaseIsHeld(const QString& begin)
    {
        HeldDatabase held(*DatabaseRegistry::open(kHiroi), begin);
        start();
        return qmv::test::failureDayLog();
    }
    void expectOneHeldBoxAndTheEnd(const QString& file, const QString& log)
    {
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(isFileProblemBox(msgs.texts().front(), file, kHeldWords));
        EXPECT_TRUE(msgs.texts().front().contains(QStringLiteral("もう一度起動して下さい")));
        EXPECT_TRUE(ended);
        EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    }
    // The list loads afresh when the entry ends; another program writing the
    // list or the name file at that moment (`begin` says how) costs the clerk
    // neither the program nor the names: one box naming the file, the names
    // as they were, and the name opens again once the other program is done.
    void backFromTheEntryWhileHeld(const QString& file, const QString& begin)
    {
        start();
        ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        ASSERT_EQ(rows(), 1);
        const QString name = cell(0, 1);
        const auto openTheName = [this] {
            emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
            click(QStringLiteral("btnA4Y"));
            settle();
        };
        openTheName();
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
        msgs.clear();
        QString log;
        {
            HeldDatabase held(*DatabaseRegistry::open(file), begin);
            escapeEntry();
            log = qmv::test::failureDayLog();
        }
        ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
        EXPECT_TRUE(isFileProblemBox(msgs.texts().front(), file.section(u'\\', -1), kHeldWords));
        EXPECT_TRUE(msgs.texts().front().contains(QStringLiteral("もう一度操作して下さい")));
        EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
        EXPECT_FALSE(ended);
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        ASSERT_EQ(rows(), 1);
        EXPECT_EQ(cell(0, 1), name);

        msgs.clear();
        openTheName();
        EXPECT_EQ(current(), QStringLiteral("DADOR"));
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
        escapeEntry();
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        EXPECT_EQ(rows(), 1);
        EXPECT_FALSE(ended);
    }
};

// The print screen opening while another program is in the middle of
// writing the print requests: the screen opens at once, reading nothing of
// them; its print then says the requests are in use, in one box naming them.
TEST_F(PellunHeldFiles, ThePrintScreenOnPrintRequestsAnotherProgramHoldsSaysSoOnce)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    const QString requests = QString::fromUtf8(schema::kPrintRequests);
    msgs.clear();
    QString log;
    QStringList atOpening;
    {
        DatabaseRegistry::release(requests);
        Database other(DataRoot::resolve(requests), QStringLiteral("another-program"));
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
        click(QStringLiteral("Wexhal"));
        settle();
        atOpening = msgs.texts();
        ASSERT_TRUE(nav.isLoaded(QStringLiteral("PRTWexhal")));
        key(VbKey::F1);
        settle();
        log = qmv::test::failureDayLog();
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(atOpening.isEmpty()) << atOpening.join(u'|').toStdString();
    const QStringList said = msgs.texts().filter(QStringLiteral("印刷要求を"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(isFileProblemBox(said.front(), requests.section(u'\\', -1), kHeldWords));
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("PRTWexhal")));
    EXPECT_FALSE(ended);
}

// The transfer menu counting what is left to transfer while another program
// is in the middle of its commit to the list: one box naming it.
TEST_F(PellunHeldFiles, TheTransferMenuOnAListAnotherProgramHoldsSaysSoOnce)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    app.CurTourokuAN = 1;
    msgs.clear();
    QString log;
    {
        HeldDatabase held(*DatabaseRegistry::open(kGenba), QStringLiteral("BEGIN EXCLUSIVE"));
        nav.show(QStringLiteral("TNSOMENU"));
        settle();
        log = qmv::test::failureDayLog();
    }
    const QStringList said = msgs.texts().filter(QStringLiteral("を読めませんでした。"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(isFileProblemBox(said.front(), QStringLiteral("GENBA001.MDB"), kHeldWords));
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    EXPECT_FALSE(ended);
}

TEST_F(PellunHeldFiles, AStartOnATakeOffDatabaseHeldForWritingSaysItIsInUse)
{
    expectOneHeldBoxAndTheEnd(QStringLiteral("HIROI001.mdb"),
                              startWhileTheTakeOffDatabaseIsHeld(QStringLiteral("BEGIN IMMEDIATE")));
}

TEST_F(PellunHeldFiles, AStartOnATakeOffDatabaseHeldExclusivelySaysItIsInUseNotDamaged)
{
    expectOneHeldBoxAndTheEnd(QStringLiteral("HIROI001.mdb"),
                              startWhileTheTakeOffDatabaseIsHeld(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_FALSE(msgs.texts().front().contains(qmv::test::kDamagedWords));
}

TEST_F(PellunHeldFiles, AnEntryOnAListAnotherProgramIsWritingSaysSoOnceAndTheListStays)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    QString log;
    {
        HeldDatabase held(*DatabaseRegistry::open(kGenba), QStringLiteral("BEGIN EXCLUSIVE"));
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"))->cellClicked(0, 0);
        click(QStringLiteral("btnA4Y"));
        log = qmv::test::failureDayLog();
    }
    // The other program is done by the time the list comes back.
    settle();
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(isFileProblemBox(msgs.texts().front(), QStringLiteral("GENBA001.MDB"), kHeldWords));
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
    EXPECT_FALSE(ended);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(rows(), 1);
}

TEST_F(PellunHeldFiles, BackFromTheEntryWhileAnotherProgramWritesTheListTheNamesStay)
{
    backFromTheEntryWhileHeld(kGenba, QStringLiteral("BEGIN IMMEDIATE"));
}

TEST_F(PellunHeldFiles, BackFromTheEntryWhileAnotherProgramCommitsTheListTheNamesStay)
{
    backFromTheEntryWhileHeld(kGenba, QStringLiteral("BEGIN EXCLUSIVE"));
}

TEST_F(PellunHeldFiles, BackFromTheEntryWhileAnotherProgramCommitsTheNameFileTheNamesStay)
{
    backFromTheEntryWhileHeld(kHiroi, QStringLiteral("BEGIN EXCLUSIVE"));
}

} // namespace
} // namespace qmv::pellun::test
