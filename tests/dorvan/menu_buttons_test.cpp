/*
 * Checks which buttons the menu shows for a start mode, the programs present, the shipping setting
 * and the reduced menu, without building a form. A case pairs an input with the exact set of
 * button names, and the sets are compared whole, so a surplus button fails just as a missing one
 * does. A last test covers the hint line that names the keys.
 */
#include "dorvan/engine/MenuButtons.h"

#include <gtest/gtest.h>

namespace qmv::dorvan {
namespace {

QSet<QString> set(std::initializer_list<const char*> names)
{
    QSet<QString> s;
    for (const char* n : names)
        s.insert(QString::fromLatin1(n));
    return s;
}

struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    MenuButtonInput in;
    QSet<QString> expected;
};

class MenuButtonCases : public ::testing::TestWithParam<Case> {};

TEST_P(MenuButtonCases, VisibleButtons)
{
    const Case& c = GetParam();
    EXPECT_EQ(visibleMenuButtons(c.in), c.expected);
}

// Sets the three presence flags together, so the cases cover all present or none, not a mixture.
MenuButtonInput input(int32_t mode, bool present, int16_t shukkabi = 0, bool reduced = false, bool dorvan2 = false)
{
    MenuButtonInput in;
    in.mode = mode;
    in.verede = in.justal = in.duvaru = present;
    in.shukkabiMode = shukkabi;
    in.reduced = reduced;
    in.couplerAlwaysShown = dorvan2;
    return in;
}

// Shared by the unreduced cases of modes -1, 1, 3 and 4. Mode 0 shows none of these, and the
// reduced menu keeps just the first two.
const QSet<QString> kListTallies =
    set({"cmdShuukei", "cmdPGShuukei", "cmdKeijoShuukei", "cmdKeijoPGShuukeia", "cmdTouroS"});

// With mode 1 and everything present, the list tallies gain cmdVeredeS; with nothing present but
// the coupler button always shown, they gain cmdJustalS instead. The reduced menu drops that
// button even then.
INSTANTIATE_TEST_SUITE_P(
    ByMode, MenuButtonCases,
    ::testing::Values(
        Case{"full_all_present", input(-1, true, 1),
             kListTallies
                 + set({"cmdKaiShuukei", "cmdBuiShuukei", "cmdKaiBuiK", "cmdVeredeS", "cmdDuvaruS", "cmdJustalS",
                        "cmdVozarez", "cmdMeiEfu", "cmdLindrow", "cmdElbquin", "cmdKjKWXLFB", "FramCSV", "Command1",
                        "cmdExit"})},
        Case{"full_none_present_no_shipping", input(-1, false),
             kListTallies
                 + set({"cmdKaiShuukei", "cmdBuiShuukei", "cmdVozarez", "cmdMeiEfu", "cmdLindrow", "cmdElbquin",
                        "cmdKjKWXLFB", "FramCSV", "Command1", "cmdExit"})},
        Case{"mode1_present", input(1, true), kListTallies + set({"cmdVeredeS", "Command1", "cmdExit"})},
        Case{"mode3_none", input(3, false), kListTallies + set({"Command1", "cmdExit"})},
        Case{"mode4_present", input(4, true), kListTallies + set({"cmdVeredeS", "cmdJustalS", "Command1", "cmdExit"})},
        Case{"mode0_present", input(0, true, 1), set({"cmdVeredeS", "cmdDuvaruS", "cmdJustalS", "Command1", "cmdExit"})},
        Case{"mode0_none", input(0, false), set({"Command1", "cmdExit"})},
        Case{"reduced_full", input(-1, true, 1, true),
             set({"cmdShuukei", "cmdPGShuukei", "cmdKaiShuukei", "cmdBuiShuukei", "cmdKaiBuiK", "cmdVeredeS",
                  "Command1", "cmdExit"})},
        Case{"dorvan2_mode1_coupler", input(1, false, 0, false, true),
             kListTallies + set({"cmdJustalS", "Command1", "cmdExit"})},
        Case{"dorvan2_reduced_hides_coupler", input(-1, false, 0, true, true),
             set({"cmdShuukei", "cmdPGShuukei", "cmdKaiShuukei", "cmdBuiShuukei", "Command1", "cmdExit"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuHint, ReducedMenuNamesFewerKeys)
{
    EXPECT_TRUE(menuHint(false).startsWith(QStringLiteral("F1 ～ F12 ・ 0")));
    EXPECT_TRUE(menuHint(true).startsWith(QStringLiteral("F1 ～ F10　")));
}

} // namespace
} // namespace qmv::dorvan
