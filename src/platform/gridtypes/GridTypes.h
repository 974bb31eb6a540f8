#pragma once
// Small value types shared by the data grid, its columns and its data
// control, and by the engines that describe a grid's layout without one.
// Bookmarks are QVariants throughout: a null QVariant means "no row"; the
// bound grid uses the table's row id, the application grid whatever the
// screen hands out (the screens use the row index as text, " 5").

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <optional>

namespace qmv {

// A colour written the way the screens and ZAVUV.INI write them: &H00BBGGRR.
QColor vbColor(quint32 bgr);

// Part of a cell's look. Unset members leave what lies below unchanged, so
// styles stack: grid → row style → selection/marquee → column cell styles.
struct CellStyle {
    std::optional<bool> bold;
    std::optional<double> fontSize; // points
    std::optional<QString> fontName;
    std::optional<QColor> foreColor;
    std::optional<QColor> backColor;

    // Members set in `over` replace ours.
    void merge(const CellStyle& over);
    bool isEmpty() const;
};

// Alignments as the grid properties number them.
enum class GridAlign { Left = 0, Right = 1, Center = 2, General = 3 };

// How the current cell is marked.
enum class MarqueeStyle {
    DottedCellBorder = 0,
    SolidCellBorder = 1,
    HighlightCell = 2,
    HighlightRow = 3,
    HighlightRowRaiseCell = 4,
    NoMarquee = 5,
    FloatingEditor = 6,
};

// Cell states a column cell style applies to (bits).
namespace CellState {
enum : int { Normal = 1, Current = 2, Selected = 4, All = 7 };
}

// The reason the data control gives its Validate event.
enum class DataAction {
    Cancel = 0,
    MoveFirst = 1,
    MovePrevious = 2,
    MoveNext = 3,
    MoveLast = 4,
    AddNew = 5,
    Update = 6,
    Delete = 7,
    Find = 8,
    Bookmark = 9,
    Close = 10,
    Unload = 11,
};

// The number format that hands each shown value to the FormatText event.
inline const QString FormatTextEvent = QStringLiteral("FormatText Event");

// One value item of a column: a stored value shown as a text or a picture.
struct ValueItem {
    QVariant value;
    QString displayText;
    QPixmap picture; // null = show displayText
    // The row (by bookmark) a picture was drawn for; null: any row that
    // holds the value.
    QVariant drawnFor;
};

// The text a value is shown as when nothing formats it: whole numbers without
// decimals, other numbers with up to 15 significant digits, null as "".
QString gridValueText(const QVariant& v);

// Integer and floating types (a number stored in a cell or a field).
bool isNumericTypeId(int typeId);

} // namespace qmv
