// The desktop tests reach an X server only through the one opener that
// checks the desktop pass's mark on the display (tests/desktop/SystemKeys):
// no other file of theirs opens a connection of its own, which could reach
// a user's own session. A breach names the file and the line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qmv::test {
namespace {

namespace fs = std::filesystem;

TEST(DesktopConnections, OnlyTheMarkedDisplaysOpenerConnectsToAnXServer)
{
    const fs::path desktop = fs::path(QMV_TESTS_DIR) / "desktop";
    ASSERT_TRUE(fs::is_directory(desktop)) << desktop;
    const std::vector<std::string> opens = {"XOpenDisplay(", "xcb_connect(", "xcb_connect_to_"};
    std::vector<std::string> breaches;
    int openerCalls = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(desktop)) {
        const std::string name = e.path().filename().string();
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            for (const std::string& call : opens) {
                if (line.find(call) == std::string::npos)
                    continue;
                if (name == "SystemKeys.cpp" && call == "XOpenDisplay(")
                    ++openerCalls;
                else
                    breaches.push_back(name + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    EXPECT_TRUE(breaches.empty()) << [&] {
        std::string all;
        for (const std::string& b : breaches)
            all += b + "\n";
        return all;
    }();
    // The opener itself: one call, the checked display's.
    EXPECT_EQ(openerCalls, 1);
}

} // namespace
} // namespace qmv::test
