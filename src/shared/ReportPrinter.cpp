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

} // namespace

void Set_SyukeiPrinter(Session& s, int32_t orientation, int32_t paper)
{
    const Printers::PageSetup now = Printers::pageSetup();
    s.SavedPrinter.DeviceName = Printers::current();
    s.SavedPrinter.PaperSize = now.paper;
    s.SavedPrinter.Orientation = now.orientation;
    s.SavedPrinter.Height = now.userHeight;
    s.SavedPrinter.Width = now.userWidth;
    s.SavedPrinterName = s.SavedPrinter.DeviceName;

    Set_DefaultPrinter(s, s.SyukeiPrinterName);

    if (!selectInstalled(s.SyukeiPrinterName))
        return;
    Printers::PageSetup setup = Printers::pageSetup();
    if (orientation == 1)
        setup.orientation = Orientation::Portrait;
    else if (orientation == 2)
        setup.orientation = Orientation::Landscape;
    setup.paper = paper == 1 ? Paper::A3 : paper == 2 ? Paper::A4 : Paper::B5;
    Printers::setPageSetup(setup);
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
