// dorvan's tally on a list it cannot read: one box saying the tally did not
// happen, naming the file and what is wrong with it; the driver's own words
// go to the day log, and the program goes on.

#include "dorvan/TallyScreenFixture.h"

#include "platform/core/DataRoot.h"
#include "support/FileProblemAsserts.h"

namespace qmv::dorvan::test {
namespace {

class DorvanTallyFileProblems : public DorvanScreenTest {
protected:
    void SetUp() override
    {
        DorvanScreenTest::SetUp();
        bars(1, 13, 6.0, 10);
        // The project folder, as the entry leaves it: the day log goes there.
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\GENBA001"));
    }
};

TEST_F(DorvanTallyFileProblems, TheWholeListTallyOnAListWithoutItsColumnsSaysItIsDamaged)
{
    start();
    msgs.setOnUnexpected([](const QString&) {});
    // A list that lost a column the tally reads, as another program's
    // layout leaves it.
    DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
        ->exec(QStringLiteral("ALTER TABLE 加工テーブル DROP COLUMN 伸総計"));
    nav.form(QStringLiteral("JSMENU"))->sendKey(VbKey::F1);
    settle();
    const QString log = qmv::test::failureDayLog();
    const QStringList said = msgs.texts().filter(QStringLiteral("加工データを集計できませんでした。"));
    ASSERT_EQ(said.size(), 1) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(said.front().startsWith(QStringLiteral("加工データを集計できませんでした。"))) << said.front().toStdString();
    EXPECT_TRUE(qmv::test::isFileProblemBox(said.front(), QStringLiteral("GENBA001.MDB"), qmv::test::kDamagedWords));
    EXPECT_TRUE(log.contains(QStringLiteral("伸総計"))) << log.toStdString();
    EXPECT_FALSE(app.ending);
}

} // namespace
} // namespace qmv::dorvan::test
