#pragma once
// The weight-tally programs' command line: the text after the program path
// split at every single blank, the first two pieces read as numbers.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace qmv::dorvan {

// The leading number of a piece (0 when it does not begin with one), rounded
// to the nearest whole number, a half to the even neighbour.
int32_t leadingNumber(const QString& piece);

// Sets CmdArgs(0) and (1) from the argument text (elements not set keep their
// value; an empty text sets CmdArgs(0) to -1) and returns the mode, CmdArgs(0).
int32_t readCommandLine(const QString& argumentText, std::array<int32_t, 11>& cmdArgs);

// The argument text as the program was given it: its arguments joined by
// one blank each.
QString argumentText(const QStringList& arguments);

} // namespace qmv::dorvan
