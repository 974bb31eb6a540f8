#pragma once
// The four column layouts of the processing-list grid dbgDador and its colour
// rules, as data. Every layout puts the same fields at positions 0 to 44; the
// grid events address columns by position, the colour rules by bound field.
// The form lays the grid out with applyDadorLayout (forms/DadorGridLayout.h).

#include "platform/gridtypes/GridTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace qmv::shared::entry {

enum class DadorLayout {
    Standard,               // Set_dbgDadorColumns, 51 columns
    ProcessingDate,         // Set_dbgDadorColumnsDate, 50 columns
    Machine,                // Set_dbgDadorColumnsMachine, 51 columns
    MachineProcessingDate,  // Set_dbgDadorColumnsMachineDate, 51 columns
};

// AutoDadorUmu 1 picks a machine layout, ShukkabiMode 2 or more a
// processing-date layout.
DadorLayout chooseDadorLayout(int autoDadorUmu, int shukkabiMode);

struct DadorColumn {
    int position = 0;
    QString field;    // "" = unbound
    QString caption;  // CR breaks the heading into lines
    int width = 0;    // twips; 0 for hidden columns
    GridAlign align = GridAlign::General;
    bool visible = false;
    QString format;   // "" (the stored value) or FormatTextEvent
};

// The columns of a layout, by position. The hand-written name column (名称Cd)
// is shown only when ReaderLayout is not 0.
std::vector<DadorColumn> dadorColumns(DadorLayout layout, int readerLayout);

// pellun's 52 columns over one registered name's lines: the same layouts
// with the cut count 切断 shown at 42 (every later column one further on),
// 転日付 bound a second time, hidden, at 13, a wider member column, and the
// hand-written name column showing its stored code (no text event).
std::vector<DadorColumn> registeredNameColumns(DadorLayout layout, int readerLayout);

// The column set a program's entry grid uses.
using DadorColumnsFn = std::vector<DadorColumn> (*)(DadorLayout layout, int readerLayout);

// Grid settings every layout makes after its columns.
struct DadorGridLook {
    QString fontName = QStringLiteral("MS ゴシック");
    double fontSize = 11;     // cells, and bold for the headings
    double headLines = 2.5;
    double rowHeight = 728.5; // twips: three lines of the cell font
    // picDador, where the current line's shape is drawn.
    static int pictureHeight(int rowHeightTwips) { return int(rowHeightTwips / 1.1); }
    static int pictureWidth(int shapeColumnWidthTwips) { return int(shapeColumnWidthTwips / 1.1); }
};

// The twelve deformed-bar diameters with a text colour of their own, and the
// ZAVUV.INI [zev] key of each ("径10の色" ...).
inline constexpr std::array<int, 12> kColourDiameters = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
QString diameterColourKey(int diameter);

// KeiColor10 ... KeiColor51: the leading number of each key of ZAVUV.INI
// [zev], 0 when missing or not a number (and when it does not fit 32 bits).
std::array<quint32, 12> readDiameterColours();
quint32 colourValue(const QString& iniText);

// One rule: cells of the column bound to `field` whose shown text contains a
// match of `pattern` take `style`, in every cell state.
struct DadorColourRule {
    QString field;
    QString pattern;
    CellStyle style;
};
// The rules in the order they are attached (later rules win where they set
// the same thing). The machine-letter rule only with AutoDadorUmu 1.
std::vector<DadorColourRule> dadorColourRules(const std::array<quint32, 12>& keiColors, int autoDadorUmu);

} // namespace qmv::shared::entry
