// dorvan1 and dorvan2 at their start put right what killed runs of any
// program of the suite left, as every program does.

#include "TallyScreenFixture.h"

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
