#include "dorvan/engine/CommandLine.h"

#include <gtest/gtest.h>

namespace qmv::dorvan {
namespace {

struct Case {
    const char* name;
    const char* text;
    int32_t mode;
    int32_t second;
};

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, ModeAndSecondValue)
{
    const Case& c = GetParam();
    std::array<int32_t, 11> args{};
    args[1] = 77;  // a value not set keeps what it was
    EXPECT_EQ(readCommandLine(QString::fromUtf8(c.text), args), c.mode);
    EXPECT_EQ(args[0], c.mode);
    EXPECT_EQ(args[1], c.second);
    EXPECT_EQ(args[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, CommandLineCases,
                         ::testing::Values(Case{"empty", "", -1, 77}, Case{"two", "2", 2, 77},
                                           Case{"zero_four", "0 4", 0, 4}, Case{"three_values", "4 1 3", 4, 1},
                                           Case{"leading_blank", " 2", 0, 2}, Case{"two_blanks", "1  5", 1, 0},
                                           Case{"half_down_to_even", "2.5", 2, 77},
                                           Case{"half_up_to_even", "3.5", 4, 77}, Case{"letters", "abc", 0, 77},
                                           Case{"leading_number", "3x", 3, 77}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qmv::dorvan
