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
// current printer as it is.
void Set_SyukeiPrinter(Session& s, int32_t orientation, int32_t paper);
// With DotUmu non-zero, makes the named printer the program's current printer
// when it is installed; does nothing otherwise.
void Set_DefaultPrinter(const Session& s, const QString& name);
void Set_DefaultPrinterNT(const QString& name);
// Puts back the printer saved by Set_SyukeiPrinter.
void Restore_Printer(Session& s);

} // namespace qmv::shared
