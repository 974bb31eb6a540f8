// pellun started again after a name deletion was killed at one of its
// writes: the deletion spans the project and take-off databases in one
// commit, so a kill in the commit leaves a super-journal beside them.

#include "PellunTestSupport.h"

#include "pellun/engine/NameDeletion.h"
#include "pellun/PellunForms.h"
#include "platform/db/Database.h"
#include "support/KilledWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qmv::pellun::test {
namespace {

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
const QString kHiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");

class KilledNameDeletion : public PellunTest {
protected:
    void SetUp() override
    {
        makeTwoNameList();
        DatabaseRegistry::closeAll();
        data = env.native(QStringLiteral("\\QMV\\DATA"));
        genba = env.readFile(kGenba);
        hiroi = env.readFile(kHiroi);
    }
    // The two files as they were before the deletion, nothing beside them.
    void putBack()
    {
        DatabaseRegistry::closeAll();
        for (const QString& f : leftovers({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}))
            QFile::remove(data + u'/' + f);
        env.writeFile(kGenba, genba);
        env.writeFile(kHiroi, hiroi);
    }
    QStringList leftovers(const QStringList& patterns) const { return QDir(data).entryList(patterns, QDir::Files); }
    int count(const QString& file, const QString& table)
    {
        return DatabaseRegistry::open(file)->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    QString data;
    QByteArray genba;
    QByteArray hiroi;
};

TEST_F(KilledNameDeletion, TheNextStartLeavesNoSuperJournalAndTheDeletionWhollyDoneOrNotAtAll)
{
    int superJournals = 0;
    for (long k = 1;; ++k) {
        SCOPED_TRACE(k);
        putBack();
        const qmv::test::KilledRun run = qmv::test::runKilledAtWrite(k, [] {
            deletion::deleteNames(*DatabaseRegistry::open(kGenba), *DatabaseRegistry::open(kHiroi), {1});
        });
        if (!run.killed) {
            EXPECT_EQ(run.exitCode, 0);
            break;
        }
        // The program is started again some seconds after it was killed.
        for (const QString& f : leftovers({QStringLiteral("*-mj*")})) {
            ++superJournals;
            QFile left(data + u'/' + f);
            ASSERT_TRUE(left.open(QIODevice::ReadWrite));
            ASSERT_TRUE(left.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
        }
        PellunApp again;
        Navigator againNav;
        registerPellunForms(againNav, again);
        msgs.clear();
        againNav.show(QStringLiteral("TOUROKUKAKOU"));
        Form* shown = againNav.current();
        EXPECT_EQ(shown ? shown->formName() : QString(), QStringLiteral("TOUROKUKAKOU"));
        EXPECT_TRUE(msgs.shown().isEmpty());
        EXPECT_EQ(leftovers({QStringLiteral("*-mj*")}), QStringList());
        // Both files hold the deletion, or neither does.
        const int names = count(kHiroi, QStringLiteral("登録名"));
        EXPECT_TRUE(names == 1 || names == 2) << names;
        EXPECT_EQ(count(kGenba, QStringLiteral("加工テーブル")), names == 1 ? 1 : 3);
        again.endProgram();
    }
    // The kill points met commits that had made their super-journal.
    EXPECT_GT(superJournals, 0);
}

} // namespace
} // namespace qmv::pellun::test
