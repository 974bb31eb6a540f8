/*
 * Draws the steps that tally reports share on a PrintContext and wraps them in a print run that
 * selects a printer and later restores it. A run goes through runPrint, whose draw callback places
 * texts, rules, tables and shape pictures; page breaks come from SlotPages, which reports each
 * sheet to the progress callback before its header. The context carries state from call to call
 * (position, font, DrawWidth), so each helper either sets what it needs or relies on what the
 * previous one left. Number and date helpers only build strings, mostly padded to fixed widths by
 * rightField, and all era names come from eraOfTypedYear.
 */
#include "shared/reports/ReportKit.h"

#include "platform/core/MessageService.h"
#include "platform/print/PrintContext.h"
#include "shared/ReportPrinter.h"
#include "shared/Session.h"
#include "shared/ShapePicture.h"
#include "shared/list/LineWeights.h"
#include "shared/list/ListPictures.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace qmv::shared::reports {

QString reportFont()
{
    return QStringLiteral("ＭＳ ゴシック");
}

int32_t AnsiLenB(const QString& text)
{
    return vb::LenB(text);
}

double lineHeight(PrintContext& p)
{
    const double x = p.CurrentX;
    const double y = p.CurrentY;
    // The line end moves both coordinates, so both were saved above; only the vertical step is
    // wanted.
    p.Print();
    const double h = p.CurrentY - y;
    p.CurrentX = x;
    p.CurrentY = y;
    return h;
}

void pageStart(PrintContext& p)
{
    // Only the side effect of the empty Print matters here; the measured height is dropped.
    lineHeight(p);
}

void setFont(PrintContext& p, double size, bool bold)
{
    p.setFontName(reportFont());
    p.setFontSize(size);
    p.setFontBold(bold);
}

void textAt(PrintContext& p, double x, double y, const QString& text)
{
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(text);
}

void textAtKeep(PrintContext& p, double x, double y, const QString& text)
{
    p.CurrentY = y;
    p.CurrentX = x;
    p.Print(text, false);
}

// Leaves DrawWidth at the last rule's width, which a following ruleAt then draws with.
void drawRules(PrintContext& p, const Grid& g, const std::vector<Rule>& rules)
{
    for (const Rule& r : rules) {
        p.DrawWidth = r.width;
        p.Line(r.x1, g.Y(r.k1), r.x2, g.Y(r.k2));
    }
}

void ruleAt(PrintContext& p, double x1, double x2, double y)
{
    p.Line(x1, y, x2, y);
}

QString rightField(const QString& text, int width)
{
    // With width 5, "12" becomes "   12", while "1234567" becomes "34567": an overlong number
    // loses its leading digits without any sign, so widths must cover the largest value.
    return (QString(width, QLatin1Char(' ')) + text).right(width);
}

QString hashes(Currency v)
{
    return vb::Format(v, QStringLiteral("#,###"));
}

QString hashes(int64_t v)
{
    // Currency's raw value counts ten-thousandths, so 12 is passed as 120000. The product
    // overflows int64_t beyond about 9.2 × 10^14.
    return hashes(Currency::fromRaw(v * 10000));
}

QString hashesZero(Currency v)
{
    return vb::Format(v, QStringLiteral("#,##0"));
}

QString hashesZero(int64_t v)
{
    return hashesZero(Currency::fromRaw(v * 10000));
}

QString twoDecimals(double v)
{
    return vb::Format(v, QStringLiteral("0.00"));
}

QString field(Currency v, int width)
{
    return rightField(hashes(v), width);
}

QString field(int64_t v, int width)
{
    return rightField(hashes(v), width);
}

namespace {

// Whole kilograms, halves away from zero.
int64_t wholeKilograms(Currency kg)
{
    // Works on the raw ten-thousandths, where 5000 is half a kilogram. 999.6 kg is raw 9996000,
    // plus 5000 and divided gives 1000. Integer division truncates toward zero, so negatives are
    // negated first: -2.5 kg gives -3.
    const int64_t raw = kg.raw();
    const int64_t half = 5000;
    return raw >= 0 ? (raw + half) / 10000 : -((-raw + half) / 10000);
}

struct Era {
    const char* name;
    QDate start;
};

// Must stay in ascending order of start date: eraIndexOf keeps the last match, and eraOfTypedYear
// steps to the previous era by index - 1. The names are UTF-8 bytes and need QString::fromUtf8.
const std::array<Era, 5>& eras()
{
    static const std::array<Era, 5> list = {{
        {"明治", QDate(1868, 1, 1)},
        {"大正", QDate(1912, 7, 30)},
        {"昭和", QDate(1926, 12, 25)},
        {"平成", QDate(1989, 1, 8)},
        {"令和", QDate(2019, 5, 1)},
    }};
    return list;
}

// Index of the era a date falls in (the first era for earlier dates).
int eraIndexOf(const QDate& d)
{
    // Runs through the whole list so that the latest era already begun wins; a start date itself
    // belongs to the new era, so 2019-05-01 gives 令和 and the day before 平成.
    int i = 0;
    for (int k = 0; k < static_cast<int>(eras().size()); ++k)
        if (d >= eras()[k].start)
            i = k;
    return i;
}

} // namespace

QString weightText(Currency kg)
{
    // Rounding comes before the choice of format, so 999.6 kg prints as "1 t 000 Kg". The
    // kilograms after the tonnes are zero-padded to three digits: 12005 gives "12 t 005 Kg".
    // Negative weights take the plain Kg form.
    const int64_t v = wholeKilograms(kg);
    QString text;
    if (v < 1000) {
        text = QString::number(v) + QStringLiteral(" Kg");
    } else {
        text = QString::number(v / 1000) + QStringLiteral(" t ")
            + QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0')) + QStringLiteral(" Kg");
    }
    return rightField(text, 14);
}

QString weightTextOnSum(Currency kg)
{
    // Compares the unrounded weight with 1000 kg. Only sums from 999.5 up to just under 1000 come
    // out differently from weightText.
    if (kg < Currency::fromRaw(1000LL * 10000))
        return rightField(QString::number(wholeKilograms(kg)) + QStringLiteral(" Kg"), 14);
    return weightText(kg);
}

QString Get_GengouMei(const QString& yymmdd, const QDate& today)
{
    // Blanks become zeros so that each two-character part parses: " 7 5 1" turns into "070501".
    // The year part has at most two characters, so it is always read as an era year, not a western
    // one.
    QString d = yymmdd;
    d.replace(QLatin1Char(' '), QLatin1Char('0'));
    return eraOfTypedYear(d.left(2), d.mid(2, 2), d.mid(4, 2), today).era;
}

QString Get_KojiNaLine(const QString& name, int32_t splitAt)
{
    // A negative split counts as 0, which puts the whole name into the rest.
    const int n = std::max(0, splitAt);
    const QString first = name.left(n);
    const QString rest = name.size() > n ? name.mid(n) : QString();
    return AnsiLenB(first) >= AnsiLenB(rest) ? first : rest;
}

// The size is set on the context before each tooWide call, so the callback can measure directly.
// The loop ends because each step shrinks the size until the floor; a start size at or below the
// floor is kept unmeasured.
double fitFontSize(PrintContext& p, double startSize, const std::function<bool(PrintContext&)>& tooWide)
{
    double size = startSize;
    p.setFontSize(size);
    while (size > kSmallestFittedSize && tooWide(p)) {
        size = std::max(kSmallestFittedSize, size - 0.5);
        p.setFontSize(size);
    }
    return size;
}

// A text that is no number comes back unchanged under today's era, so the date line still prints
// what was typed.
EraYear eraOfTypedYear(const QString& year, const QString& month, const QString& day,
                       const QDate& today)
{
    bool ok = false;
    const int typed = year.trimmed().toInt(&ok);
    const int now = eraIndexOf(today);
    if (!ok)
        return {QString::fromUtf8(eras()[now].name), year};
    if (year.trimmed().size() == 4) {
        // A missing or impossible month or day falls back to 31 December, the era in force at the
        // year's end. 2019 with 4 and 30 gives 平成 31; 2019 with blank month and day gives 令和 1.
        QDate d(typed, month.toInt(), day.toInt());
        if (!d.isValid())
            d = QDate(typed, 12, 31);
        const int e = eraIndexOf(d);
        return {QString::fromUtf8(eras()[e].name), QString::number(typed - eras()[e].start.year() + 1)};
    }
    // If today is in 令和 7, a typed 8 is still 令和 8, allowing for next year, but 9 becomes 平成 9.
    // Only one era back is considered, and the now > 0 test keeps the index inside the list.
    const int nowYear = today.year() - eras()[now].start.year() + 1;
    const int e = (typed > nowYear + 1 && now > 0) ? now - 1 : now;
    return {QString::fromUtf8(eras()[e].name), QString::number(typed)};
}

std::optional<QDate> typedDate(const QString& year, const QString& month, const QString& day, bool eraYears,
                               const QDate& today)
{
    bool ok[3] = {};
    int y = year.trimmed().toInt(&ok[0]);
    const int m = month.trimmed().toInt(&ok[1]);
    const int d = day.trimmed().toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || y < 1)
        return std::nullopt;
    // Turns the era year back into a western one: 平成 30 is 1989 + 30 - 1 = 2018. Four-digit years
    // are already western and skip this.
    if (eraYears && year.trimmed().size() != 4) {
        const EraYear e = eraOfTypedYear(year, month, day, today);
        for (const auto& era : eras())
            if (e.era == QString::fromUtf8(era.name))
                y = era.start.year() + y - 1;
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString westernDateLine(const QString& year, const QString& month, const QString& day, int yearWidth)
{
    return rightField(year, yearWidth) + QStringLiteral(" 年 ") + rightField(month, 2) + QStringLiteral(" 月 ")
        + rightField(day, 2) + QStringLiteral(" 日");
}

QString eraDateLine(const QString& year, const QString& month, const QString& day,
                    const QDate& today)
{
    const EraYear e = eraOfTypedYear(year, month, day, today);
    return e.era + QStringLiteral(" ") + rightField(e.year, 2) + QStringLiteral(" 年 ")
        + rightField(month, 2) + QStringLiteral(" 月 ") + rightField(day, 2) + QStringLiteral(" 日");
}

// The long name decides first; the memo matters only when there is none. With longFrom 20, a name
// of 20 characters takes two lines and one of 19 takes one.
NameCase projectNameCase(const QString& longName, const QString& memo, int longFrom)
{
    if (!longName.isEmpty())
        return longName.size() >= longFrom ? NameCase::TwoLines : NameCase::OneLine;
    return memo.isEmpty() ? NameCase::ShortNameNoMemo : NameCase::ShortName;
}

std::vector<std::vector<int>> dealSizes(const std::vector<int>& used, int perPage)
{
    std::vector<std::vector<int>> pages(1);
    for (int d : used) {
        // A page is added only when another size is waiting, so an exact multiple leaves no empty
        // page at the end. Seven sizes at 3 a page give 3, 3 and 1; no sizes give one empty page.
        if (static_cast<int>(pages.back().size()) == perPage)
            pages.emplace_back();
        pages.back().push_back(d);
    }
    return pages;
}

void runReport(Session& s, int32_t orientation, int32_t paper,
               const std::function<void(PrintContext&)>& draw)
{
    runReport(s, orientation, paper, PageProgress{},
              [&](PrintContext& p, const PageProgress&) { draw(p); });
}

void runReport(Session& s, int32_t orientation, int32_t paper, const PageProgress& progress,
               const std::function<void(PrintContext&, const PageProgress&)>& draw)
{
    runPrint(s, [&] { Set_SyukeiPrinter(s, orientation, paper); }, progress, draw);
}

namespace {

// Held in a function-local static, so it exists from first use whatever the start-up order.
// Installing another notice replaces the previous one.
PdfWritten& pdfWrittenNotice()
{
    static PdfWritten notice;
    return notice;
}

} // namespace

void setPdfWrittenNotice(PdfWritten notice)
{
    pdfWrittenNotice() = std::move(notice);
}

void runPrint(Session& s, const std::function<void()>& setUp, const PageProgress& progress,
              const std::function<void(PrintContext&, const PageProgress&)>& draw)
{
    setUp();
    // Each document of the built-in PDF printer is a new file.
    const QString pdfBefore = Printers::lastPdfDocument();
    try {
        // The context lives inside the outer try, so it goes out of scope before Restore_Printer
        // runs, on success and on failure alike.
        auto p = Printers::openContext();
        try {
            draw(*p, progress);
            // Inside the inner try on purpose: a failure while ending the document also discards
            // it.
            p->EndDoc();
        } catch (...) {
            try {
                p->KillDoc();
            } catch (...) {
                // The device already failed; the error that stopped the
                // drawing is the one the caller shows.
            }
            // The handler around KillDoc has finished by now, so this rethrows the error from
            // drawing or EndDoc.
            throw;
        }
    } catch (...) {
        Restore_Printer(s);
        throw;
    }
    Restore_Printer(s);
    const QString pdf = Printers::lastPdfDocument();
    // An unchanged path means this run wrote no new PDF, for instance on another printer. The
    // notice comes after the printer is restored, so nothing it does or throws can leave the
    // report printer selected.
    if (pdf != pdfBefore && QFileInfo::exists(pdf) && pdfWrittenNotice())
        pdfWrittenNotice()(pdf);
}

// --- cells and headings ------------------------------------------------------

void cell(PrintContext& p, double x, double y, const QString& text, double size, bool bold)
{
    setFont(p, size, bold);
    textAt(p, x, y, text);
}

QString patternField(std::optional<Currency> v, const QString& pattern, int width)
{
    return rightField(v ? vb::Format(*v, pattern) : QString(), width);
}

QString patternField(std::optional<int64_t> v, const QString& pattern, int width)
{
    return patternField(v ? std::optional<Currency>(Currency::fromLong(*v)) : std::nullopt, pattern, width);
}

void projectLine(PrintContext& p, double x, double y, const QString& shortName, const QString& formalName,
                 bool useFormal)
{
    const QString name = useFormal ? formalName : shortName;
    // Only a formal name can shrink: 35 characters still print at 14 pt, 36 at 10 pt.
    const double size = useFormal && formalName.size() > 35 ? 10 : 14;
    cell(p, x, y, QStringLiteral("工事名：") + name, size, true);
}

void pageLabel(PrintContext& p, double x, double y, int32_t page)
{
    cell(p, x, y, QStringLiteral("Page：") + rightField(QString::number(page), 5), 11, false);
}

// --- ruled tables ------------------------------------------------------------

void drawRuledTable(PrintContext& p, const RuledTable& t)
{
    // DrawWidth stays in force until changed, so each group of lines sets its own first.
    p.DrawWidth = t.frameWidth;
    p.Line(t.left, t.top, t.right, t.bottom, -1, BoxKind::Box);
    p.DrawWidth = t.columnWidth;
    for (double x : t.columns)
        p.Line(x, t.top, x, t.bottom);
    p.DrawWidth = t.headRuleWidth;
    p.Line(t.left, t.headRuleY, t.right, t.headRuleY);
    p.DrawWidth = t.rowRuleWidth;
    // Starts at 1 because the head rule is already the top of the first row, and stops before the
    // last row's lower edge, which is left to the frame. With headRuleY 1000, pitch 300 and 3
    // rows, the rules fall at 1300 and 1600.
    for (int k = 1; k < t.rows; ++k) {
        const double y = t.headRuleY + t.rowPitch * k;
        p.Line(t.left, y, t.right, y);
    }
    for (const RuledTable::Head& h : t.heads)
        cell(p, h.x, t.headY, h.text, t.headSize, t.headBold);
}

// --- page breaks -------------------------------------------------------------

SlotPages::SlotPages(PrintContext& p, int slotsPerPage, PageProgress progress, Hooks hooks)
    : m_p(p), m_slots(slotsPerPage), m_progress(std::move(progress)), m_hooks(std::move(hooks))
{
}

// Call once for each item, before drawing it. With 2 slots a page, three calls return 0, 1 and 0;
// the third first draws the footer of sheet 1 with last = false, then opens sheet 2. The full page
// is closed only here, when a further item proves that it was not the last.
int SlotPages::next()
{
    if (m_open && m_slot + 1 >= m_slots) {
        // A full page that more items follow.
        if (m_hooks.footer)
            m_hooks.footer(m_p, false);
        m_open = false;
    }
    if (!m_open) {
        // The first sheet needs no NewPage; asking for one would put a blank sheet in front.
        if (m_sheet > 0)
            m_p.NewPage();
        ++m_sheet;
        const int32_t label = m_hooks.label ? m_hooks.label(m_sheet) : m_sheet;
        if (m_progress)
            m_progress(label);
        pageStart(m_p);
        if (m_hooks.header)
            m_hooks.header(m_p, label);
        m_open = true;
        m_slot = -1;
    }
    return ++m_slot;
}

// Meant for when more items follow: the footer gets last = false, and a finish() straight
// afterwards finds no open page and draws no final footer.
void SlotPages::endPage()
{
    if (!m_open)
        return;
    if (m_hooks.footer)
        m_hooks.footer(m_p, false);
    m_open = false;
}

// Without any item no page was opened, so no footer is drawn either. A second call does nothing.
void SlotPages::finish()
{
    if (!m_open)
        return;
    if (m_hooks.footer)
        m_hooks.footer(m_p, true);
    m_open = false;
}

// --- weights -----------------------------------------------------------------

namespace {

// These limits guard the indexing of m_cells and must match its 13 by 19 dimensions in the class.
constexpr int16_t kTallyDiameters = 13;
constexpr int16_t kTallyLengths = 19;

// The default length index lets roundedTotal check a diameter alone.
bool inTally(int16_t futosaIndex, int16_t teijyakuIndex = 0)
{
    return futosaIndex >= 0 && futosaIndex < kTallyDiameters && teijyakuIndex >= 0 && teijyakuIndex < kTallyLengths;
}

} // namespace

void StandardLengthTally::add(int16_t futosaIndex, int16_t teijyakuIndex, Currency kg)
{
    // Weights with an index out of range, such as -1, are dropped silently and appear in no total.
    if (inTally(futosaIndex, teijyakuIndex))
        m_cells[static_cast<size_t>(futosaIndex)][static_cast<size_t>(teijyakuIndex)] += kg;
}

Currency StandardLengthTally::cell(int16_t futosaIndex, int16_t teijyakuIndex) const
{
    if (!inTally(futosaIndex, teijyakuIndex))
        return {};
    return m_cells[static_cast<size_t>(futosaIndex)][static_cast<size_t>(teijyakuIndex)];
}

Currency StandardLengthTally::roundedTotal(int16_t futosaIndex) const
{
    Currency sum;
    if (!inTally(futosaIndex))
        return sum;
    // Each length is rounded before adding, so the total agrees with a column of rounded figures:
    // three lengths of 10.4 kg give 30, not the 31 that rounding 31.2 would give.
    for (const Currency& c : m_cells[static_cast<size_t>(futosaIndex)])
        sum += shared::list::halfUpWholeKg(c);
    return sum;
}

// --- pictures ----------------------------------------------------------------

void ShapeDrawings::draw(PrintContext& p, double x, double y, int32_t shapeCode,
                         const std::array<int32_t, 10>& dims, const ShapePrintProfile& profile)
{
    const PrintContext::State kept = p.save();
    // The origin travels through the session handed to drawShapeCommands. Restoring the context
    // does not undo these two fields; they keep the last shape's position.
    m_s.KeijouGentenX = x;
    m_s.KeijouGentenY = y;
    try {
        auto it = m_commands.find(shapeCode);
        if (it == m_commands.end()) {
            std::optional<QStringList> lines;
            try {
                lines = readShapeCommands(m_s, shapeCode);
            } catch (const std::exception&) {
                lines.reset();
            }
            // A failed read is stored too, as nullopt, so a shape used many times in one print is
            // not read again each time.
            it = m_commands.emplace(shapeCode, std::move(lines)).first;
        }
        // Thrown to share the handler below with drawing failures, so both give the same single
        // message.
        if (!it->second)
            throw std::runtime_error("shape commands cannot be read");
        drawShapeCommands(m_s, p, *it->second, dims, profile);
    } catch (const PrintError&) {
        // The device failed: that ends the print, not the picture.
        p.restore(kept);
        throw;
    } catch (const std::exception&) {
        p.restore(kept);
        // insert() reports true only the first time a code is added, so one bad shape repeated
        // over many rows shows one message box. The count is by shape code, whatever the
        // dimensions.
        if (m_reported.insert(shapeCode).second)
            MsgBox(QStringLiteral("Error_Print_GroupKeijouImage"), Mb::OKOnly);
        return;
    }
    p.restore(kept);
}

bool paintPictureFile(PrintContext& p, const QString& windowsPath, double x, double y, double w, double h)
{
    if (windowsPath.isEmpty())
        return false;
    // The picture is loaded before anything is painted, so a false return leaves the page
    // untouched and the caller can print something else there.
    const std::optional<QImage> image = shared::list::loadPicture(windowsPath);
    if (!image)
        return false;
    p.PaintPicture(*image, x, y, w, h);
    return true;
}

} // namespace qmv::shared::reports
