// The processing-day launcher: its programs, the shared weight setting and
// the way back to the start form.

#include "DadorTestSupport.h"

#include "dador/forms/DadorTMF.h"
#include "platform/core/SettingsStore.h"

#include <QRadioButton>

namespace qmv::dador::test {
namespace {

// Presses the launcher's keys and checks what the recording runner, the settings store and the
// form navigation saw of it. The fixture makes the data folder first; a test then prepares its
// programs or stored setting and calls open(), which starts Dador and presses 2 on the start form.
// What the launcher should find already in place therefore has to be set before open().
const QString kTMF = QStringLiteral("DadorTMF");

class LauncherTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
    void open()
    {
        start();
        key(VbKey::D0 + 2);
        // A failed ASSERT here leaves only open(), not the test that called it.
        ASSERT_EQ(current(), kTMF);
    }
    bool checked(const char* name) const
    {
        return nav.form(kTMF)->control<QRadioButton>(QString::fromLatin1(name))->isChecked();
    }
};

TEST_F(LauncherTest, TalliesRunHiddenWithTheirKind)
{
    runner.setInstalled(DadorTMF::kTally);
    runner.setInstalled(QStringLiteral("\\QMV\\DadorTM\\Kivrune.exe"));
    open();
    struct Case {
        int key;
        const char* args;
    };
    for (const Case& c : {Case{VbKey::F3, "1"}, Case{VbKey::F4, "4"}, Case{VbKey::F6, "8"}, Case{VbKey::F8, "12"}}) {
        SCOPED_TRACE(c.args);
        // The programs are installed once before the loop, so this relies on clear() dropping the
        // recorded starts but not the installations.
        runner.clear();
        bool hiddenMeanwhile = false;
        // Visibility has to be read while the program runs: after the key the launcher is current
        // again, and a launcher that never hid would look the same.
        runner.onRun(DadorTMF::kTally, [&](const ProcessStart&) { hiddenMeanwhile = !nav.form(kTMF)->isVisible(); });
        key(c.key);
        ASSERT_EQ(runner.starts().size(), 1);
        EXPECT_EQ(runner.starts().front().nativeArgs, QStringList{QString::fromLatin1(c.args)});
        EXPECT_EQ(runner.starts().front().windowStyle, 0);
        EXPECT_EQ(runner.starts().front().mode, WaitMode::Wait);
        EXPECT_TRUE(hiddenMeanwhile);
        EXPECT_EQ(current(), kTMF);
    }
    runner.clear();
    key(VbKey::F1);
    ASSERT_EQ(runner.starts().size(), 1);
    EXPECT_EQ(runner.starts().front().mode, WaitMode::Poll);
    // F2 does nothing.
    runner.clear();
    key(VbKey::F2);
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_EQ(current(), kTMF);
}

TEST_F(LauncherTest, TheWeightSettingIsShownAndStored)
{
    // Stored before open(), as the launcher has to come up with it: 1 goes with ToriOpt, and the
    // click on TeiOpt below must turn it into 0.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("加工日集計"), QStringLiteral("定尺／取付"), QStringLiteral("1"));
    open();
    EXPECT_TRUE(checked("ToriOpt"));
    nav.form(kTMF)->control<QRadioButton>(QStringLiteral("TeiOpt"))->click();
    // The default of -1 tells a stored 0 from a setting that is absent.
    EXPECT_EQ(Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("加工日集計"), QStringLiteral("定尺／取付"), -1), 0);
    EXPECT_EQ(app.shared.TeijyakuToritsuke, 0);
}

TEST_F(LauncherTest, EscShowsTheStartFormWithItsButtonsBack)
{
    open();
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdkeijo")));
    // Shown again, the same launcher comes back.
    key(VbKey::D0 + 2);
    EXPECT_EQ(current(), kTMF);
}

} // namespace
} // namespace qmv::dador::test
