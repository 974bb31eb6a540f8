// dorvan1 and dorvan2 at their start put right what killed runs of any
// program of the suite left, as every program does.

#include "TallyScreenFixture.h"

#include "shared/StartRecovery.h"
#include "support/Leftovers.h"

namespace qmv::dorvan::test {
namespace {

class DorvanStartLeftovers : public DorvanScreenTest {};

TEST_F(DorvanStartLeftovers, Dorvan1FinishesARestoreKilledPartWay)
{
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "folder swapped"));
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    start(DorvanProfile::dorvan1());
    EXPECT_EQ(nav.current() ? nav.current()->formName() : QString(), QStringLiteral("JSMENU"));
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5), QStringList());
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
    EXPECT_TRUE(app.session.LeftoversRecovered);
}

// A restore of a set taken before its lines were transferred, killed in
// its commit: the start that finishes it says in the same box that the
// lines came back untransferred, once.
TEST_F(DorvanStartLeftovers, Dorvan1SaysWhatARestoreItFinishesBroughtBackOfTheTransferredLines)
{
    const int back = qmv::test::restoreOfTransferredLinesStoppedAt(env.root() + QStringLiteral("/usb"), 5, 3, "journal written");
    ASSERT_GT(back, 0);
    // The start's boxes as they are shown, beside the fixture's.
    ScriptedMessages seen;
    seen.setOnUnexpected([](const QString&) {});
    seen.answer(Mb::OK, QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"));
    start(DorvanProfile::dorvan1());
    EXPECT_EQ(nav.current() ? nav.current()->formName() : QString(), QStringLiteral("JSMENU"));
    const QStringList said = seen.texts().filter(QStringLiteral("未転送に戻った行"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("前回のリストア（GENBA005.MDB）が途中で止まっていたので、最後まで済ませました。\r\r"))) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("工事[ 北棟 ]（GENBA005.MDB）\r　未転送に戻った行　%1 行").arg(back))) << said[0].toStdString();
    EXPECT_TRUE(shared::recoverLeftovers().isEmpty());
}

TEST_F(DorvanStartLeftovers, Dorvan2FinishesARestoreKilledPartWay)
{
    ASSERT_TRUE(qmv::test::restoreStoppedAt(env, env.root() + QStringLiteral("/usb"), 12, 5, "database kept"));
    const qmv::test::PlantedLeftovers planted = qmv::test::plantLeftovers(env);
    start(DorvanProfile::dorvan2());
    EXPECT_EQ(qmv::test::slotNotWhollyRestored(env, 12, 5), QStringList());
    EXPECT_EQ(qmv::test::misplacedLeftovers(planted), QStringList());
}

} // namespace
} // namespace qmv::dorvan::test
