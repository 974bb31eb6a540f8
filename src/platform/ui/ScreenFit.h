#pragma once
// The suite's screens were laid out on a screen of 1024 × 768 pixels in
// Japanese type of 9 points, in the fonts of the Windows machines. Here they
// are fitted to the screen they open on: the fonts they name are the free
// families of the same design, their type and laid-out sizes grow with a
// larger screen, and a window is never larger than the free area of its
// screen and opens wholly on it; a window whose controls need more room than
// that area gets smaller type until they fit.

#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>

class QFont;
class QWidget;

namespace qmv {

// The screen the forms' twips and pixel sizes were laid out on.
inline constexpr QSize kDesignScreen{1024, 768};
// The size of the screens' ordinary type.
inline constexpr double kDesignPointSize = 9.0;

// The area windows may take on the screen a widget is on (the primary
// screen's for a widget not yet shown).
QRect availableArea(const QWidget* w = nullptr);

// How much larger than the design screen that area is, across and down;
// never below 1, so a screen smaller than the design keeps the laid-out sizes.
struct ScreenScale {
    double across = 1.0;
    double down = 1.0;
    // The one factor that keeps a layout's proportions on the screen.
    double uniform() const { return std::min(across, down); }
};
ScreenScale screenScale(const QWidget* w = nullptr);

// The application's type: the fixed-pitch Japanese families at the design
// size grown with the primary screen, and the Windows font names standing
// for their free families. Every program calls it before its first form, so
// what a form lays out from its type (a box as wide as its digits, a button
// as high as two lines) grows with it.
void useSuiteFont();

// A type size of the layouts in points, grown with the screen as the
// application's type is (for a font a form names with its own size).
double screenPoints(double designPoints, const QWidget* w = nullptr);

// Pixels a caption needs in a font: across, its widest line (a CR, an LF or
// both break it into lines); down, a line's height for each line. Each text
// is measured once per font; the screens measure the same captions on every
// showing.
QSize captionExtent(const QFont& font, const QString& text);

// Makes a window fit its screen: when what its layout needs is larger than
// the screen's free area, its type is made smaller, step by step, until it
// fits; then it is kept on the screen (below).
void fitToScreen(QWidget* window);

// Makes the captions of the controls a window places itself (outside any
// layout) fit them: a label sized by its first text grows to its text, a
// label or button of a set size gets smaller type, step by step, until its
// caption fits. Layouts give their controls the room their captions need.
void fitCaptions(QWidget* window);

// Keeps a window wholly on its screen: never larger than the free area, its
// frame included, and moved inside it where it would reach out. A maximised
// or full-screen window is the window system's to place.
void keepOnScreen(QWidget* window);

} // namespace qmv
