/*
 * Pins how settings are saved and read back: the default for a missing key, lookup that ignores
 * case, typed reads and the choice of the store file. The tests on RootTest work in the data root
 * given by env, where the store file is expected to lie. The last test changes the environment and
 * the store path of the process, and puts that path back at its end.
 */
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "support/TestEnv.h"
#include "support/IniTesting.h"

#include <QFile>

using namespace qmv;
using qmv::test::RootTest;

TEST_F(RootTest, SettingsDefaultsAndRoundTrip)
{
    EXPECT_EQ(Settings::GetSetting("Dador", "Start", "Printer", "none"), "none");
    EXPECT_EQ(Settings::GetSetting("Dador", "Start", "Printer"), "");
    EXPECT_EQ(Settings::GetSettingInt("Dador", "Start", "Count", 7), 7);
    EXPECT_TRUE(Settings::GetSettingBool("Dador", "Start", "Flag", true));

    ASSERT_TRUE(Settings::SaveSetting("Dador", "Start", "Printer", "PDF 出力"));
    EXPECT_EQ(Settings::GetSetting("DADOR", "Start", "Printer"), "PDF 出力");
    EXPECT_EQ(Settings::GetSetting("dador", "start", "printer"), "PDF 出力");
    EXPECT_EQ(Settings::GetSetting("Zoriri", "Start", "Printer", "other app"), "other app");
    EXPECT_TRUE(Settings::storeFile().startsWith(env.root()));
    EXPECT_TRUE(QFile::exists(Settings::storeFile()));

    // A section spelt in another case must land in the one already there, which keeps its first
    // spelling, while the value is replaced.
    ASSERT_TRUE(Settings::SaveSetting("dador", "START", "Printer", "A"));
    QFile store(Settings::storeFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(qmv::test::iniSections(store.readAll()), QStringList{"Dador\\Start"});
    EXPECT_EQ(Settings::GetSetting("Dador", "Start", "Printer"), "A");
}

TEST_F(RootTest, SettingsTypedValuesFallBackWhenMalformed)
{
    // Each text is read as a number and as a flag. "2.5" gives 2, while "99999999999" exceeds 32
    // bits and gives the default 99. "12" is a number but no flag, so asBool falls back.
    struct Case { const char* stored; int asInt; int asBool; } cases[] = {
        // asBool: 1 true, 0 false, -1 default
        {"12", 12, -1}, {" -3 ", -3, -1}, {"2.5", 2, -1}, {"abc", 99, -1}, {"", 99, -1},
        {"99999999999", 99, -1}, {"True", 99, 1}, {"false", 99, 0}, {"-1", -1, 1}, {"1", 1, 1},
        {"0", 0, 0}, {"yes", 99, -1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Settings::SaveSetting("Zoriri", "Switch", "K", c.stored));
        EXPECT_EQ(Settings::GetSettingInt("Zoriri", "Switch", "K", 99), c.asInt) << c.stored;
        const bool def = true;
        const bool want = c.asBool < 0 ? def : c.asBool == 1;
        EXPECT_EQ(Settings::GetSettingBool("Zoriri", "Switch", "K", def), want) << c.stored;
        // The opposite default tells a parsed value from a fallback: "yes" reads true, then false,
        // but "True" reads true both times.
        EXPECT_EQ(Settings::GetSettingBool("Zoriri", "Switch", "K", !def), c.asBool < 0 ? !def : want) << c.stored;
    }
}

TEST_F(RootTest, SettingsGiveBackExactlyWhatWasSaved)
{
    // Blanks and quotes at the ends are easily lost in an INI file. A saved empty text must come
    // back empty, not as "default".
    const QString cases[] = {
        QString(500, QChar(u'鉄')),  // no buffer cut
        " 先頭の空白", "末尾の空白\t", "\"引用符\"", "\"", "\"\"", "a\"b\"", "", "=;[x]",
    };
    for (const QString& value : cases) {
        ASSERT_TRUE(Settings::SaveSetting("Torvel", "S", "K", value));
        EXPECT_EQ(Settings::GetSetting("Torvel", "S", "K", "default"), value) << value.toStdString();
    }
}

TEST(SettingsLocation, StoreFileComesFromTheEnvironment)
{
    const QString previous = Settings::storeFile();
    qputenv("QMV_SETTINGS", "/tmp/qmv-settings-test/registry.ini");
    // An empty path makes the store look at the environment again, so this call follows each
    // change of the variable.
    Settings::setStoreFile(QString());
    EXPECT_EQ(Settings::storeFile(), QString("/tmp/qmv-settings-test/registry.ini"));
    qunsetenv("QMV_SETTINGS");
    Settings::setStoreFile(QString());
    EXPECT_TRUE(Settings::storeFile().endsWith("/qmv/registry.ini"));
    Settings::setStoreFile(previous);
}
