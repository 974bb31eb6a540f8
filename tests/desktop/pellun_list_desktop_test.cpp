// pellun's name list on the desktop, worked from the keyboard alone: the
// number box has the keyboard when the list comes up, a typed number and
// Enter pick its name, F2 opens it, Tab goes between the box and the list,
// each key typed through the X server.

#include "DesktopTest.h"

#include "../pellun/PellunTestSupport.h"

#include "platform/core/SettingsStore.h"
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

// With the sheet reader offered, a new name (F3, the name typed, Enter)
// asks in DadorOcrSelFrm how its lines are to be entered; its end key and
// the window manager's close choose neither, and the name list has the
// keyboard again in its number box.
class DesktopPellunReaderTest : public PellunTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"),
                              QStringLiteral("5"));
        makeTwoNameList();
        start();
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("GTNo"));
    }
};

TEST_F(DesktopPellunReaderTest, TheEntryChoiceOfANewNameGivesTheKeyboardBackToTheList)
{
    if (HasFatalFailure())
        return;
    int typed = 0;
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this, &typed] {
            DESKTOP_TYPE(VbKey::F3);
            expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("sinkimei"));
            if (HasFatalFailure())
                return;
            DESKTOP_TEXT(++typed == 1 ? "kita" : "minami");
            DESKTOP_TYPE(VbKey::Return);
            expectKeyboardIn(nav, "DadorOcrSelFrm");
        },
        "DadorOcrSelFrm", "TOUROKUKAKOU", QStringLiteral("GTNo"));
    EXPECT_EQ(app.OcrSelNo, 0);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("OcraddFrm")));
}

} // namespace
} // namespace qmv::pellun::test
