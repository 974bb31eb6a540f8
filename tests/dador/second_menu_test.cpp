// Dador's reduced second menu: its keys, the end question and the disk
// figures with their warning.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/engine/DiskLabels.h"
#include "platform/core/DataRoot.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/IniFile.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/MenuForm.h"

#include <QLabel>

#include <functional>

namespace qmv::dador::test {
namespace {

// Drives the reduced menu through the running program: keys and ini entries go in, and the current
// form, label texts and session values are checked. SetUp stops at the start form, and the menu is
// then reached through JR by openMenu or, once the start form is up again, by a direct show.
// Answers to message boxes are queued before the step that raises them, and a pending count of 0
// proves that they were used up.
const QString kStart = QStringLiteral("SUBMENU");
const QString kMenu = QStringLiteral("MAINMENU");
constexpr qint64 kMB = 1024 * 1024;

class SecondMenuTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        start();
        ASSERT_EQ(current(), kStart);
    }
    // The weight entry's end leads here when 重量集計 names the main menu.
    void openMenu()
    {
        // The entry decides where Esc from JR leads: "j" gives the main menu, while the "s" that
        // F4 of the project selection leaves gives that selection.
        setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
        nav.hide(kStart);
        nav.show(QStringLiteral("JR"));
        key(VbKey::Escape);
        ASSERT_EQ(current(), kMenu);
    }
    QString menuLabel(const QString& name) const
    {
        auto* l = nav.form(kMenu)->control<QLabel>(name);
        return l ? l->text() : QString();
    }
};

// A project chosen on the start form (its customer selection) while a menu
// is hidden is the one the menu names when it is shown again.
TEST_F(SecondMenuTest, EveryMenuNamesTheCurrentProjectEachTimeItIsShown)
{
    setSlot(2, QStringLiteral("工事名"), QStringLiteral("南棟"));
    ASSERT_TRUE(DataRoot::copyFile(QString::fromLatin1(schema::kGenbaTemplate),
                                   QStringLiteral("\\QMV\\DATA\\GENBA002.MDB"), false));
    runner.setInstalled(dador::kCustomerSelection);
    QString chosen;
    runner.onRun(dador::kCustomerSelection, [&](const ProcessStart&) {
        // The chosen database name in the ini file is the one trace the stubbed program leaves, so
        // the start form must read it again after the run.
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"), chosen,
                                       QString::fromLatin1(schema::kZavuvIni));
    });
    const auto choose = [&](const QString& database) {
        ASSERT_EQ(current(), kStart);
        // Set before the click, because the run handler reads it by reference.
        chosen = database;
        static_cast<zoriri::MenuForm*>(nav.form(kStart))->click(QStringLiteral("cmdToriKojisel"));
        ASSERT_EQ(current(), kStart);
    };
    struct Case {
        const char* menu;
        std::function<void()> open;
        std::function<void()> back;
        const char* named;
    };
    const Case cases[] = {
        {"OPTMENU", [&] { key(VbKey::F10); }, [&] { key(VbKey::Escape); }, "002 南棟"},
        {"MAINMENU", [&] { openMenu(); }, [&] { key(VbKey::D0 + 1); }, "002 南棟"},
        // The tally launcher names the slot without its leading zeros.
        {"DadorTMF", [&] { key(VbKey::D0 + 2); }, [&] { key(VbKey::Escape); }, "2 南棟"},
    };
    const auto named = [&](const QString& menu) {
        const Form* f = nav.form(menu);
        return f->control<QLabel>(QStringLiteral("lblKojNo"))->text() + u' '
               + f->control<QLabel>(QStringLiteral("lblKojNa"))->text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const QString menu = QString::fromLatin1(c.menu);
        // Each round starts from project 1, so a form still holding the labels of its first
        // showing fails the comparison with the second.
        choose(QStringLiteral("GENBA001.MDB"));
        c.open();
        ASSERT_EQ(current(), menu);
        const QString first = named(menu);
        c.back();
        choose(QStringLiteral("GENBA002.MDB"));
        EXPECT_EQ(named(kStart), QStringLiteral("002 南棟"));
        c.open();
        ASSERT_EQ(current(), menu);
        EXPECT_EQ(named(menu), QString::fromUtf8(c.named));
        EXPECT_NE(named(menu), first);
        c.back();
        ASSERT_EQ(current(), kStart);
    }
}

TEST_F(SecondMenuTest, ShowsTheDiskAndItsKeysLeadOn)
{
    openMenu();
    EXPECT_EQ(menuLabel(QStringLiteral("lblDiskSpace1")), QStringLiteral("全容量            ：512,000MB"));
    EXPECT_EQ(menuLabel(QStringLiteral("lblDiskSpace2")), QStringLiteral("空きスペース      ：122,880MB"));
    // 122,880 of 512,000 is 0.24, shown with two decimals.
    EXPECT_EQ(menuLabel(QStringLiteral("lblDiskSpace3")), QStringLiteral("空いている割合(％)：24.00%"));
    key(VbKey::D0 + 1);
    EXPECT_EQ(current(), kStart);
    nav.hide(kStart);
    nav.show(kMenu);
    // The digits count from the keypad as well as from the upper row.
    key(VbKey::Numpad0 + 3);
    EXPECT_EQ(current(), QStringLiteral("KOJSENTK"));
}

TEST_F(SecondMenuTest, WeightEntryAsksTheModeOnlyWhenNoneWasSet)
{
    openMenu();
    // Zero means no mode is set, and this makes the question appear. Yes gives mode 6; No would
    // give 7.
    app.shared.session.JR_InputMode = 0;
    setZivarir(QStringLiteral("重量集計"), QStringLiteral("j"));
    msgs.answer(Mb::Yes, kEntryModeQuestion);
    key(VbKey::D0 + 2);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(app.shared.session.JR_InputMode, 6);
    // The return stays as it was.
    EXPECT_EQ(zivarir(QStringLiteral("重量集計")), QStringLiteral("j"));
    key(VbKey::Escape);
    ASSERT_EQ(current(), kMenu);
    // No answer is queued this time: mode 6 is still set, so JR opens without asking.
    key(VbKey::D0 + 2);
    EXPECT_EQ(current(), QStringLiteral("JR"));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(SecondMenuTest, EndAsksFirst)
{
    openMenu();
    msgs.answer(Mb::No, QStringLiteral("終了してもよろしいですか？"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), kMenu);
    EXPECT_FALSE(app.shared.ending);
    // After a No the menu must be usable again, with both buttons enabled.
    for (const QString& b : {QStringLiteral("cmdSubMenu"), QStringLiteral("cmdEnd")})
        EXPECT_TRUE(nav.form(kMenu)->control(b)->isEnabled());
    msgs.answer(Mb::Yes, QStringLiteral("終了してもよろしいですか？"));
    key(VbKey::Escape);
    EXPECT_TRUE(app.shared.ending);
}

TEST_F(SecondMenuTest, LowDiskWarnsAtEachActivationAndAFailedQueryGoesOn)
{
    // Exactly 100 MB free passes without a warning; one byte less, pinned further down, brings it.
    SystemInfo::pinDiskSpace(SystemInfo::DiskSpace{1000 * kMB, 100 * kMB});
    openMenu();
    EXPECT_FALSE(msgs.texts().contains(kDiskLowMessage));
    key(VbKey::D0 + 1);
    SystemInfo::pinDiskSpace(SystemInfo::DiskSpace{1000 * kMB, 100 * kMB - 1});
    nav.hide(kStart);
    msgs.answer(Mb::OK, kDiskLowMessage);
    nav.show(kMenu);
    EXPECT_EQ(msgs.pending(), 0);
    key(VbKey::D0 + 1);
    // An empty value stands for a failed query: its own message comes, the size label stays blank
    // and the menu remains open.
    SystemInfo::pinDiskSpace(std::nullopt);
    nav.hide(kStart);
    msgs.answer(Mb::OK, kDiskQueryFailedMessage);
    nav.show(kMenu);
    EXPECT_EQ(current(), kMenu);
    EXPECT_FALSE(app.shared.ending);
    EXPECT_TRUE(menuLabel(QStringLiteral("lblDiskSpace1")).isEmpty());
}

TEST(DiskLabels, LargeDisksShowTheirTrueSize)
{
    // 8 × 2^40 bytes is 8,388,608 MB and 5 × 2^30 is 5,120 MB. The shifts need 64-bit operands,
    // since these sizes do not fit 32 bits.
    const auto texts = diskLabels(SystemInfo::DiskSpace{8LL << 40, 5LL << 30});
    EXPECT_EQ(texts[0], QStringLiteral("全容量            ：8,388,608MB"));
    EXPECT_EQ(texts[1], QStringLiteral("空きスペース      ：5,120MB"));
}

} // namespace
} // namespace qmv::dador::test
