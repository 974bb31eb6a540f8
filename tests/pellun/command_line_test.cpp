// pellun's command line: the values, the flag and the one-name run.

#include "pellun/engine/StartUp.h"

#include <gtest/gtest.h>

namespace qmv::pellun::startup {
namespace {

// Checks how pellun's argument text becomes program state. parseCommandLine splits the text into a
// count and numbers, the test copies these into a PellunApp, and applyCommandLine sets the flags
// there and returns the name to open. The app carries state from one applyCommandLine call to the
// next, so each case here gets its own. foremanNumber is checked apart from that path.
TEST(PellunCommandLine, ValuesAreSplitAtEveryBlank)
{
    const struct {
        const char* text;
        int count;
        int32_t first;
        int32_t second;
        int32_t hide;  // CmdHidePrtF
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"12 1", 2, 12, 1, 1},
        {"12", 1, 12, 0, 0},
        {"12 1 5", 3, 12, 1, 0},
        {"12  1", 3, 12, 0, 0},      // two blanks: an empty middle value
        {"12abc 1x", 2, 12, 1, 1},  // the number a text begins with
        {"abc", 1, 0, 0, 0},
        {"-4 1", 2, -4, 1, 1},
        {"99999999999 1", 2, 2147483647, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLineValues v = parseCommandLine(QString::fromUtf8(c.text));
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.first, c.first);
        EXPECT_EQ(v.second, c.second);
        PellunApp app;
        // The count matters beside the values: "12 1" and "12 1 5" both have 1 as second value,
        // but only the first, with exactly two values, sets CmdHidePrtF.
        app.ArgCount = v.count;
        app.ArgTourokuNo = v.first;
        app.ArgHidePrt = v.second;
        const CommandLineEffect e = applyCommandLine(app);
        EXPECT_EQ(app.CmdHidePrtF, c.hide);
        EXPECT_EQ(e.openNumber, c.first > 0 ? c.first : 0);
        EXPECT_EQ(app.TourokuArgFlag, c.first > 0 ? 1 : 0);
    }
}

TEST(PellunCommandLine, OnlyTheFirstLoadOfARunOpensTheName)
{
    PellunApp app;
    app.ArgCount = 1;
    app.ArgTourokuNo = 12;
    EXPECT_EQ(applyCommandLine(app).openNumber, 12);
    // Same app as above: the number is handed out once, while TourokuArgFlag stays 1.
    const CommandLineEffect again = applyCommandLine(app);
    EXPECT_EQ(again.openNumber, 0);
    EXPECT_FALSE(again.pause);
    EXPECT_EQ(app.TourokuArgFlag, 1);
}

TEST(PellunCommandLine, ForemanNumberOutsideSixteenBitsIsNone)
{
    const struct {
        const char* text;
        int16_t expected;
    } cases[] = {{"15", 15}, {"", 9999}, {"abc", 9999}, {"40000", 9999}, {"32767", 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(foremanNumber(QString::fromUtf8(c.text)), c.expected);
    }
}

} // namespace
} // namespace qmv::pellun::startup
