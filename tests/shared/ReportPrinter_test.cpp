/*
 * A report borrows a printer and a sheet, then gives both back. Set_SyukeiPrinter selects the
 * printer named in the session and sets orientation and paper from two codes, and Restore_Printer
 * returns to what was in use before, so the two calls belong together in that order.
 * Set_DefaultPrinter changes the current printer only when DotUmu is 1. Printers is static state,
 * which the fixture resets around each test and fills with two installed printers, the Canon on A4
 * portrait being the one in use.
 */
#include "shared/ReportPrinter.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

class ReportPrinterTest : public ::testing::Test {
protected:
    Session s;
    void SetUp() override
    {
        Printers::resetForTests();
        Printers::setInstalledForTests({"Canon LBP", "EPSON VP-4200"}, "Canon LBP");
        Printers::setCurrent("Canon LBP");
        Printers::setPageSetup({Paper::A4, Orientation::Portrait, 0, 0});
    }
    void TearDown() override { Printers::resetForTests(); }
};

TEST_F(ReportPrinterTest, SelectsTheReportPrinterAndPutsTheOldOneBack)
{
    // Orientation 2 is landscape and paper 1 is A3. The test sets no printer name, so the EPSON
    // comes from the session's initial SyukeiPrinterName.
    Set_SyukeiPrinter(s, 2, 1);
    EXPECT_EQ(Printers::current(), "EPSON VP-4200");
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Landscape);
    EXPECT_EQ(Printers::pageSetup().paper, Paper::A3);
    Restore_Printer(s);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    // The sheet has to come back along with the printer, or the next print would come out on A3
    // landscape.
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Portrait);
    EXPECT_EQ(Printers::pageSetup().paper, Paper::A4);
}

TEST_F(ReportPrinterTest, OtherOrientationLeavesItAndOtherPaperIsB5)
{
    // Starting from landscape shows that orientation 3 changes nothing; from portrait, a reset to
    // portrait would go unnoticed.
    Printers::setPageSetup({Paper::A4, Orientation::Landscape, 0, 0});
    Set_SyukeiPrinter(s, 3, 5);
    EXPECT_EQ(Printers::current(), "EPSON VP-4200");
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Landscape);
    // Paper 5 has no sheet of its own and falls to B5, as code 3 does.
    EXPECT_EQ(Printers::pageSetup().paper, Paper::B5);
}

TEST_F(ReportPrinterTest, NameDifferingInCaseIsNotFound)
{
    // Only the case differs from the installed name, and that is enough for no match.
    s.SyukeiPrinterName = "epson vp-4200";
    Set_SyukeiPrinter(s, 2, 2);
    EXPECT_EQ(Printers::current(), "Canon LBP");
    // The printer in use takes the report's sheet (see below).
    EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Landscape);
    s.DotUmu = 1;  // the "default printer" change finds nothing either
    Set_SyukeiPrinter(s, 2, 2);
    EXPECT_EQ(Printers::current(), "Canon LBP");
}

TEST_F(ReportPrinterTest, AReportPrinterNotInstalledStillGetsTheReportsSheet)
{
    // A new machine: the report printer of the settings is not there, the
    // report prints on the printer in use, on the sheet it is laid out for.
    s.SyukeiPrinterName = "No Such Printer";
    // Orientation 1 is portrait and 2 landscape; paper 1 is A3, 2 is A4 and 3 is B5.
    const struct {
        int orientation, paper;
        int wantOrientation, wantPaper;
    } cases[] = {
        {2, 2, Orientation::Landscape, Paper::A4},
        {2, 3, Orientation::Landscape, Paper::B5},
        {2, 1, Orientation::Landscape, Paper::A3},
        {1, 2, Orientation::Portrait, Paper::A4},
        {3, 2, Orientation::Portrait, Paper::A4},  // another value leaves the orientation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << "," << c.paper);
        Set_SyukeiPrinter(s, c.orientation, c.paper);
        EXPECT_EQ(Printers::current(), "Canon LBP");
        EXPECT_EQ(Printers::pageSetup().orientation, c.wantOrientation);
        EXPECT_EQ(Printers::pageSetup().paper, c.wantPaper);
        // Each round must end on A4 portrait, since the next one starts from there. The last case
        // relies on it: code 3 leaves the orientation alone, so its expected portrait is the one
        // put back here.
        Restore_Printer(s);
        EXPECT_EQ(Printers::current(), "Canon LBP");
        EXPECT_EQ(Printers::pageSetup().orientation, Orientation::Portrait);
        EXPECT_EQ(Printers::pageSetup().paper, Paper::A4);
    }
}

TEST_F(ReportPrinterTest, UserDefinedPaperIsRestoredWithItsSize)
{
    // For a user-defined sheet the paper code alone says nothing about the size, so width and
    // height must be saved and restored with it.
    Printers::setPageSetup({Paper::User, Orientation::Portrait, 10000, 14000});
    Set_SyukeiPrinter(s, 1, 2);
    EXPECT_EQ(Printers::pageSetup().paper, Paper::A4);
    Restore_Printer(s);
    const auto setup = Printers::pageSetup();
    EXPECT_EQ(setup.paper, Paper::User);
    EXPECT_EQ(setup.userWidth, 10000);
    EXPECT_EQ(setup.userHeight, 14000);
}

TEST_F(ReportPrinterTest, DefaultPrinterChangeOnlyWithTheDotPrinterSwitch)
{
    // DotUmu is not yet 1, so the call does nothing although the printer is installed.
    Set_DefaultPrinter(s, "EPSON VP-4200");
    EXPECT_EQ(Printers::current(), "Canon LBP");
    s.DotUmu = 1;
    Set_DefaultPrinter(s, "EPSON VP-4200");
    EXPECT_EQ(Printers::current(), "EPSON VP-4200");
    // An unknown name keeps the printer chosen before, here the EPSON, and does not fall back to
    // the default.
    Set_DefaultPrinter(s, "No Such Printer");
    EXPECT_EQ(Printers::current(), "EPSON VP-4200");
    EXPECT_EQ(Printers::systemDefault(), "Canon LBP");  // the machine's default never changes
}

} // namespace
