// The option menu opens the settings forms as the user meets them.

#include "../ZoririTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
class OptionMenuMastersTest : public ZoririTest {};
} // namespace

TEST_F(OptionMenuMastersTest, TheMarkMasterOfThisProgramAlwaysEditsMarks)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("2"));
    makeDataFolder();
    start();
    ASSERT_EQ(app.session.ShukkabiMode, 2);
    app.session.SyokuTourokuFlag = 1;  // left over from another way in
    key(VbKey::D0);
    key(VbKey::D0 + 5);
    ASSERT_EQ(current(), QStringLiteral("SETFUGO"));
    EXPECT_EQ(app.session.SyokuTourokuFlag, 0);
    EXPECT_NE(nav.form(QStringLiteral("SETFUGO"))->findChild<DataGrid*>(QStringLiteral("dbgFugo")), nullptr);
    escape();
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
    // In processing-date mode the member master works on the second table.
    key(VbKey::D0 + 3);
    ASSERT_EQ(current(), QStringLiteral("SETBUI"));
    EXPECT_NE(nav.form(QStringLiteral("SETBUI"))->findChild<DataGrid*>(QStringLiteral("dbgBui2")), nullptr);
    escape();
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
}

} // namespace qmv::zoriri::test
