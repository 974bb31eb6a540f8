#include "shared/tally/TallyLabels.h"

#include <gtest/gtest.h>

namespace {

using qmv::shared::tally::Cut_SlitMei;
using qmv::shared::tally::Get_TitleX;

TEST(TallyLabelsTest, TitleOffsetCentresTheName)
{
    const struct {
        const char* text;
        int x;
    } cases[] = {{"一", 450}, {"基礎梁等", 90}, {"一二三四五六七八九十", -630}, {"", 570}};
    for (const auto& c : cases)
        EXPECT_EQ(Get_TitleX(QString::fromUtf8(c.text)), c.x) << c.text;
}

TEST(TallyLabelsTest, SlitPartLeavesTheLabel)
{
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {{"異形･高強度･ネジ･スリット", "異形･高強度･ネジ"},
                 {"スリットのみ", ""},
                 {"すべて", "すべて"},
                 {"異形･スリット", "異形"},
                 {"ネジ・スリット", "ネジ"},
                 {"スリット･異形", "･異形"}};
    for (const auto& c : cases)
        EXPECT_EQ(Cut_SlitMei(QString::fromUtf8(c.label)), QString::fromUtf8(c.shown)) << c.label;
}

} // namespace
