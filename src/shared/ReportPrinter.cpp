#include "shared/ReportPrinter.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"

namespace qmv::shared {

namespace {

// The first installed printer with exactly this name (case counts).
bool selectInstalled(const QString& name)
{
    for (const QString& n : Printers::names()) {
        if (n == name) {
            Printers::setCurrent(n);
            return true;
        }
    }
    return false;
}

void savePrinter(Session& s)
{
    const Printers::PageSetup now = Printers::pageSetup();
    s.SavedPrinter.DeviceName = Printers::current();
    s.SavedPrinter.PaperSize = now.paper;
    s.SavedPrinter.Orientation = now.orientation;
    s.SavedPrinter.Height = now.userHeight;
    s.SavedPrinter.Width = now.userWidth;
    s.SavedPrinterName = s.SavedPrinter.DeviceName;
}

// The page width the set-up has now, for a user size that keeps it.
double currentWidth(const Printers::PageSetup& setup)
{
    return paperSizeTwips(setup.paper, setup.userWidth, setup.userHeight).width();
}

} // namespace

void Set_SyukeiPrinter(Session& s, int32_t orientation, int32_t paper)
{
    savePrinter(s);

    Set_DefaultPrinter(s, s.SyukeiPrinterName);

    // A report printer that is not installed leaves the printer in use, but
    // the report still gets the sheet it is laid out for: a landscape table
    // on a portrait sheet would lose its right-hand columns.
    selectInstalled(s.SyukeiPrinterName);
    Printers::PageSetup setup = Printers::pageSetup();
    if (orientation == 1)
        setup.orientation = Orientation::Portrait;
    else if (orientation == 2)
        setup.orientation = Orientation::Landscape;
    setup.paper = paper == 1 ? Paper::A3 : paper == 2 ? Paper::A4 : Paper::B5;
    Printers::setPageSetup(setup);
}

void Set_EfuDotPrinter(Session& s, const QString& driverName, int32_t pageFeedCorrection, double& efuOffsetX)
{
    savePrinter(s);
    Printers::PageSetup setup = Printers::pageSetup();
    setup.orientation = Orientation::Portrait;
    if (!selectInstalled(driverName)) {
        // The tags go to the printer in use with its own paper, upright.
        Printers::setPageSetup(setup);
        return;
    }
    efuOffsetX = 0;
    const QString model = driverName.left(13);
    if (model == QStringLiteral("SHARP UE-1P06") || model == QStringLiteral("SHARP UE-1P05")
        || model == QStringLiteral("EPSON VP-4200")) {
        setup.userWidth = currentWidth(setup);
        setup.userHeight = 7200 + pageFeedCorrection;
        setup.paper = Paper::User;
    } else if (model == QStringLiteral("EPSON VP-4300")) {
        efuOffsetX = 250;
    }
    Printers::setPageSetup(setup);
}

void Set_EfuDotPrinter2(Session& s, const QString& driverName)
{
    savePrinter(s);
    // The two-column form is as wide on whichever printer prints it.
    selectInstalled(driverName);
    Printers::PageSetup setup = Printers::pageSetup();
    setup.orientation = Orientation::Portrait;
    setup.paper = Paper::User;
    setup.userHeight = 17280;
    setup.userWidth = 18000;
    Printers::setPageSetup(setup);
}

int32_t Set_EfuSheetPrinter(Session& s, const QString& driverName, int32_t orientation, int32_t paper)
{
    savePrinter(s);
    // The sheet of the layout, on the tag printer or on the printer in use.
    selectInstalled(driverName);
    Printers::PageSetup setup = Printers::pageSetup();
    if (orientation == 1)
        setup.orientation = Orientation::Portrait;
    else if (orientation == 2)
        setup.orientation = Orientation::Landscape;
    switch (paper) {
    case 1: setup.paper = Paper::A3; break;
    case 2: setup.paper = Paper::A4; break;
    case 3: setup.paper = Paper::B5; break;
    case 4: setup.paper = Paper::A5; break;
    default:
        // B6 as a user size: 128 × 182 mm to the nearest twip.
        setup.paper = Paper::User;
        setup.userHeight = 7258;
        setup.userWidth = 10319;
        break;
    }
    Printers::setPageSetup(setup);
    return 0;
}

void Set_DefaultPrinter(const Session& s, const QString& name)
{
    if (s.DotUmu == 0)
        return;
    Set_DefaultPrinterNT(name);
}

void Set_DefaultPrinterNT(const QString& name)
{
    // A printer the system does not know changes nothing, silently.
    if (Printers::exists(name))
        Printers::setCurrent(name);
}

void Restore_Printer(Session& s)
{
    Set_DefaultPrinter(s, s.SavedPrinterName);
    selectInstalled(s.SavedPrinter.DeviceName);
    Printers::PageSetup setup = Printers::pageSetup();
    if (s.SavedPrinter.PaperSize == Paper::User) {
        setup.paper = Paper::User;
        setup.userHeight = s.SavedPrinter.Height;
        setup.userWidth = s.SavedPrinter.Width;
    } else {
        setup.paper = s.SavedPrinter.PaperSize;
    }
    setup.orientation = s.SavedPrinter.Orientation;
    Printers::setPageSetup(setup);
}

} // namespace qmv::shared
