/*
 * Folds grouped sums of the daily entries into tables and turns tally figures into text. The day
 * and month tables are filled in a fixed order: body cells, then the total rows, then column 13,
 * because each step sums what the one before left in the cells. The project tally is built in a
 * single pass that relies on the sums of one project standing together. The functions that take a
 * DailyEntries only fetch the sums and pass them to the matching builder, so the folding itself
 * needs no database.
 */
#include "shared/tally/ProductionTables.h"

#include "shared/CodeTables.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared::tally {

using reports::rightField;

ReportTable::ReportTable(int rows) : m_rows(rows), m_cells(size_t(rows) * kColumns) {}

const ReportTable::Cell* ReportTable::cell(int col, int row) const
{
    if (col < 0 || col >= kColumns || row < 0 || row >= m_rows)
        return nullptr;
    // Cells lie row after row: column 3 of row 2 is element 2 * 14 + 3 = 31.
    return &m_cells[size_t(row) * kColumns + size_t(col)];
}

void ReportTable::setLabel(int col, int row, const QString& text)
{
    // The lookup is const so that readers and writers share one bounds check; the cast is allowed
    // because this method runs on a non-const table. A position outside the table is ignored.
    if (auto* c = const_cast<Cell*>(cell(col, row))) {
        c->label = text;
        c->isLabel = true;
    }
}

void ReportTable::add(int col, int row, Currency w)
{
    if (auto* c = const_cast<Cell*>(cell(col, row)))
        c->value += w;
}

Currency ReportTable::value(int col, int row) const
{
    const Cell* c = cell(col, row);
    return c ? c->value : Currency();
}

bool ReportTable::isLabel(int col, int row) const
{
    const Cell* c = cell(col, row);
    return c && c->isLabel;
}

QString ReportTable::text(int col, int row) const
{
    const Cell* c = cell(col, row);
    if (!c)
        return {};
    return c->isLabel ? c->label : c->value.toString();
}

QString reportColumnHeading(int col)
{
    if (col >= 1 && col <= 12)
        return QStringLiteral("D%1").arg(Get_Futosa(static_cast<int16_t>(col - 1)));
    return col == 13 ? QStringLiteral("合計") : QString();
}

namespace {

// Column 13 and the total rows: the sums of what the body rows hold.
void addRowTotals(ReportTable& t)
{
    // Covers the total rows as well, which is how the bottom right cell gets its figure, so the
    // column totals must already be in place.
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 1; c <= 12; ++c)
            t.add(13, r, t.value(c, r));
}

void addColumnTotals(ReportTable& t, int totalRow, int firstRow, int lastRow)
{
    for (int c = 1; c <= 12; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            t.add(c, totalRow, t.value(c, r));
}

} // namespace

ReportTable dailyReportTable(const std::vector<DaySum>& sums)
{
    ReportTable t(32);
    for (int r = 0; r < 31; ++r)
        t.setLabel(0, r, QStringLiteral("%1 日").arg(r + 1, 2));
    t.setLabel(0, 31, QStringLiteral("総合計"));
    for (const DaySum& s : sums) {
        const int i = Get_FutosaIndex(static_cast<int16_t>(s.futosa));
        // The day of the month alone picks the row: a period from 21 February to 20 March has its
        // first day in row 20 and its last in row 19.
        if (i >= 0)
            t.add(i + 1, s.day.day() - 1, s.weight);
    }
    addColumnTotals(t, 31, 0, 30);
    addRowTotals(t);
    return t;
}

ReportTable dailyReport(DailyEntries& entries, int32_t projectNo, const DatePeriod& period, WeightBasis basis)
{
    return dailyReportTable(entries.projectDays(projectNo, period, basis));
}

ReportTable monthlyReportTable(const std::vector<DaySum>& sums, const BusinessYear& year)
{
    ReportTable t(15);
    t.setLabel(0, 0, QStringLiteral("前 年"));
    for (int k = 0; k < 12; ++k)
        t.setLabel(0, k + 1, QStringLiteral("%1 月").arg(year.months[size_t(k)], 2));
    t.setLabel(0, 13, QStringLiteral("本年度"));
    t.setLabel(0, 14, QStringLiteral("総合計"));
    for (const DaySum& s : sums) {
        const int i = Get_FutosaIndex(static_cast<int16_t>(s.futosa));
        // Dropping days after the closing date leaves row 0 one meaning: a day that no period
        // holds lies before the business year.
        if (i < 0 || s.day > year.closing)
            continue;
        int row = 0;
        for (int k = 0; k < 12 && row == 0; ++k)
            if (year.periods[size_t(k)].contains(s.day))
                row = k + 1;
        t.add(i + 1, row, s.weight);
    }
    addColumnTotals(t, 13, 1, 12);
    // Stops at row 12, because row 13 is itself a sum and would count the year twice.
    addColumnTotals(t, 14, 0, 12);
    addRowTotals(t);
    return t;
}

ReportTable monthlyReport(DailyEntries& entries, int32_t projectNo, const BusinessYear& year, WeightBasis basis)
{
    // The null start leaves the period open, so that row 0 receives everything before the year.
    return monthlyReportTable(entries.projectDays(projectNo, {QDate(), year.closing}, basis), year);
}

ProjectTally projectTallyOf(const std::vector<ProjectSum>& sums, const std::function<QString(int32_t)>& nameOf)
{
    ProjectTally t;
    std::optional<int32_t> current;
    ProjectTallyRow row;
    bool listed = false;
    // Keeps the finished project only if at least one of its sums was flagged non-zero.
    auto close = [&] {
        if (current && listed)
            t.rows.push_back(row);
    };
    for (const ProjectSum& s : sums) {
        // A change of number ends a project, so sums of one project that were not adjacent would
        // give it two rows.
        if (!current || *current != s.project) {
            close();
            current = s.project;
            row = ProjectTallyRow{};
            row.project = s.project;
            listed = false;
        }
        listed = listed || s.nonZero;
        // Both totals are added before the size is looked up, so a row total can exceed the sum of
        // its twelve cells. value_or starts them at 0 on the first sum, which keeps "no entry"
        // apart from a weight of 0.
        row.total = row.total.value_or(Currency()) + s.weight;
        t.grand = t.grand.value_or(Currency()) + s.weight;
        const int i = Get_FutosaIndex(static_cast<int16_t>(s.futosa));
        if (i >= 0) {
            row.sizes[size_t(i)] = row.sizes[size_t(i)].value_or(Currency()) + s.weight;
            t.sizeTotals[size_t(i)] += s.weight;
        }
    }
    // The last project has no successor to close it. Without any sums, current is still empty and
    // no row is added.
    close();
    for (ProjectTallyRow& r : t.rows)
        r.name = nameOf(r.project);
    return t;
}

ProjectTally projectTally(DailyEntries& entries, const DatePeriod& period, WeightBasis basis,
                          const std::function<QString(int32_t)>& nameOf)
{
    return projectTallyOf(entries.projectSums(period, basis), nameOf);
}

QString tallyName(int32_t project, const std::map<int32_t, QString>& stockNames)
{
    const auto it = stockNames.find(project);
    if (it == stockNames.end() || it->second.trimmed().isEmpty())
        return QString::number(project);
    return it->second;
}

QString tallySizeText(const std::optional<Currency>& v)
{
    return v ? rightField(vb::Format(*v, QStringLiteral("#,###")), 11) : QString();
}

QString tallyTotalText(const std::optional<Currency>& v)
{
    return v ? rightField(vb::Format(*v, QStringLiteral("#,###")), 13) : QString();
}

QString tallyGrandText(const std::optional<Currency>& v, bool zeroAsDigit)
{
    if (!v)
        return {};
    return rightField(vb::Format(*v, zeroAsDigit ? QStringLiteral("#,##0") : QStringLiteral("#,###")), 13);
}

QString totalWeightText(const std::optional<Currency>& grand, int gap)
{
    // Rounds to whole kilograms before splitting, so the kilogram part stays below 1000: 999.5
    // becomes 1000 and shows as 1 t 0 Kg, and 12005 as 12 t 5 Kg, without leading zeros.
    const int64_t t = grand ? grand->toLongHalfUp() : 0;
    const QString head = QStringLiteral("総重量") + QString(gap, QLatin1Char(' '));
    if (t >= 1000)
        return head + rightField(vb::Format(double(t / 1000), QStringLiteral("###,###,###")), 9) + QStringLiteral("t ")
               + vb::Format(double(t % 1000), QStringLiteral("##0")) + QStringLiteral(" Kg");
    return head + rightField(vb::Format(double(t), QStringLiteral("##0")), 3) + QStringLiteral(" Kg");
}

std::vector<std::array<QString, 14>> tallyCells(const ProjectTally& t, bool grandZeroAsDigit)
{
    std::vector<std::array<QString, 14>> out;
    for (const ProjectTallyRow& r : t.rows) {
        std::array<QString, 14> cells;
        cells[0] = r.name;
        for (int i = 0; i < 12; ++i)
            cells[size_t(i) + 1] = tallySizeText(r.sizes[size_t(i)]);
        cells[13] = tallyTotalText(r.total);
        out.push_back(cells);
    }
    // The total row follows even when no project is listed, so the result has at least one row.
    std::array<QString, 14> total;
    total[0] = QStringLiteral("総合計");
    for (int i = 0; i < 12; ++i)
        total[size_t(i) + 1] = rightField(vb::Format(t.sizeTotals[size_t(i)], QStringLiteral("#,###")), 11);
    total[13] = tallyGrandText(t.grand, grandZeroAsDigit);
    out.push_back(total);
    return out;
}

} // namespace qmv::shared::tally
