/*
 * Draws merged and paged name lines as a sheet, one slot of the frame per line.
 * drawNameDetailSheet walks the lines in order and opens a page whenever the page number changes;
 * drawLine fills the slot and gathers in PageMarks what pageEnd prints once that page's lines are
 * done. Page numbers, places on the page, bar choices and weights must already be set in the
 * lines, as nothing here works them out. printNameDetailSheet runs the same walk as a report.
 */
#include "shared/reports/NameDetailSheet.h"

#include "shared/reports/DetailSheet.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/list/ListPictures.h"

#include <array>

namespace qmv::shared::reports {

namespace {

constexpr double kTop = 1300;
constexpr double kBottom = 16125;
constexpr double kFirstSlot = 2000;
constexpr double kSlot = 700;

QString field(int64_t v, const char* pattern, int width)
{
    return patternField(std::optional<int64_t>(v), QString::fromLatin1(pattern), width);
}

// What drawLine gathers over one page for pageEnd; reset at each page start, so legend and weight
// cover that page alone.
struct PageMarks {
    bool star = false;
    bool urubon = false;
    int64_t fittedKg = 0;
};

// `line` is the first of its page and speaks for the rest: mergeNameLines breaks the page when
// name, date, member or floor changes, though an empty value in a later row counts as the same.
void heading(PrintContext& p, const NameLine& line, int page, const NameSheetSettings& st)
{
    cell(p, 3800, 200, QStringLiteral("加  工　明  細　書"), 20, true);
    cell(p, 200, 800, QStringLiteral("工事名：") + st.projectName, 12, true);
    cell(p, 10050, 200, QStringLiteral("ﾍﾟｰｼﾞ:") + field(page, "####", 4), 11, true);
    cell(p, 4000, 620, st.memo, 9, true);
    // Eight blanks stand in for a missing date. Of a longer one the last eight characters print,
    // so 2024/05/01 would come out as 24/05/01.
    const QString date = line.first.yobi7.isEmpty() ? QString(8, QLatin1Char(' ')) : line.first.yobi7;
    cell(p, 9400, 750, QStringLiteral("加工日：") + date.right(8), 11, true);
    // The name line is left out both when no look-up is set and when the look-up finds no row.
    if (st.registeredName) {
        if (const auto text = st.registeredName(line.name()))
            cell(p, 2500, 1080, field(line.name(), "####", 4) + QStringLiteral(" : ") + *text, 11, true);
    }
    const QString member = st.memberName ? st.memberName(line.member()) : QString();
    cell(p, 200, 1080, nameSheetFloorText(line.floor()) + QStringLiteral("  ") + member, 9, true);
}

void frame(PrintContext& p, bool weights)
{
    drawDetailFrame(p, kTop, kBottom, kFirstSlot, 2700);
    if (weights) {
        p.Line(7400, 1650, 10000, 1650);
        // Rules halfway down each slot (2000 + 350 = 2350), parting the counts from the weights
        // below them; these nineteen and the one at 15650 make twenty.
        for (int k = 0; k <= 18; ++k)
            p.Line(7400, 2350 + kSlot * k, 10000, 2350 + kSlot * k);
        p.Line(7400, 15650, 10000, 15650);
    }
    cell(p, 800, 1550, QStringLiteral("行"), 11, true);
    cell(p, 3000, 1550, QStringLiteral("形    状"), 11, true);
    cell(p, 5800, 1550, QStringLiteral("径"), 11, true);
    cell(p, 6600, 1550, QStringLiteral("切寸"), 11, true);
    if (weights) {
        cell(p, 7650, 1350, QStringLiteral("本数"), 11, true);
        cell(p, 7550, 1700, QStringLiteral("取付㎏"), 11, true);
        cell(p, 8650, 1350, QStringLiteral("定尺／本数"), 11, true);
        cell(p, 8650, 1700, QStringLiteral("　定尺㎏"), 11, true);
    } else {
        cell(p, 7650, 1550, QStringLiteral("本数"), 11, true);
        cell(p, 8650, 1550, QStringLiteral("定尺／本数"), 11, true);
    }
    cell(p, 10350, 1550, QStringLiteral("本数"), 11, true);
}

void pageEnd(PrintContext& p, const PageMarks& m)
{
    // Stands in the heading area but is drawn last, because the sum is known only after the page's
    // lines.
    cell(p, 8600, 1000, QStringLiteral("ﾍﾟｰｼﾞ取付重量") + field(m.fittedKg, "###,###", 7) + QStringLiteral(" Kg"), 11, true);
    QString legend;
    if (m.star && m.urubon)
        legend = QStringLiteral("★はNXW　Uはウルボン");
    else if (m.star)
        legend = QStringLiteral("★はNXW");
    else if (m.urubon)
        legend = QStringLiteral("Uはウルボン");
    if (!legend.isEmpty())
        cell(p, 200, 16150, legend, 10, false);
}

void drawLine(Session& s, PrintContext& p, ShapeDrawings& shapes, const NameLine& line, int slot,
              const NameSheetSettings& st, PageMarks& marks)
{
    const double T = kFirstSlot + kSlot * slot;
    // With weights the counts move to the upper half of the slot, leaving T + 450 for the
    // kilograms; without them they sit mid-slot.
    const double upper = st.weights ? T + 50 : T + 250;
    cell(p, 400, T + 100, rightField(QString::number(line.lineOnPage), 5), 11);
    const int32_t cls = line.steelClass();
    if (cls == 3) {
        cell(p, 5800, T + 100, QStringLiteral("★"), 8);
        marks.star = true;
    }
    if (cls == 2)
        marks.urubon = true;
    cell(p, 5700, T + 250,
         (cls == 2 ? QStringLiteral("U ") : QStringLiteral("D ")) + rightField(QString::number(line.futosa()), 2), 11);
    if (cls < 2 && st.gradeName)
        cell(p, 6310, T + 50, st.gradeName(line.futosa()), 11);
    cell(p, 6500, T + 400, field(line.first.kirisun.value_or(0), "##,###", 6), 11);
    cell(p, 7450, upper, field(line.count, "###,###", 7), 11);
    cell(p, 8500, upper, patternField(std::optional<vb::Currency>(line.choice.Tei_Nagasa), QStringLiteral("##.0"), 4), 11);
    cell(p, 9100, upper, QStringLiteral("/"), 11);
    cell(p, 9300, upper, field(line.choice.Tei_Torisu, "####", 4), 11);
    if (st.weights && line.weighed) {
        cell(p, 7440, T + 450, field(line.fittedKg, "###,###", 7), 11);
        cell(p, 8630, T + 450, field(line.standardKg, "##,###,###", 10), 11);
    }
    cell(p, 10050, T + 250, field(line.choice.Tei_Honsu, "#,###,###", 9), 11);
    // Shape 0 has no drawing by number, so the row's scanned pictures are used if found. Such rows
    // are never merged, so `first` is the line's only row.
    if (line.shape() != 0) {
        shapes.draw(p, 2500, T + 50, line.shape(), nameLineDimensions(line));
    } else if (const auto files = list::scannedPictureFiles(s.SentakuDBMei, line.first.yobi6, QStringLiteral(".bmp"))) {
        paintPictureFile(p, files->name, 1570, T + 20, 1200, 500);
        paintPictureFile(p, files->shape, 2800, T + 20, 2000, 500);
    }
    // Adds kilograms already rounded per line: two lines of 10.4 kg give 20, not 21. The sum is
    // kept even when the lines print no weights.
    marks.fittedKg += line.fittedKg;
}

} // namespace

QString nameSheetFloorText(int32_t floor)
{
    static const std::array<const char*, 5> basements{"Ｂ１Ｆ", "Ｂ２Ｆ", "Ｂ３Ｆ", "Ｂ４Ｆ", "Ｂ５Ｆ"};
    switch (floor) {
    case 76: return QStringLiteral("Ｒ Ｆ");
    case 77: return QStringLiteral("ＰＨ");
    case 78: return QStringLiteral("階なし");
    case 0: return QStringLiteral("基礎");
    case 71: return QStringLiteral("外構");
    case 72: return QStringLiteral("立駐");
    case 73: return QStringLiteral("ｺﾞﾐ置場");
    case 74: return QStringLiteral("駐輪場");
    default: break;
    }
    // -1 picks index 0 (Ｂ１Ｆ) and -5 index 4 (Ｂ５Ｆ); the range check keeps the index inside the
    // table, and -6 prints as a plain number.
    if (floor >= -5 && floor <= -1)
        return QString::fromUtf8(basements[size_t(-floor - 1)]);
    return QString::number(floor) + QStringLiteral(" Ｆ");
}

void drawNameDetailSheet(Session& s, PrintContext& p, const std::vector<NameLine>& lines,
                         const NameSheetSettings& settings, const std::function<void(int page)>& onPage)
{
    ShapeDrawings shapes(s);
    PageMarks marks;
    int page = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const NameLine& line = lines[i];
        // `page` starts at 0 and line pages at 1, so the first line opens its page without an end
        // or a NewPage before it.
        if (line.page != page) {
            if (page > 0) {
                pageEnd(p, marks);
                p.NewPage();
            }
            page = line.page;
            marks = {};
            if (onPage)
                onPage(page);
            pageStart(p);
            heading(p, line, page, settings);
            frame(p, settings.weights);
        }
        // lineOnPage counts from 1, slots from 0.
        drawLine(s, p, shapes, line, line.lineOnPage - 1, settings, marks);
    }
    // The loop ends a page only when the next begins, so the last one is closed here; without
    // lines nothing is drawn.
    if (page > 0)
        pageEnd(p, marks);
}

void printNameDetailSheet(Session& s, const std::vector<NameLine>& lines, const NameSheetSettings& settings,
                          const PageProgress& progress)
{
    if (lines.empty())
        return;
    runReport(s, 1, 2, progress, [&](PrintContext& p, const PageProgress& pages) {
        drawNameDetailSheet(s, p, lines, settings, pages);
    });
}

} // namespace qmv::shared::reports
