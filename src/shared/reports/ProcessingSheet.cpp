/*
 * Prints the rows of 加工テーブル as ruled sheets of twenty lines, either as an estimate or as a slip
 * grouped by diameter. printProcessingSheet turns the chosen document into a SheetKind, builds the
 * query from it, reads the rows and lets a SheetPrinter draw them inside runReport. SheetPrinter
 * asks SlotPages for a slot per row, and the hooks it hands over draw the header and footer around
 * the rows. Weighing happens while a line is drawn, so the sums that the footer and the diameter
 * block print are complete only once their lines are drawn; both clear their sums after printing.
 */
#include "shared/reports/ProcessingSheet.h"

#include "shared/reports/ReportKit.h"

#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/CodeTables.h"
#include "shared/ProjectDatabaseVersion.h"
#include "shared/Session.h"
#include "shared/list/LineWeights.h"
#include "shared/list/ListLine.h"
#include "shared/list/ListPictures.h"


#include <vector>

namespace qmv::shared::reports {

namespace {

using list::ListLine;
using list::OptInt;

// --- what differs between the documents ------------------------------------

struct Legend {
    double x = 0;
    QString star;       // when a ★ line is on the sheet
    QString urubon;     // when a Ｕ line is on the sheet
    QString separator;  // between the two when both are
};

// The initial values are those of the whole-list estimate, so kindOf sets only what a document
// changes.
struct SheetKind {
    QString title;
    bool ranged = false;        // rows of a 行No range
    bool slip = false;          // 送り状: by diameter, a block closing each
    bool pageOfFirstRow = false;  // the page label is the 頁 of the sheet's first row
    bool pageRowColumn = false; // the 頁行 column
    double diameterHeadX = 5400;
    double kashoX = 7095;
    double markSize = 8;
    double scanX = 2455, scanWidth = 2000;  // shape-area scan of a read-sheet line
    // Stays empty on the slips; the footer then prints no explanation of the marks.
    std::optional<Legend> legend;
};

const QString kEstimate = QStringLiteral("鉄　筋　積　算　書");
const QString kSlip = QStringLiteral("送　　　り　　　状");

// Needs no separator: the ★ text ends in a full-width space of its own, so the Ｕ text can follow
// it directly.
Legend wholeSheetLegend()
{
    return {6950, QStringLiteral("★は高強度せん断補強筋　"), QStringLiteral("Uはウルボン　"), QString()};
}

SheetKind kindOf(SheetDocument d)
{
    SheetKind k;
    switch (d) {
    case SheetDocument::WholeList:
        k.title = kEstimate;
        k.legend = wholeSheetLegend();
        break;
    case SheetDocument::PageRange:
    case SheetDocument::PageRangeSlip:
        k.ranged = true;
        k.slip = d == SheetDocument::PageRangeSlip;
        k.title = k.slip ? kSlip : kEstimate;
        // An estimate is ordered by 頁, so its first row can name the sheet. A slip is ordered by
        // 太さ and mixes 頁 values, so it keeps the running sheet number.
        k.pageOfFirstRow = !k.slip;
        k.diameterHeadX = 5380;
        k.kashoX = 7115;
        k.scanX = 2470;
        if (!k.slip)
            k.legend = wholeSheetLegend();
        break;
    case SheetDocument::PageRowRange:
    case SheetDocument::PageRowRangeSlip:
        k.ranged = true;
        k.slip = d == SheetDocument::PageRowRangeSlip;
        k.title = k.slip ? kSlip : kEstimate;
        k.pageOfFirstRow = !k.slip;
        k.pageRowColumn = true;
        k.markSize = 6;
        // The 頁行 text takes the left end of the shape column from 2460, so the scan starts further
        // right and is narrower: 3050 + 1900 = 4950, still left of the rule at 5350.
        k.scanX = 3050;
        k.scanWidth = 1900;
        if (!k.slip)
            k.legend = Legend{150, QStringLiteral("★はNXW"), QStringLiteral("Uはウルボン"), QStringLiteral("　")};
        break;
    }
    return k;
}

// --- the rows ---------------------------------------------------------------

struct SheetQuery {
    // The values of params bind to the question marks by position, so a condition and its value
    // must be appended together and in the same order.
    QString sql;
    QVariantList params;
};

SheetQuery sheetQuery(const SheetKind& kind, const SheetChoice& choice, const SheetSettings& settings)
{
    QStringList where;
    QVariantList params;
    if (kind.ranged) {
        where << QStringLiteral("行No BETWEEN ? AND ?");
        params << choice.firstGyoNo << choice.lastGyoNo;
    }
    // The machine condition needs autoMachine 1 and a filter other than 1. Filter 2 takes rows
    // with a machine; any other value, 0 included, takes rows without one.
    if (settings.autoMachine == 1 && choice.machineFilter != 1) {
        if (choice.machineFilter == 2) {
            where << QStringLiteral("加工機ID > ?");
            // A row without a machine holds Null or one blank. Comparing Null with > yields no
            // match in SQL, so this one test leaves out both kinds; the opposite case below has to
            // ask for Null explicitly.
            params << QStringLiteral(" ");
        } else {
            where << QStringLiteral("(加工機ID IS NULL OR 加工機ID = ?)");
            params << QStringLiteral(" ");
        }
    }
    SheetQuery q;
    q.sql = QStringLiteral("SELECT * FROM 加工テーブル");
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Rows without a diameter sort first; the slip leaves them out.
    q.sql += kind.slip ? QStringLiteral(" ORDER BY 太さ, 形状No, 伸切寸, 頁, 行") : QStringLiteral(" ORDER BY 頁, 行");
    q.params = params;
    return q;
}

std::vector<ListLine> readRows(Database& db, const SheetQuery& query)
{
    // Of the columns outside the line model the sheet prints the cuts only.
    return list::readLines(db, query.sql, query.params, list::OtherColumns::only({QStringLiteral("切断")}));
}

// --- the page ---------------------------------------------------------------

constexpr double kRowTop = 1650;
constexpr double kRowPitch = 700;
constexpr double kFooterY = 15900;
constexpr int kSlots = 20;

// Slots count from 0: slot 0 starts at 1650 and slot 19 at 1650 + 19 × 700 = 14950, ending at
// 15650, above the frame's lower edge (15775) and the footer line (15900).
double rowTop(int slot)
{
    return kRowTop + kRowPitch * slot;
}

// A text item; blank texts are left out (they would print nothing).
void put(PrintContext& p, double x, double y, const QString& text, double size, bool bold = false)
{
    if (text.trimmed().isEmpty())
        return;
    cell(p, x, y, text, size, bold);
}

// Widens to the type patternField takes and keeps Null as "no value", so that an empty quantity is
// not turned into 0 on the way.
std::optional<int64_t> opt(const OptInt& v)
{
    return v ? std::optional<int64_t>(*v) : std::nullopt;
}

// The width covers the digits only; the unit is appended behind them. Callers round to whole
// kilograms first.
QString kgField(Currency kg, int width)
{
    return patternField(std::optional<Currency>(kg), QStringLiteral("#,###,###"), width) + QStringLiteral(" ㎏");
}

// Not empty, not the text "Null", not only blanks.
bool filled(const QString& t)
{
    const QString trimmed = t.trimmed();
    return !trimmed.isEmpty() && trimmed != QStringLiteral("Null");
}

// The column rules are the same for all documents. The 頁行 head has no rule of its own: at 2600 it
// lies inside the shape column, which runs from 2450 to 5350.
RuledTable sheetTable(const SheetKind& kind)
{
    RuledTable t;
    t.left = 150;
    t.top = 1300;
    t.right = 11280;
    t.bottom = 15775;
    t.frameWidth = 5;
    t.columns = {2450, 5350, 5650, 6390, 7035, 7585, 8330, 9430, 10180, 10730, 11280};
    t.columnWidth = 2;
    t.headRuleY = kRowTop;
    t.headRuleWidth = 5;
    t.rows = kSlots;
    t.rowPitch = kRowPitch;
    t.rowRuleWidth = 2;
    t.headY = 1350;
    t.headSize = 11;
    t.headBold = true;
    t.heads = {{450, QStringLiteral("名  称 ・ 符  号")}};
    if (kind.pageRowColumn)
        t.heads.push_back({2600, QStringLiteral("頁行")});
    const std::vector<RuledTable::Head> rest = {
        {3550, QStringLiteral("形  状")}, {kind.diameterHeadX, QStringLiteral("Ｄ")},
        {5800, QStringLiteral("切寸")},   {6490, QStringLiteral("本数")},
        {7105, QStringLiteral("ヶ所")},   {7745, QStringLiteral("合計")},
        {8380, QStringLiteral("本数/定尺")}, {9580, QStringLiteral("総計")},
        {10230, QStringLiteral("圧接")},  {10780, QStringLiteral("切断")},
    };
    t.heads.insert(t.heads.end(), rest.begin(), rest.end());
    return t;
}

// One print: the rows, the sums of the sheet in progress and of the
// diameter group, and the print's own standard-length tally.
class SheetPrinter {
public:
    // Keeps references to the kind, choice, settings and print context, so these must outlive the
    // printer. The project database must be open, because its version is read here: 符号 is cut to 8
    // characters, or to 5 when the version is 0.
    SheetPrinter(Session& s, const SheetKind& kind, const SheetChoice& choice, const SheetSettings& settings,
                 PrintContext& p)
        : m_s(s), m_kind(kind), m_choice(choice), m_settings(settings), m_p(p), m_table(sheetTable(kind)),
          m_shapes(s), m_fugoWidth(projectDatabaseVersion(*s.dbGenba) != 0 ? 8 : 5)
    {
    }

    void print(const std::vector<ListLine>& rows, const PageProgress& progress)
    {
        // Declared outside the loop because the label hook captures it. The loop moves it on
        // before asking for a slot, so a sheet opened for that slot takes its label from the row
        // about to be drawn.
        size_t current = 0;
        SlotPages::Hooks hooks;
        hooks.label = [&](int32_t sheet) { return m_kind.pageOfFirstRow ? rows[current].page : sheet; };
        hooks.header = [&](PrintContext& p, int32_t label) { header(p, label); };
        hooks.footer = [&](PrintContext&, bool last) { footer(last); };
        SlotPages pages(m_p, kSlots, progress, hooks);
        for (current = 0; current < rows.size(); ++current) {
            const ListLine& line = rows[current];
            const int slot = pages.next();
            drawLine(line, slot);
            if (!m_kind.slip)
                continue;
            // Must follow drawLine, which leaves the weight of this line in m_lineGrams.
            m_groupGrams += m_lineGrams;
            m_groupUrubon = m_groupUrubon || (line.yobi2 && *line.yobi2 == 2);
            // The slip's rows are sorted by 太さ, so a group is one unbroken run, ending at the last
            // row or where the next diameter differs. With 10, 10, 13 the block for 10 follows the
            // second row and the block for 13 the third.
            const bool groupEnds = current + 1 == rows.size() || rows[current + 1].futosa != line.futosa;
            if (groupEnds) {
                // Printed before the sheet is ended, since it belongs on the footer line of the
                // group's last sheet. Reading the diameter without a test relies on
                // printProcessingSheet having dropped the rows that lack one.
                diameterBlock(*line.futosa);
                // Starts the next diameter on a new sheet. After the last row there is nothing to
                // separate, and finish() below ends the print.
                if (current + 1 < rows.size())
                    pages.endPage();
            }
        }
        pages.finish();
    }

private:
    void header(PrintContext& p, int32_t label)
    {
        cell(p, 3800, 200, m_kind.title, 20, true);
        projectLine(p, 200, 800, m_s.CurKojNa, m_s.CurKojLongNa, m_choice.longName);
        pageLabel(p, 9500, 200, label);
        drawRuledTable(p, m_table);
    }

    void drawLine(const ListLine& line, int slot)
    {
        PrintContext& p = m_p;
        const double T = rowTop(slot);
        const std::optional<list::ScannedPictureFiles> scans =
            list::scannedPictureFiles(m_s.SentakuDBMei, line.yobi6, QStringLiteral(".bmp"));
        // Shape number 0 marks a line read from a hand-written sheet: its name and shape are
        // pictures instead of text and drawing. A Null shape number is not such a line; it prints
        // its name texts and leaves the shape cell empty.
        const bool readSheet = line.keijoNo && *line.keijoNo == 0;

        if (m_kind.pageRowColumn)
            put(p, 2460, T + 10,
                patternField(std::optional<int64_t>(line.page), QStringLiteral("####"), 4) + QStringLiteral("/")
                    + patternField(std::optional<int64_t>(line.row), QStringLiteral("##"), 2),
                8);

        // Name cell.
        if (readSheet) {
            if (scans)
                paintPictureFile(p, scans->name, 170, T + 20, 1200, 500);
        } else {
            // An ordinary line may carry a picture too, but it is painted only when 予備6 starts
            // with this folder, in any letter case. It goes into the lower left of the shape
            // column, and the name texts are printed as well.
            if (scans && line.yobi6.startsWith(QStringLiteral("\\QMV\\DATA\\"), Qt::CaseInsensitive))
                paintPictureFile(p, scans->name, 2500, T + 300, 800, 1000.0 / 3.0);
            if (filled(line.buKaiMeiFu)) {
                // Only the text before the first carriage return is printed here; a value without
                // one prints nothing in this place.
                const qsizetype cr = line.buKaiMeiFu.indexOf(QLatin1Char('\r'));
                if (cr >= 0)
                    put(p, 180, T + 20, line.buKaiMeiFu.left(cr), 10);
            }
            if (filled(line.meisyo))
                put(p, 180, T + 240, line.meisyo.trimmed(), 10);
            if (filled(line.fugo))
                put(p, 1460, T + 240, line.fugo.trimmed().left(m_fugoWidth), 10);
            if (filled(line.tori1))
                put(p, 180, T + 470, line.tori1.left(7) + QStringLiteral("通 "), 10);
            // A tooriKai other than 0 suppresses this part. Both this branch and the next draw ～
            // at 1600, so a range with one end still shows it, and a range with both ends shows
            // the two on the same spot.
            if (!line.tori2.trimmed().isEmpty() && m_settings.tooriKai == 0) {
                put(p, 1250, T + 470, line.tori2.trimmed().left(3), 10);
                put(p, 1600, T + 470, QStringLiteral("～"), 10);
            }
            if (filled(line.tori3)) {
                put(p, 1600, T + 470, QStringLiteral("～"), 10);
                put(p, 1820, T + 470, line.tori3.trimmed().left(3), 10);
            }
        }

        // Steel-class mark.
        if (line.yobi2 && *line.yobi2 == 3) {
            put(p, 5450, T + 100, QStringLiteral("★"), m_kind.markSize);
            // Remembered until the footer, which explains only the marks that occur on its own
            // sheet.
            m_star = true;
        } else if (line.yobi2 && *line.yobi2 == 2) {
            put(p, 5450, T + 100, QStringLiteral("Ｕ"), m_kind.markSize);
            m_urubon = true;
        }

        // Quantities.
        const double y = T + 250;
        put(p, 5390, y, rightField(line.futosa ? QString::number(*line.futosa) : QString(), 2), 11);
        put(p, 5670, y, patternField(opt(line.kirisun), QStringLiteral("##,###"), 6), 11);
        put(p, 6430, y, patternField(opt(line.honsu), QStringLiteral("#,###"), 5), 11);
        put(p, m_kind.kashoX, y, patternField(opt(line.kasho), QStringLiteral("#,###"), 4), 11);
        put(p, 7645, y, patternField(opt(line.goukei), QStringLiteral("##,###"), 6), 11);
        put(p, 8340, y, patternField(opt(line.honTei), QStringLiteral("####"), 4), 11);
        if (line.honTei) {
            // The slash appears when either side of it is above 0: 0 bars with a standard length
            // of 6.5 still gets one, 0 bars with no length does not.
            const bool slash = *line.honTei > 0 || (line.teijyaku && *line.teijyaku > Currency());
            if (slash)
                put(p, 8840, y, QStringLiteral("/"), 11);
            put(p, 8940, y, patternField(line.teijyaku, QStringLiteral("##.0"), 4), 11);
        }
        // Needed even when no weights are printed, because print() takes the line's weight for the
        // slip's diameter group from it.
        weigh(line, T);
        put(p, 9490, y, patternField(opt(line.souKei), QStringLiteral("##,###"), 6), 11);
        if (line.honTei) {
            put(p, 10240, y, patternField(opt(line.assetu), QStringLiteral("###0"), 4), 11);
            put(p, 10790, y, patternField(std::optional<int64_t>(cuts(line)), QStringLiteral("###0"), 4), 11);
        }

        // Shape cell.
        if (readSheet) {
            if (scans)
                paintPictureFile(p, scans->shape, m_kind.scanX, T + 20, m_kind.scanWidth, 500);
        } else if (line.keijoNo) {
            // Null dimensions become 0, so the drawing receives ten numbers whatever the row
            // holds.
            std::array<int32_t, 10> dims{};
            for (size_t k = 0; k < dims.size(); ++k)
                dims[k] = line.sunpo[k].value_or(0);
            m_shapes.draw(p, 3050, T + 50, *line.keijoNo, dims);
        }
    }

    // A Null or absent 切断 counts as 0 and so prints as a digit, not as a blank.
    static int64_t cuts(const ListLine& line)
    {
        const QVariant v = line.other.value(QStringLiteral("切断"));
        return v.isNull() ? 0 : v.toLongLong();
    }

    // Every line with a diameter is weighed, into the sheet's sums, the
    // slip's group and the print's tally; the setting only says what prints.
    void weigh(const ListLine& line, double T)
    {
        // Cleared before the early return, so that a line without a diameter leaves 0 and not the
        // weight of the line before it.
        m_lineGrams = Currency();
        if (!line.futosa)
            return;
        list::LineWeightInput in;
        in.futosa = *line.futosa;
        in.goukei = line.goukei.value_or(0);
        in.kirisun = line.kirisun.value_or(0);
        in.teijyaku = line.teijyaku;
        in.souKei = line.souKei.value_or(0);
        const list::LineWeights w = list::lineWeights(in);
        // Two units run side by side from here: fitted weights are summed in grams,
        // standard-length weights in kilograms.
        m_lineGrams = w.fittedGrams;
        m_sheetGrams += w.fittedGrams;
        m_sheetStandardKg += w.standardKg;
        m_tally.add(w.tallyFutosaIndex, w.tallyTeijyakuIndex, w.standardExactKg);
        if (m_settings.weights != 1 || *line.futosa <= 0)
            return;
        put(m_p, 7635, T + 450, patternField(std::optional<Currency>(w.fittedKg()), QStringLiteral("###,###"), 7), 9);
        // The standard-length weight is printed only for a length found in the standard-length
        // table; other lines show their fitted weight alone.
        const bool standard = line.teijyaku && Get_TeijyakuIndex(line.teijyaku->toDouble()) >= 0;
        if (standard)
            put(m_p, 8580, T + 450, patternField(std::optional<Currency>(w.standardKg), QStringLiteral("###,###"), 7),
                9);
    }

    // With weights 1 or 2 the line is printed on all sheets but a last one whose two sums are both
    // 0. The legend depends on the same test, so with weights 0 it is left out too. The clearing
    // at the end runs in either case; without it a sheet's weights and marks would carry over to
    // the next.
    void footer(bool last)
    {
        const bool print = (m_settings.weights == 1 || m_settings.weights == 2)
                           && (!last || m_sheetGrams != Currency() || m_sheetStandardKg != Currency());
        if (print) {
            if (m_kind.legend && (m_star || m_urubon)) {
                const Legend& l = *m_kind.legend;
                QString text = m_star ? l.star : QString();
                if (m_star && m_urubon)
                    text += l.separator;
                if (m_urubon)
                    text += l.urubon;
                put(m_p, l.x, kFooterY, text, 12);
            }
            put(m_p, 2850, kFooterY, QStringLiteral("ページ"), 12);
            put(m_p, 3550, kFooterY, QStringLiteral("取付重量"), 12);
            // Grams are summed first and rounded once. Two lines of 600 g make 1.2 and print as 1
            // ㎏, where rounding each line would have made 2.
            put(m_p, 4500, kFooterY, kgField(list::halfUpWholeKg(m_sheetGrams / Currency::fromLong(1000)), 9), 12);
        }
        m_sheetGrams = Currency();
        m_sheetStandardKg = Currency();
        m_star = false;
        m_urubon = false;
    }

    // Shares the footer line with the sheet's own weight: its items stand left of 2850 and from
    // 5950 on, leaving the space between to footer(). Slips have no legend, so the left end is
    // free. A diameter without a known unit mass leaves that place blank.
    void diameterBlock(int32_t diameter)
    {
        // One Ｕ line is enough to mark the whole group; its block then omits the standard-length
        // weight.
        const bool u = m_groupUrubon;
        const std::optional<Currency> unit = list::unitMassKgPerMetre(diameter);
        put(m_p, 150, kFooterY, u ? QStringLiteral("Ｕ") : QStringLiteral("Ｄ"), 12);
        put(m_p, 400, kFooterY, rightField(QString::number(diameter), 2), 12);
        put(m_p, 950, kFooterY, u ? QStringLiteral("Ｕ単重") : QStringLiteral("Ｄ単重"), 12);
        if (unit)
            put(m_p, 1850, kFooterY, patternField(unit, QStringLiteral("##.000"), 6), 12);
        put(m_p, 5950, kFooterY, QStringLiteral("取付重量"), 12);
        put(m_p, 7035, kFooterY, kgField(list::halfUpWholeKg(m_groupGrams / Currency::fromLong(1000)), 9), 12);
        if (!u) {
            const int16_t index = Get_FutosaIndex(static_cast<int16_t>(diameter));
            put(m_p, 8680, kFooterY, QStringLiteral("定尺重量"), 12);
            put(m_p, 9630, kFooterY, kgField(m_tally.roundedTotal(index), 9), 12);
        }
        m_groupGrams = Currency();
        m_groupUrubon = false;
    }

    Session& m_s;
    const SheetKind& m_kind;
    const SheetChoice& m_choice;
    const SheetSettings& m_settings;
    PrintContext& m_p;
    RuledTable m_table;
    ShapeDrawings m_shapes;
    int m_fugoWidth;

    Currency m_lineGrams;        // fitted weight of the line just drawn
    Currency m_sheetGrams;       // fitted weights of the sheet, grams
    Currency m_sheetStandardKg;  // standard-length weights of the sheet, kg
    bool m_star = false;
    bool m_urubon = false;
    Currency m_groupGrams;       // slip: fitted weights of the diameter, grams
    bool m_groupUrubon = false;  // slip: a ウルボン line of the diameter
    // Not cleared between groups. Each diameter forms a single group, so its entry is complete,
    // and holds no other group's weight, when diameterBlock reads it.
    StandardLengthTally m_tally;
};

} // namespace

// Throws DbError when no project database is open. NoData is returned before runReport is called,
// so an empty selection starts no print.
SheetOutcome printProcessingSheet(Session& s, const SheetChoice& choice, const SheetSettings& settings,
                                  const PageProgress& progress)
{
    if (!s.dbGenba)
        throw DbError("the project database is not open");
    const SheetKind kind = kindOf(choice.document);
    std::vector<ListLine> rows = readRows(*s.dbGenba, sheetQuery(kind, choice, settings));
    // Done before the test for empty rows, so a slip whose rows all lack a diameter counts as
    // NoData. The grouping in SheetPrinter::print relies on it as well.
    if (kind.slip)
        std::erase_if(rows, [](const ListLine& l) { return !l.futosa; });
    if (rows.empty())
        return SheetOutcome::NoData;
    runReport(s, 1, 2, progress, [&](PrintContext& p, const PageProgress& pageProgress) {
        // Created inside the callback, so the sums and the tally start from zero with the print.
        SheetPrinter printer(s, kind, choice, settings, p);
        printer.print(rows, pageProgress);
    });
    return SheetOutcome::Printed;
}

} // namespace qmv::shared::reports
