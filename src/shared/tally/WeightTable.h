#pragma once
// The weight table of the transfer screens (and of the daily-entry
// correction): per diameter D10..D51 the standard-length weight and the
// installed weight of a plan, the user's corrections of them, the totals and
// the loss rate recomputed from what is shown, and the texts of the 4 × 14
// cells the grid shows. No widgets: the grid asks this table for its cells
// and hands typed cells back to it.
//
// Rows 0..11 are the diameters, row 12 the totals, row 13 the loss rate;
// column 0 the label, 1 the standard-length weight, 2 the installed weight,
// 3 their difference. Weights show as whole kilograms "#,##0 ㎏" (rounded
// half up), the loss rate as "#,##0.00 ％".

#include "shared/tally/TallyResult.h"
#include "shared/tally/Transfer.h"

#include <QString>

#include <optional>

namespace qmv::shared::tally {

class WeightTable {
public:
    static constexpr int kCols = 4;
    static constexpr int kRows = 14;
    static constexpr int kTotalRow = 12;
    static constexpr int kLossRow = 13;

    // The figures of a plan (corrections dropped). `labelled`: the current
    // project has its register row, so column 0 carries the row labels.
    void setFigures(const TallyResult& sums, bool labelled);
    // Every weight 0 (a screen that has not summed anything yet).
    void clear(bool labelled);
    // The labels alone, every value cell empty (nothing read yet); the
    // weights are 0 until figures are set.
    void labelsOnly();
    // Per-diameter weights of another source (a day's daily entries), as
    // figures: revert() comes back to them.
    void setWeights(const Arr<Currency, 12>& standard, const Arr<Currency, 12>& installed, bool labelled);
    // Back to the figures last set: the corrections are dropped.
    void revert();

    // A typed cell of column 1 or 2 of a diameter row. The text, without a
    // trailing " ㎏", must be a number (digit grouping, a sign and decimals
    // accepted, within the Currency range); otherwise nothing changes and
    // false is returned. The value is kept as typed; only the texts round.
    bool enter(int row, int col, const QString& text);
    // Whether a cell may be edited at all (columns 1 and 2 of rows 0..11).
    static bool editable(int row, int col);
    // The number a typed cell holds, or nothing.
    static std::optional<Currency> parseWeight(const QString& text);

    QString text(int col, int row) const;
    Currency standardWeight(int d) const { return m_tei[size_t(d)]; }
    Currency installedWeight(int d) const { return m_tori[size_t(d)]; }
    Currency standardTotal() const { return m_teiSou; }
    Currency installedTotal() const { return m_toriSou; }
    double lossRate() const { return m_loss; }
    bool corrected() const;
    // What the commit posts instead of the plan's per-diameter weights.
    WeightCorrections corrections() const;
    // The grade names of the plan's register row (Syu_SDMei).
    const Arr<QString, kDia>& gradeNames() const { return m_gradeNames; }

    // A weight rounded half up to whole kilograms, and a whole weight (a
    // difference may be negative), as "#,##0 ㎏".
    static QString weightText(Currency v);
    static QString wholeText(Currency whole);
    static QString lossText(double rate);
    static QString rowLabel(int row);

private:
    void recompute();

    Arr<Currency, 12> m_planTei{}, m_planTori{};
    Arr<Currency, 12> m_tei{}, m_tori{};
    Arr<QString, kDia> m_gradeNames{};
    Currency m_teiSou, m_toriSou;
    double m_loss = 0;
    bool m_labelled = false;
    bool m_valuesShown = true;
};

} // namespace qmv::shared::tally
