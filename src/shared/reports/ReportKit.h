#pragma once
// The report kit: the steps every tally report repeats, so that a layout is a
// record of positions, sizes and texts rather than a copy of drawing code.
//
// Positions are twips on the report printer's page. A text is always placed
// by setting CurrentX/CurrentY and printing it as one item that ends the
// line; rules are lines between grid lines Y(k) = B + k × P of the page.

#include "platform/core/Vb.h"
#include "shared/ShapePicture.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

using vb::Currency;

// Every tally report prints in this font.
QString reportFont();

// Length in bytes of the Japanese ANSI code page: what the layouts measure a
// text's width by.
int32_t AnsiLenB(const QString& text);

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
// The same text with the format chosen on the unformatted sum, as dorvan's
// summaries choose it: 999.6 kg is below 1,000 and prints "1000 Kg".
QString weightTextOnSum(Currency kg);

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
// The calendar date a print's typed date stands for: a western year, or
// (eraYears) a year of the era eraOfTypedYear names; empty when the texts
// make no date (no number, month 13, 31 February ...).
std::optional<QDate> typedDate(const QString& year, const QString& month, const QString& day, bool eraYears,
                               const QDate& today);

// The date line of the tally reports. Western: the year in `yearWidth` characters,
// " 年 ", month in 2, " 月 ", day in 2, " 日". Era: era name, " ", the era
// year in 2 characters, then month and day as in the western form.
QString westernDateLine(const QString& year, const QString& month, const QString& day, int yearWidth = 4);
QString eraDateLine(const QString& year, const QString& month, const QString& day,
                    const QDate& today);

// The era name of a report date passed as six characters (year, month and
// day, each right-aligned in two, blanks read as zeros): the era of the one
// era-date function above, so every date line of every program names the
// same era for the same typed year.
QString Get_GengouMei(const QString& yymmdd, const QDate& today);

// Of a formal name split after `splitAt` characters, the longer line in ANSI
// bytes (the first on a tie): the line the heading's font is fitted to.
QString Get_KojiNaLine(const QString& name, int32_t splitAt);

// The font fitting of the report headings: from `startSize`, half a point
// smaller while `tooWide` says the text does not fit at the size in force.
// Stops at 3 points whatever the surface measures, and leaves that size set.
double fitFontSize(PrintContext& p, double startSize, const std::function<bool(PrintContext&)>& tooWide);
inline constexpr double kSmallestFittedSize = 3.0;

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

// Called as each page starts with the number the page is labelled with: the
// print form shows it in its progress window (PRINTDLG's lblPage).
using PageProgress = std::function<void(int32_t page)>;

// The same run for a report that tells its pages as it goes: `draw` gets the
// progress callback to hand to its page breaks (SlotPages), which call it
// before each page. Everything else as above: an error discards the job,
// restores the printer and reaches the caller; a draw that prints nothing
// opens no page and writes no file.
void runReport(Session& s, int32_t orientation, int32_t paper, const PageProgress& progress,
               const std::function<void(PrintContext&, const PageProgress&)>& draw);

// The same run with the printer set up by `setUp` in place of the report
// printer's (the tag prints select the tag printer and its paper); the
// printer saved by the set-up is put back on every way out.
void runPrint(Session& s, const std::function<void()>& setUp, const PageProgress& progress,
              const std::function<void(PrintContext&, const PageProgress&)>& draw);

// What a run does once it has written a new file on the built-in PDF
// printer (the file's native path): the screens name the file in a window
// of their own. Each program's start installs it with its screens
// (forms/ScreenServices.h); a run with none installed says nothing.
using PdfWritten = std::function<void(const QString& nativeFile)>;
void setPdfWrittenNotice(PdfWritten notice);

// --- cells and headings ------------------------------------------------------

// A text at (x, y) in the report font with its own size and boldness, set
// for this item (whatever a shape picture or an earlier item left).
void cell(PrintContext& p, double x, double y, const QString& text, double size, bool bold = false);
// A number under a Format pattern ("##,###", "##.0", "###0" ...) right
// aligned in `width` characters: blank where the pattern gives nothing for
// zero, blank for a missing value.
QString patternField(std::optional<vb::Currency> v, const QString& pattern, int width);
QString patternField(std::optional<int64_t> v, const QString& pattern, int width);

// The project line "工事名：" + name in bold: the short name, or the formal
// name when asked for, which is printed in 10 pt when it is longer than 35
// characters (14 pt otherwise).
void projectLine(PrintContext& p, double x, double y, const QString& shortName, const QString& formalName,
                 bool useFormal);
// "Page：" and the number right-aligned in 5, 11 pt regular.
void pageLabel(PrintContext& p, double x, double y, int32_t page);
// The own-company block of a header is Print_Jisya (shared/JisyaBlock.h).

// --- ruled tables ------------------------------------------------------------

// A table drawn from data: a framed box, full-height column rules, the rule
// under the heads, the rules between rows and the column heads. Pen widths
// are printer pixels.
struct RuledTable {
    double left = 0, top = 0, right = 0, bottom = 0;
    int frameWidth = 1;
    std::vector<double> columns;  // x of each vertical rule, top to bottom
    int columnWidth = 1;
    double headRuleY = 0;
    int headRuleWidth = 1;
    int rows = 0;                 // rules at headRuleY + pitch × k, k = 1 .. rows - 1
    double rowPitch = 0;
    int rowRuleWidth = 1;
    struct Head {
        double x = 0;
        QString text;
    };
    std::vector<Head> heads;
    double headY = 0;
    double headSize = 11;
    bool headBold = true;
};
void drawRuledTable(PrintContext& p, const RuledTable& t);

// --- page breaks -------------------------------------------------------------

// Items printed into `slotsPerPage` slots a page. A page is opened only when an item
// comes for it, so no blank sheet follows the last item; a page may be ended
// early (a new group starts on a new sheet). The footer is drawn after every
// page that more items follow, and with last = true after the final one.
class SlotPages {
public:
    struct Hooks {
        // The number a page is labelled with; the sheet count when unset.
        std::function<int32_t(int32_t sheet)> label;
        std::function<void(PrintContext&, int32_t label)> header;
        std::function<void(PrintContext&, bool last)> footer;
    };
    SlotPages(PrintContext& p, int slotsPerPage, PageProgress progress, Hooks hooks);

    // The slot of the next item, opening a page when none is open.
    int next();
    // The page in progress ends after the current item.
    void endPage();
    // After the last item: the final footer of the page in progress.
    void finish();
    int32_t sheet() const { return m_sheet; }

private:
    PrintContext& m_p;
    int m_slots;
    PageProgress m_progress;
    Hooks m_hooks;
    int32_t m_sheet = 0;
    int m_slot = -1;    // slot of the last item on the open page
    bool m_open = false;
};

// --- weights -----------------------------------------------------------------

// Standard-length weight by diameter index 0..12 and standard-length index
// 0..18, kilograms, for one print: the prints keep their own and leave the
// tallies of the program alone.
class StandardLengthTally {
public:
    void add(int16_t futosaIndex, int16_t teijyakuIndex, Currency kg);
    Currency cell(int16_t futosaIndex, int16_t teijyakuIndex) const;
    // The sum over the standard lengths of each length's weight rounded half
    // up to whole kilograms; 0 for an index out of range (-1).
    Currency roundedTotal(int16_t futosaIndex) const;

private:
    std::array<std::array<Currency, 19>, 13> m_cells{};
};

// --- pictures ----------------------------------------------------------------

// Shape pictures of one print: each shape's command lines are read once, and
// a shape that cannot be drawn is reported once ("Error_Print_GroupKeijouImage")
// and then drawn as far as it goes without a further message.
class ShapeDrawings {
public:
    explicit ShapeDrawings(Session& s) : m_s(s) {}
    // Draws the shape with its origin (the printer position of the shape
    // point (0, 4000)) at (x, y); the context is left as it was.
    // `profile` gives the picture's numbers (a tag picture's, say).
    void draw(PrintContext& p, double x, double y, int32_t shapeCode, const std::array<int32_t, 10>& dims,
              const ShapePrintProfile& profile = {});

private:
    Session& m_s;
    std::map<int32_t, std::optional<QStringList>> m_commands;  // nullopt: could not be read
    std::set<int32_t> m_reported;
};

// A picture file of the data folder (a Windows-style path a checked name
// made) painted scaled into a rectangle; nothing when the path is empty or
// the file is missing or unreadable. Returns whether it painted.
bool paintPictureFile(PrintContext& p, const QString& windowsPath, double x, double y, double w, double h);

} // namespace qmv::shared::reports
