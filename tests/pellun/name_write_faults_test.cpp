// pellun's name list on a take-off database it cannot write: held by
// another program past the wait, or read-only. A pick says so naming the
// file and is not shown as made; the program goes on.

#include "PellunTestSupport.h"

#include "pellun/engine/StartUp.h"
#include "pellun/PellunForms.h"
#include "platform/db/Database.h"
#include "shared/registered/RegisteredNames.h"
#include "support/FileProblemAsserts.h"
#include "support/SmallDisk.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

namespace registered = shared::registered;

const QString kHiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");

class NameWriteFaults : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        for (int n : {1, 2}) {
            addName(n, QStringLiteral("登録名%1").arg(n));
            addLine(n, 13, 6.0, 6000, 2, 2);
        }
    }
    QTableWidget* names() const
    {
        return nav.form(QStringLiteral("TOUROKUKAKOU"))->control<QTableWidget>(QStringLiteral("tourokumei"));
    }
    // A pick made by Enter on the row, or by a click on its name.
    void pickBy(bool click, int row)
    {
        QTableWidget* g = names();
        if (nav.form(QStringLiteral("TOUROKUKAKOU"))->focusWidget() != g)
            tabToList();
        g->setCurrentCell(row, 0);
        if (click)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 1)).center());
        else
            key(VbKey::Return);
    }
    void expectNoPick(const std::string& trace)
    {
        EXPECT_EQ(cell(1, 2), QStringLiteral("0")) << trace;
        EXPECT_EQ(app.TourokuSelCount, 0) << trace;
        EXPECT_FALSE(ended) << trace;
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU")) << trace;
    }
};

TEST_F(NameWriteFaults, APickWhileAnotherProgramHoldsTheFileIsSaidAndNotMade)
{
    start();
    ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    // Another program's write transaction, held past the wait (the wait cut
    // short here).
    app.dbHiroi->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    Database other(app.dbHiroi->path(), QStringLiteral("another-program"));
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (bool click : {false, true}) {
        const std::string trace = click ? "click" : "Enter";
        msgs.answer(Mb::OK, QStringLiteral("HIROI001.mdb をほかのプログラムが使用中です。"));
        pickBy(click, 1);
        EXPECT_EQ(msgs.pending(), 0) << trace;
        expectNoPick(trace);
    }
    other.exec(QStringLiteral("ROLLBACK"));
    // Once it is free the same pick is made.
    pickBy(false, 1);
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    EXPECT_TRUE(registered::listNames(*app.dbHiroi)[1].picked);
}

TEST_F(NameWriteFaults, AStartOnAFileItCannotWriteIsRefusedNamingTheFile)
{
    QMV_RUN_UNPRIVILEGED();
    const struct {
        const char* what;
        QString readOnly;
        const char* named;
    } cases[] = {
        {"a read-only take-off database", env.native(kHiroi), "Hiroi001.mdb"},
        {"a read-only project database", env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")), "GENBA001.MDB"},
        {"a read-only data folder", env.native(QStringLiteral("\\QMV\\DATA")), "GENBA001.MDB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseRegistry::closeAll();
        const QByteArray before = env.readFile(kHiroi);
        qmv::test::setReadOnly(c.readOnly, true);
        PellunApp fresh;
        Navigator freshNav;
        registerPellunForms(freshNav, fresh);
        msgs.clear();
        msgs.answer(Mb::OK, QStringLiteral("%1 に書き込めないので、起動できません。").arg(QString::fromLatin1(c.named)));
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
        qmv::test::setReadOnly(c.readOnly, false);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(freshNav.ended());
        EXPECT_EQ(env.readFile(kHiroi), before);
        fresh.endProgram();
    }
}

TEST_F(NameWriteFaults, AStartOnAFullDiskSaysTheDiskIsFullAndWhere)
{
    QMV_RUN_ON_A_SMALL_DISK();
    DatabaseRegistry::closeAll();
    const QByteArray before = env.readFile(kHiroi);
    PellunApp fresh;
    Navigator freshNav;
    registerPellunForms(freshNav, fresh);
    msgs.answer(Mb::OK, QStringLiteral("GENBA001.MDB に書き込めないので、起動できません。"));
    {
        qmv::test::DiskFilled full;
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString said = msgs.texts().front();
    EXPECT_TRUE(said.contains(qmv::test::kFullWords)) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(env.native(QStringLiteral("\\QMV\\DATA"))))) << said.toStdString();
    EXPECT_FALSE(said.contains(qmv::test::kReadOnlyWords)) << said.toStdString();
    EXPECT_TRUE(freshNav.ended());
    EXPECT_EQ(env.readFile(kHiroi), before);
    fresh.endProgram();
}

// The take-off database gone, made again from its template at the start:
// a folder that cannot take the copy is said as read-only or full, never
// as the template being missing.
class TakeOffNotMade : public NameWriteFaults, public ::testing::WithParamInterface<bool> {};

TEST_P(TakeOffNotMade, TheStartSaysWhyTheFolderCannotTakeIt)
{
    const bool full = GetParam();
    if (full)
        QMV_RUN_ON_A_SMALL_DISK();
    else
        QMV_RUN_UNPRIVILEGED();
    DatabaseRegistry::closeAll();
    ASSERT_TRUE(QFile::remove(env.native(kHiroi)));
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    PellunApp fresh;
    Navigator freshNav;
    registerPellunForms(freshNav, fresh);
    msgs.clear();
    msgs.answer(Mb::OK, QStringLiteral("Hiroi001.mdb を作れません。"));
    if (full) {
        qmv::test::DiskFilled filled;
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
    } else {
        qmv::test::setReadOnly(data, true);
        freshNav.show(QStringLiteral("TOUROKUKAKOU"));
        qmv::test::setReadOnly(data, false);
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString said = msgs.texts().front();
    EXPECT_TRUE(qmv::test::isFileProblemBox(said, QStringLiteral("Hiroi001.mdb"),
                                            full ? qmv::test::kFullWords : qmv::test::kReadOnlyWords));
    EXPECT_FALSE(said.contains(QStringLiteral("がありません"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(data))) << said.toStdString();
    EXPECT_TRUE(freshNav.ended());
    EXPECT_FALSE(QFile::exists(env.native(kHiroi)));
    fresh.endProgram();
}

INSTANTIATE_TEST_SUITE_P(Folders, TakeOffNotMade, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FullDisk" : "ReadOnlyFolder");
                         });

} // namespace
} // namespace qmv::pellun::test
