/*
 * Checks where the zoriri and dador profiles part: the command keys each consumes, four switches,
 * and the reader layout, which is read from the settings with a default per program.
 */
#include "shared/entry/ProgramProfile.h"

#include "platform/core/SettingsStore.h"
#include "platform/ui/Form.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace qmv::shared::entry {
namespace {

TEST(ProgramProfile, CommandKeysDadorLetsThrough)
{
    // zoriri consumes both lists and dador only the second, so a key moved between them changes
    // dador's behaviour alone.
    const int passed[] = {VbKey::Insert, VbKey::F5, VbKey::F6, VbKey::F7, VbKey::F8, VbKey::F9, VbKey::F10, VbKey::F11};
    const int consumed[] = {VbKey::F1, VbKey::F2, VbKey::F3, VbKey::F4, VbKey::F12, VbKey::Escape, VbKey::Delete};
    for (int k : passed) {
        EXPECT_TRUE(zoririProfile().consumes(k)) << k;
        EXPECT_FALSE(dadorProfile().consumes(k)) << k;
    }
    for (int k : consumed) {
        EXPECT_TRUE(zoririProfile().consumes(k)) << k;
        EXPECT_TRUE(dadorProfile().consumes(k)) << k;
    }
}

TEST(ProgramProfile, Switches)
{
    EXPECT_FALSE(zoririProfile().fillsKeijoSyurui);
    EXPECT_TRUE(dadorProfile().fillsKeijoSyurui);
    EXPECT_FALSE(zoririProfile().projectShapeTableFromVersion4);
    EXPECT_TRUE(dadorProfile().projectShapeTableFromVersion4);
    EXPECT_FALSE(zoririProfile().opensFixedStandardLengthTable);
    EXPECT_TRUE(dadorProfile().opensFixedStandardLengthTable);
    EXPECT_FALSE(zoririProfile().widensMarkColumn);
    EXPECT_TRUE(dadorProfile().widensMarkColumn);
}

class ProfileSettingsTest : public test::RootTest {};

TEST_F(ProfileSettingsTest, ReaderLayoutDefaultsPerProgram)
{
    // Nothing is stored yet, so each program falls back on its own default.
    EXPECT_EQ(zoririProfile().readReaderLayout(), 5);
    EXPECT_EQ(dadorProfile().readReaderLayout(), 0);
    // Both profiles read this one entry under "Dador", zoriri included, and a stored value
    // outranks either default. The text "2" comes back as a number.
    Settings::SaveSetting("Dador", "ルクソン設定", "定義体", "2");
    EXPECT_EQ(zoririProfile().readReaderLayout(), 2);
    EXPECT_EQ(dadorProfile().readReaderLayout(), 2);
}

} // namespace
} // namespace qmv::shared::entry
