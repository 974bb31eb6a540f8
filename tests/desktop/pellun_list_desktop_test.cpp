// pellun's name list on the desktop, worked from the keyboard alone: the
// number box has the keyboard when the list comes up, a typed number and
// Enter pick its name, F2 opens it, Tab goes between the box and the list,
// each key typed through the X server.

#include "DesktopTest.h"

#include "../pellun/PellunTestSupport.h"

#include "platform/db/Database.h"
#include "shared/registered/RegisteredNames.h"

namespace qmv::pellun::test {
namespace {

using namespace qmv::test;

class DesktopPellunListTest : public PellunTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeTwoNameList();
        start();
        ASSERT_TRUE(waitActive(list())) << keyboardName().toStdString();
    }
    Form* list() const { return nav.form(QStringLiteral("TOUROKUKAKOU")); }
    bool picked(int32_t number) const
    {
        for (const auto& n : shared::registered::pickedNames(
                 *DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"))))
            if (n.number == number)
                return true;
        return false;
    }
};

TEST_F(DesktopPellunListTest, ANumberTypedIntoTheNumberBoxPicksItsNameAndF2OpensIt)
{
    ASSERT_EQ(keyboardControl(list()), QStringLiteral("GTNo"));
    DESKTOP_TEXT("2");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_TRUE(picked(2));
    EXPECT_FALSE(picked(1));
    EXPECT_EQ(keyboardControl(list()), QStringLiteral("GTNo"));
    DESKTOP_TYPE(VbKey::F2);
    Form* entry = nav.form(QStringLiteral("DADOR"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(waitActive(entry)) << keyboardName().toStdString();
    EXPECT_EQ(app.CurTourokuAN, 2);
}

TEST_F(DesktopPellunListTest, TabGoesBetweenTheNumberBoxAndTheList)
{
    ASSERT_EQ(keyboardControl(list()), QStringLiteral("GTNo"));
    DESKTOP_TYPE(VbKey::Tab);
    EXPECT_EQ(keyboardControl(list()), QStringLiteral("tourokumei"));
    DESKTOP_TYPE(VbKey::Tab);
    EXPECT_EQ(keyboardControl(list()), QStringLiteral("GTNo"));
    DESKTOP_TYPE(VbKey::Tab, VbKey::ShiftMask);
    EXPECT_EQ(keyboardControl(list()), QStringLiteral("tourokumei"));
    // In the list, which stands on its first name, the arrows and Enter
    // pick, as the list's heading says.
    DESKTOP_TYPE(VbKey::Down);
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_TRUE(picked(2));
    EXPECT_FALSE(picked(1));
}

} // namespace
} // namespace qmv::pellun::test
