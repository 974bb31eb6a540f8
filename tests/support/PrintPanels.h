#pragma once
// The print panels of a program as a table for the tests of what a print
// date's year box proposes: each panel by name, the screen that shows it and
// how the clerk opens it, crossed with the date styles.

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace qmv::test {

template <typename Fixture> struct PrintPanel {
    const char* name;
    const char* form; // the screen whose year box proposes
    std::function<void(Fixture&)> open;
};

template <typename Fixture> void PrintTo(const PrintPanel<Fixture>& p, std::ostream* os)
{
    *os << p.name;
}

struct DateStyle {
    int16_t Hizuke_Hyouki; // 1 western, 2 era
    const char* year;      // what the year box proposes on the test's day
};

inline void PrintTo(const DateStyle& d, std::ostream* os)
{
    *os << (d.Hizuke_Hyouki == 1 ? "western" : "era");
}

template <typename Fixture> using PrintPanelCase = std::tuple<PrintPanel<Fixture>, DateStyle>;

template <typename Fixture> std::string printPanelCaseName(const ::testing::TestParamInfo<PrintPanelCase<Fixture>>& i)
{
    return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param).Hizuke_Hyouki == 1 ? "Western" : "Era");
}

// The screen shown is the panel's, its year box has the keyboard holding
// `year`, selected whole so that a year typed replaces it.
inline void expectTheYearProposed(Form* shown, const char* form, const char* year)
{
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->formName(), QString::fromLatin1(form));
    auto* box = shown->control<TextBox>(QStringLiteral("txtYear"));
    EXPECT_EQ(shown->focusWidget(), box);
    EXPECT_EQ(box->text(), QString::fromLatin1(year));
    EXPECT_EQ(box->selectedText(), box->text());
}

} // namespace qmv::test
