#pragma once
// The material table's arithmetic over a copy of a tally result: the
// percentage add-on diameter by diameter, typed bar counts and welds, the
// weight row and the totals, and the revert to the result as it was handed in.
// All of it is exact decimal (Currency; the percentage as a decimal), so a
// product that is exactly a half rounds as the rule says where doubles fall
// just below it. No widgets: the material-table screens of the suite's
// programs sit on this with their differences as parameters.

#include "shared/tally/TallyResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace qmv::shared::tally {

// What differs between the programs' material tables.
struct MaterialPolicy {
    int diameters = 12;       // D10..D51
    int lengths = 18;         // 3.5..12.0 m (19 where 13.0 m is a slot)
    // Weight of one standard bar of diameter index d at length index t.
    std::function<Currency(int d, int t)> barWeight;
    // The tally programs' arithmetic: the add-on leaves welds and cuts as
    // they are and raises the installed weight as Fix(v + v × p ÷ 100 + 0.5);
    // a lowered count drops its fraction towards zero (−10 % of 20 bars
    // leaves 19); a typed count's cell weighs whole kilograms; the totals are
    // the sums of the diameters' weights as they stand. Otherwise the raise
    // is rounded half up (−10 % of 20 bars leaves 18, −100 % nothing).
    bool tallyArithmetic = false;
    // The tally programs' rows: the weight row right under the lengths, then
    // the welds and, with `extraRows`, the coupler, anchor-plate and cut
    // rows, each typed like the welds.
    bool tallyRows = false;
    bool extraRows = false;
    // The totals as the tally makes them: each diameter's weight rounded
    // half up to whole kilograms before it is summed (with tallyArithmetic,
    // which otherwise sums them as they stand).
    bool totalsRounded = false;
    // 明細画面重量表示 = 1: a weight column beside each diameter's counts
    // (column 2d + 1 the counts, 2d + 2 the weights headed by the grade
    // name, with the total rows); otherwise one column per diameter.
    bool weightColumns = false;
};
MaterialPolicy defaultMaterialPolicy();

// The grid rows: 0 steel grade, 1..lengths the standard lengths, then the
// welds, the weight row and the cuts; in the tally programs' order the weight
// row, the welds and, with the extra rows, couplers, anchor plates and cuts.
// A row that is not there is -1.
struct MaterialRows {
    int lengths = 18;
    bool tally = false;
    bool extras = false;
    int grade() const { return 0; }
    int firstLength() const { return 1; }
    int welds() const { return tally ? lengths + 2 : lengths + 1; }
    int weight() const { return tally ? lengths + 1 : lengths + 2; }
    int couplers() const { return tally && extras ? lengths + 3 : -1; }
    int plates() const { return tally && extras ? lengths + 4 : -1; }
    int cuts() const { return !tally ? lengths + 3 : extras ? lengths + 5 : -1; }
    int count() const { return !tally ? lengths + 4 : extras ? lengths + 6 : lengths + 3; }
    // The last row a count may be typed into.
    int lastTyped() const { return tally ? count() - 1 : welds(); }
};

// What was typed into the coupler, anchor-plate and cut rows, last value
// each (0: nothing typed); the landscape sheets show a row for a typed value.
struct TypedMarkers {
    int64_t couplers = 0, plates = 0, cuts = 0;
};

// The number at the start of a text, as the add-on box is read: blanks
// skipped, an optional sign, digits with one decimal point; an empty or
// non-numeric text gives 0. Exact to four decimals.
Currency leadingNumber(const QString& text);

class MaterialEdit {
public:
    explicit MaterialEdit(TallyResult original, MaterialPolicy policy = defaultMaterialPolicy());

    const TallyResult& result() const { return m_result; }
    const TallyResult& original() const { return m_original; }
    MaterialRows rows() const { return {m_policy.lengths, m_policy.tallyRows, m_policy.extraRows}; }
    const TypedMarkers& typedMarkers() const { return m_markers; }
    int diameters() const { return m_policy.diameters; }

    // One add-on step: raises diameter d's bar counts, cell and total
    // standard weights, fitted weight, welds and cuts by `percent` per cent
    // (n + p/100 × n rounded half up; Fix(p/100 × n + 0.5) with the tally
    // programs' arithmetic), then sums both totals anew. A count that
    // would leave the 32-bit range refuses the step (false, nothing changes).
    bool addPercent(int d, Currency percent);
    // Why the add-on box's text cannot raise diameter d (a rate below
    // -100 %, or one that carries its figures out of range), in the words
    // the screen shows; nullopt when the step may run.
    std::optional<QString> percentRefusal(int d, const QString& typed) const;

    // The grid's columns: 13, or 25 with the weight columns.
    bool weightColumns() const { return m_policy.weightColumns; }
    int columnCount() const { return 1 + m_policy.diameters * (m_policy.weightColumns ? 2 : 1); }
    // The diameter index of a grid column (-1 for column 0 and outside).
    int diameterOf(int column) const;
    // The grid column of diameter d's counts.
    int countColumn(int d) const { return m_policy.weightColumns ? 2 * d + 1 : d + 1; }
    bool isWeightColumn(int column) const { return m_policy.weightColumns && column >= 2 && column % 2 == 0; }
    // The heading of a grid column: "m/D", the diameter names, and in the
    // weight columns the diameter's grade name.
    QString columnHeading(int column) const;
    // The typed coupler, anchor-plate and cut values forgotten (値戻し
    // answered No): those rows' cells and totals back to the figures handed
    // in, so no typed value shows or prints; every other edit stays.
    void forgetTypedRows();

    // A typed cell: refused (false, nothing changes) outside the length and
    // weld rows or in column 0, or for anything but half-width digits, or
    // beyond the 32-bit range; an empty text counts 0. A length cell sets the
    // count and its exact weight and sums the weight row and the total; a
    // weld cell sets the welds alone. Columns are 1-based (column d + 1).
    bool enterCell(int row, int column, const QString& text);
    // Whether enterCell would take the text (the grid's check before it hands
    // an edited cell over). With the weight columns the counts take the
    // length rows and the weight columns the weld, coupler, plate and cut
    // rows; grid columns are mapped to their diameter.
    bool accepts(int row, int column, const QString& text) const;

    // Back to the result as it was handed in, nothing typed.
    void revert()
    {
        m_result = m_original;
        m_markers = {};
    }

    // The grid's text of a cell (row and column as the grid numbers them;
    // column 0 holds the row labels): grade names, plain counts and welds,
    // "#,##0" weights and cuts. Empty outside the table.
    QString cellText(int row, int column) const;
    // Column heads: "m/D", then "D10" .. "D51".
    static QString heading(int column);

private:
    void sumTotals();
    // The one-column-per-diameter column of a grid cell that may be typed
    // into, -1 when the cell takes nothing.
    int entryColumn(int row, int column) const;
    bool acceptsIn(int row, int column, const QString& text) const;
    QString countCellText(int row, int column) const;
    TallyResult m_original;
    TallyResult m_result;
    MaterialPolicy m_policy;
    TypedMarkers m_markers;
};

} // namespace qmv::shared::tally
