#pragma once
// The report kit: the steps every tally report repeats, so that a layout is a
// record of positions, sizes and texts rather than a copy of drawing code.
//
// Positions are twips on the report printer's page. A text is always placed
// by setting CurrentX/CurrentY and printing it as one item that ends the
// line; rules are lines between grid lines Y(k) = B + k × P of the page.

#include "platform/core/Vb.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

using vb::Currency;

// Every tally report prints in this font.
QString reportFont();

// The grid of one page: base line B and pitch P; Y(k) is held in single
// precision, as the page positions are.
struct Grid {
    double B = 0;
    double P = 0;
    double Y(double k) const { return static_cast<float>(B + k * P); }
};

// Height of one printed line in the current font, measured as the reports
// measure it: an empty Print moves CurrentY down by it. The position is put
// back afterwards.
double lineHeight(PrintContext& p);
// The start of a page: an empty line printed and the position put back, so
// the page is open before anything is placed on it.
void pageStart(PrintContext& p);

// Font size and boldness in one step (the name stays the report font).
void setFont(PrintContext& p, double size, bool bold);
// A text at (x, y) as one item that ends the line.
void textAt(PrintContext& p, double x, double y, const QString& text);
// A text at (x, y) that keeps the position after it (no line end).
void textAtKeep(PrintContext& p, double x, double y, const QString& text);

// One ruled line between grid lines: from (x1, Y(k1)) to (x2, Y(k2)) at the
// given DrawWidth. Rules are drawn in the order given.
struct Rule {
    double x1 = 0;
    double k1 = 0;
    double x2 = 0;
    double k2 = 0;
    int width = 1;
};
void drawRules(PrintContext& p, const Grid& g, const std::vector<Rule>& rules);
// A horizontal rule at y from x1 to x2 in the current width.
void ruleAt(PrintContext& p, double x1, double x2, double y);

// The last `width` characters of `width` spaces followed by the text: right
// aligned in a fixed-pitch field; a longer text keeps its last characters.
QString rightField(const QString& text, int width);
// "#,###" (blank for zero), "#,##0" and "0.00", halves away from zero.
QString hashes(Currency v);
QString hashes(int64_t v);
QString hashesZero(Currency v);
QString hashesZero(int64_t v);
QString twoDecimals(double v);
// A value field: the pattern's text right-aligned in `width` characters.
QString field(Currency v, int width);
QString field(int64_t v, int width);

// "##0 Kg" below 1,000 kg, "##### t ##0 Kg" from 1,000, right-aligned in 14.
QString weightText(Currency kg);

// The era a typed year stands for. A year text of four digits is a western
// year (its era from the typed month and day when they make a date); any other
// year is a year of today's era, or of the era before when it is larger than
// today's era year + 1 (30 typed in 令和 7 is 平成 30).
struct EraYear {
    QString era;   // "令和", "平成" ...
    QString year;  // the era year as text ("30"), or the typed text when it is no number
};
EraYear eraOfTypedYear(const QString& year, const QString& month, const QString& day,
                       const QDate& today);

// The date line of the tally reports. Western: the year in `yearWidth` characters,
// " 年 ", month in 2, " 月 ", day in 2, " 日". Era: era name, " ", the era
// year in 2 characters, then month and day as in the western form.
QString westernDateLine(const QString& year, const QString& month, const QString& day, int yearWidth = 4);
QString eraDateLine(const QString& year, const QString& month, const QString& day,
                    const QDate& today);

// The project-name cases of the report headers.
enum class NameCase { OneLine, TwoLines, ShortName, ShortNameNoMemo };
// A long name is split after this many characters when it has at least
// `longFrom` characters.
NameCase projectNameCase(const QString& longName, const QString& memo, int longFrom);

// Deals the used sizes (ascending) over column pages of `perPage` slots:
// one page at least, a page for every further `perPage` sizes.
std::vector<std::vector<int>> dealSizes(const std::vector<int>& used, int perPage);

// A print run: selects the report printer (orientation 1 portrait, 2
// landscape; paper 2 A4, other B5), opens the document, draws, ends it and
// puts the previous printer back. When drawing fails the document is
// discarded (KillDoc), the printer is restored and the error goes on to the
// caller.
void runReport(Session& s, int32_t orientation, int32_t paper,
               const std::function<void(PrintContext&)>& draw);

} // namespace qmv::shared::reports
