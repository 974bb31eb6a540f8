/*
 * Checks how choosing a printer for tags changes the current printer and its page setup, and that
 * Restore_Printer puts both back. The tests run on a faked list of installed printers held in
 * static state, which is reset before and after each test. A set-up call is followed by reading
 * the page setup and then by expectRestored(), which does the restoring itself.
 */
#include "shared/ReportPrinter.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

class TagPrinterSetupTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override
    {
        Printers::resetForTests();
        Printers::setInstalledForTests({"Canon LBP", "EPSON VP-4200", "EPSON VP-4300 ESC/P", "SHARP UE-1P05",
                                        "Brother HL"},
                                       "Canon LBP");
        Printers::setCurrent("Canon LBP");
        // A size and orientation that differ from those the tag forms set, so a restore that was
        // left out shows up.
        Printers::setPageSetup({Paper::User, Orientation::Landscape, 10000, 14000});
    }
    void TearDown() override { Printers::resetForTests(); }

    // Performs the restore as well as checking it, so the tag page setup must be read before this
    // call.
    void expectRestored()
    {
        Restore_Printer(s);
        const auto setup = Printers::pageSetup();
        EXPECT_EQ(Printers::current(), "Canon LBP");
        EXPECT_EQ(setup.paper, Paper::User);
        EXPECT_EQ(setup.orientation, Orientation::Landscape);
        EXPECT_EQ(setup.userWidth, 10000);
        EXPECT_EQ(setup.userHeight, 14000);
    }
};

TEST_F(TagPrinterSetupTest, OneColumnContinuousFormByModel)
{
    struct Case {
        const char* printer;
        int correction;
        // Where given, it is 7200 plus the correction: 7200 + 6 = 7206 and 7200 − 30 = 7170.
        double height;  // 0: the driver's own
        double offset;
    };
    const Case cases[] = {
        {"EPSON VP-4200", 6, 7206, 0},
        {"SHARP UE-1P05", -30, 7170, 0},
        {"EPSON VP-4300 ESC/P", 6, 0, 250},
        {"Brother HL", 6, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at −1 so that an expected offset of 0 proves the call wrote it.
        double offset = -1;
        Set_EfuDotPrinter(s, c.printer, c.correction, offset);
        const auto setup = Printers::pageSetup();
        EXPECT_EQ(Printers::current(), c.printer);
        EXPECT_EQ(setup.orientation, Orientation::Portrait) << c.printer;
        if (c.height > 0) {
            EXPECT_EQ(setup.paper, Paper::User) << c.printer;
            EXPECT_EQ(setup.userHeight, c.height) << c.printer;
        }
        EXPECT_EQ(offset, c.offset) << c.printer;
        expectRestored();
    }
}

TEST_F(TagPrinterSetupTest, TwoColumnFormKeepsTheOffset)
{
    // The two-column set-up takes no offset, so the 250 stored by the one-column call has to
    // survive it. The restore in between pairs each set-up with its own return to the first
    // printer.
    double offset = 0;
    Set_EfuDotPrinter(s, "EPSON VP-4300 ESC/P", 0, offset);
    Restore_Printer(s);
    Set_EfuDotPrinter2(s, "EPSON VP-4200");
    const auto setup = Printers::pageSetup();
    EXPECT_EQ(setup.paper, Paper::User);
    EXPECT_EQ(setup.userHeight, 17280);
    EXPECT_EQ(setup.userWidth, 18000);
    EXPECT_EQ(offset, 250);
    expectRestored();
}

TEST_F(TagPrinterSetupTest, SheetPapers)
{
    const std::pair<int, int> papers[] = {{1, Paper::A3}, {2, Paper::A4}, {3, Paper::B5}, {4, Paper::A5}};
    for (auto [arg, paper] : papers) {
        Set_EfuSheetPrinter(s, "Brother HL", 1, arg);
        EXPECT_EQ(Printers::pageSetup().paper, paper);
        EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Portrait);
        expectRestored();
    }
    // Orientation 7 is neither 1 nor 2, so the landscape from SetUp stays.
    Set_EfuSheetPrinter(s, "Brother HL", 7, 5);  // B6 as a user size, orientation left
    const auto setup = Printers::pageSetup();
    EXPECT_EQ(setup.paper, Paper::User);
    EXPECT_EQ(setup.userHeight, 7258);
    EXPECT_EQ(setup.userWidth, 10319);
    EXPECT_EQ(setup.orientation, Orientation::Landscape);
    expectRestored();
}

TEST_F(TagPrinterSetupTest, MissingTagPrinterLeavesThePrinterInUse)
{
    double offset = 5;
    // Printer names are compared with case, so this lower-case name counts as not installed.
    // Printer, paper size and offset stay as they were, but the orientation still turns to
    // portrait, which is why a restore is needed here too.
    Set_EfuDotPrinter(s, "epson vp-4200", 0, offset);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::User);
    EXPECT_EQ(Printers::pageSetup().userHeight, 14000);
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Portrait);
    EXPECT_EQ(offset, 5);
    expectRestored();
}

TEST_F(TagPrinterSetupTest, TheSheetOfATagLayoutReachesThePrinterInUse)
{
    // No tag printer here: the tags print on the printer in use, on the
    // sheet their layout is drawn for.
    const struct {
        int orientation, paper;
        int wantOrientation, wantPaper;
        double width, height;
    } cases[] = {
        {2, 3, Orientation::Landscape, Paper::B5, 0, 0},
        {2, 2, Orientation::Landscape, Paper::A4, 0, 0},
        {2, 5, Orientation::Landscape, Paper::User, 10319, 7258},
        {1, 4, Orientation::Portrait, Paper::A5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << "," << c.paper);
        // The result is 0 and the printer stays, yet orientation and paper are applied to it.
        EXPECT_EQ(Set_EfuSheetPrinter(s, "No Tag Printer", c.orientation, c.paper), 0);
        const auto setup = Printers::pageSetup();
        EXPECT_EQ(Printers::current(), "Canon LBP");
        EXPECT_EQ(setup.orientation, c.wantOrientation);
        EXPECT_EQ(setup.paper, c.wantPaper);
        // The zero sizes in the table belong to standard papers and are not compared.
        if (c.wantPaper == Paper::User) {
            EXPECT_EQ(setup.userWidth, c.width);
            EXPECT_EQ(setup.userHeight, c.height);
        }
        expectRestored();
    }
    // Unlike the one-column set-up, which keeps the old height when the printer is missing, this
    // one still sets its own form size.
    Set_EfuDotPrinter2(s, "No Tag Printer");
    EXPECT_EQ(Printers::current(), "Canon LBP");
    EXPECT_EQ(Printers::pageSetup().paper, Paper::User);
    EXPECT_EQ(Printers::pageSetup().userWidth, 18000);
    EXPECT_EQ(Printers::pageSetup().userHeight, 17280);
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Portrait);
    expectRestored();
}

} // namespace
