#pragma once
// The report printer: before a report the program's current printer is saved
// and the configured report printer (SyukeiPrinterName) is selected with the
// orientation and paper the report asks for; afterwards the saved printer is
// put back. "Default printer" here is this program's current printer; the
// machine's default printer is never changed.

#include <QString>
#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// orientation: 1 portrait, 2 landscape, other values leave it; paper: 1 A3,
// 2 A4, other values B5. A report printer that is not installed leaves the
// current printer selected, and the orientation and paper are set on it: the
// sheet a report is laid out for reaches whichever printer prints it.
void Set_SyukeiPrinter(Session& s, int32_t orientation, int32_t paper);
// With DotUmu non-zero, makes the named printer the program's current printer
// when it is installed; does nothing otherwise.
void Set_DefaultPrinter(const Session& s, const QString& name);
void Set_DefaultPrinterNT(const QString& name);

// Tag printer set-ups: each saves the printer in use (paper, orientation and
// a user paper's height and width too) into the same state Restore_Printer
// puts back, then selects the tag printer `driverName` when it is installed
// (else the printer in use stays). The orientation and the sheet a layout
// needs are set on whichever printer prints: the one-column form keeps the
// paper of a printer that is not its tag printer, the other set-ups set
// theirs on any printer.
//
// One-column continuous form: portrait; the SHARP UE-1P06/UE-1P05 and EPSON
// VP-4200 get a 7200-twip page plus the page-feed correction; an EPSON
// VP-4300 (first 13 characters) prints 250 twips further right
// (efuOffsetX), every other printer at 0.
void Set_EfuDotPrinter(Session& s, const QString& driverName, int32_t pageFeedCorrection, double& efuOffsetX);
// Two-column continuous form: portrait, a 18000 × 17280-twip page.
void Set_EfuDotPrinter2(Session& s, const QString& driverName);
// A tag sheet: orientation 1 portrait, 2 landscape (others leave it); paper
// 1 A3, 2 A4, 3 B5, 4 A5, any other a user B6 of 10319 × 7258 twips.
// Returns the paper bin (0: the printer's own).
int32_t Set_EfuSheetPrinter(Session& s, const QString& driverName, int32_t orientation, int32_t paper);

// Puts back the printer saved by Set_SyukeiPrinter or a tag set-up.
void Restore_Printer(Session& s);

} // namespace qmv::shared
