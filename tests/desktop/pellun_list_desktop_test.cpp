// pellun's name list on the desktop, worked from the keyboard alone: the
// number box has the keyboard when the list comes up, a typed number and
// Enter pick its name, F2 opens it, Tab goes between the box and the list,
// each key typed through the X server; and so again in the list loaded
// afresh (through the waiting window) after a floor copy and a hand-written
// read.

#include "DesktopTest.h"

#include "../pellun/PellunTestSupport.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "shared/registered/RegisteredNames.h"

#include <QLineEdit>
#include <QPointer>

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

// Esc in the name's entry brings the list back loaded afresh, its load
// showing the wait window on the way: the number box has the keyboard, and
// the keys typed next pick and open the name again.
TEST_F(DesktopPellunListTest, EscInTheEntryGivesTheKeyboardBackToTheNumberBox)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(keyboardControl(list()), QStringLiteral("GTNo")) << keyboardName().toStdString();
        DESKTOP_TEXT("2");
        DESKTOP_TYPE(VbKey::Return);
        EXPECT_TRUE(picked(2));
        DESKTOP_TYPE(VbKey::F2);
        expectKeyboardIn(nav, "DADOR", QStringLiteral("txtBui"));
        DESKTOP_TYPE(VbKey::Escape);
        EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("DADOR")); }))
            << keyboardName().toStdString();
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("GTNo"));
    }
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

// The steps that load the list afresh, the list unloaded and shown again by
// the waiting window (DummyFrm), gone through from the keyboard, their boxes
// answered with keys: the list comes back in front with the keyboard in its
// number box, which shows the name the step left, and the keys typed next
// work the list loaded afresh (a number and Enter pick, Tab goes to the
// list, whose arrows and Enter pick).
class DesktopPellunReloadTest : public PellunTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"),
                              QStringLiteral("5"));
        makeTwoNameList();
        // Name 1's lines, of a member, for the floor copy.
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("UPDATE 加工テーブル SET 部位 = 1 WHERE 登録名 = 1"));
        start();
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("GTNo"));
        QObject::connect(&nav, &Navigator::formShown, &nav, [this](const QString& f) { shown << f; });
    }
    Form* list() const { return nav.form(QStringLiteral("TOUROKUKAKOU")); }
    std::vector<shared::registered::RegisteredName> names() const
    {
        return shared::registered::listNames(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb")));
    }
    bool picked(int32_t number) const
    {
        for (const auto& n : names())
            if (n.number == number)
                return n.picked;
        return false;
    }
    // Name `number` picked by its number, and the keyboard taken to the list.
    void pickAndGoToTheList(const char* number)
    {
        DESKTOP_TEXT(number);
        DESKTOP_TYPE(VbKey::Return);
        ASSERT_TRUE(picked(QByteArray(number).toInt()));
        DESKTOP_TYPE(VbKey::Tab);
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("tourokumei"));
    }
    // After the step's last key: the list unloaded and loaded afresh through
    // the waiting window, in front with the keyboard in its number box,
    // which shows `number`.
    void expectTheListAfresh(const QPointer<Form>& before, const QString& number)
    {
        ASSERT_TRUE(waitUntil([&] { return !before && list() && list()->isVisible(); }))
            << "the list was not loaded afresh; the keyboard: " << keyboardName().toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("DummyFrm"))) << shown.join(u' ').toStdString();
        const Form* waiting = nav.form(QStringLiteral("DummyFrm"));
        EXPECT_TRUE(!waiting || !waiting->isVisible());
        expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("GTNo"));
        EXPECT_EQ(list()->control<QLineEdit>(QStringLiteral("GTNo"))->text(), number);
    }
    // The keys typed into the list loaded afresh work it: a number and
    // Enter pick name 2, Tab goes to the list, which stands on that name,
    // where Up and Enter flip the pick of the name above it.
    void expectTheKeysWorkTheList()
    {
        DESKTOP_TEXT("2");
        DESKTOP_TYPE(VbKey::Return);
        EXPECT_TRUE(picked(2));
        EXPECT_EQ(keyboardControl(list()), QStringLiteral("GTNo"));
        DESKTOP_TYPE(VbKey::Tab);
        EXPECT_EQ(keyboardControl(list()), QStringLiteral("tourokumei"));
        const bool first = picked(1);
        DESKTOP_TYPE(VbKey::Up);
        DESKTOP_TYPE(VbKey::Return);
        EXPECT_NE(picked(1), first);
        EXPECT_TRUE(picked(2));
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    }

    QStringList shown;
};

TEST_F(DesktopPellunReloadTest, AFloorCopyLoadsTheListAfreshAndTheKeysGoOnInIt)
{
    if (HasFatalFailure())
        return;
    pickAndGoToTheList("1");
    if (HasFatalFailure())
        return;
    BoxAnswered asked;
    // The box stands on いいえ: ← to はい, Enter.
    answerBoxWithKeys(msgs, {VbKey::Left, VbKey::Return}, &asked, QStringLiteral("複写しますか。"));
    DESKTOP_TYPE(VbKey::F4);
    EXPECT_TRUE(asked.cameUp);
    expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("startkai"));
    if (HasFatalFailure())
        return;
    const QPointer<Form> before = list();
    DESKTOP_TEXT("2");
    DESKTOP_TYPE(VbKey::Return);
    expectKeyboardIn(nav, "TOUROKUKAKOU", QStringLiteral("endkai"));
    DESKTOP_TEXT("3");
    DESKTOP_TYPE(VbKey::Return);
    // The copies of name 1 to floors 2 and 3 are names 3 and 4, the newest
    // shown in the number box.
    expectTheListAfresh(before, QStringLiteral("4"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(names().size(), 4u);
    expectTheKeysWorkTheList();
}

TEST_F(DesktopPellunReloadTest, AHandWrittenReadLoadsTheListAfreshWithItsNameAndTheKeysGoOnInIt)
{
    if (HasFatalFailure())
        return;
    pickAndGoToTheList("1");
    if (HasFatalFailure())
        return;
    // The reader reads a sheet of name 1 and ends.
    runner.onRun(QStringLiteral("\\qmv\\fennix\\fennix.exe"),
                 [this](const ProcessStart& s) { addLine(s.parsed.args.value(0).toInt(), 13, 6.0, 6000, 1, 1); });
    const QPointer<Form> before = list();
    BoxAnswered asked;
    answerBoxWithKeys(msgs, {VbKey::Return}, &asked, QStringLiteral(" で登録します。"));
    DESKTOP_TYPE(VbKey::F9);
    EXPECT_TRUE(asked.cameUp);
    EXPECT_EQ(asked.title, QStringLiteral("手書きzev読み取り"));
    // The name read stays picked, shown in the number box.
    expectTheListAfresh(before, QStringLiteral("1"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(runner.starts().size(), 1);
    expectTheKeysWorkTheList();
}

} // namespace
} // namespace qmv::pellun::test
