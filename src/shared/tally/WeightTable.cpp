/*
 * Keeps a plan's per-diameter weights beside a working copy that takes the corrections, and turns
 * the working copy into cell texts. New figures go to the plan side and then through revert, which
 * copies them over and recomputes; a typed cell changes one working weight and recomputes. The
 * corrections are found by comparing the two sides. Totals and loss rate are stored results, so a
 * change to a working weight has to be followed by recompute.
 */
#include "shared/tally/WeightTable.h"

#include "platform/core/Vb.h"

#include <QRegularExpression>

#include <stdexcept>

namespace qmv::shared::tally {

namespace {
const QString kKg = QStringLiteral(" ㎏");
// Whole kilograms, halves up; a negative correction rounds as its size does,
// so "-5" stays -5 (the plain "+ 0.5, drop the fraction" would show -4).
Currency shownKg(Currency v)
{
    return v < Currency() ? -wholeKg(-v) : wholeKg(v);
}

const char* const kLabels[12] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"};
} // namespace

QString WeightTable::rowLabel(int row)
{
    if (row >= 0 && row < 12)
        return QString::fromLatin1(kLabels[row]);
    if (row == kTotalRow)
        return QStringLiteral("合               計");
    if (row == kLossRow)
        return QStringLiteral("ロ      ス 率(％)");
    return {};
}

QString WeightTable::weightText(Currency v)
{
    return wholeText(shownKg(v));
}

QString WeightTable::wholeText(Currency whole)
{
    return vb::Format(whole, QStringLiteral("#,##0")) + kKg;
}

QString WeightTable::lossText(double rate)
{
    return vb::Format(rate, QStringLiteral("#,##0.00")) + QStringLiteral(" ％");
}

void WeightTable::setFigures(const TallyResult& sums, bool labelled)
{
    for (size_t d = 0; d < 12; ++d) {
        m_planTei[d] = sums.Syu_TeiJyuuryoKei[d];
        m_planTori[d] = sums.Syu_ToriJyuuryoKei[d];
    }
    m_gradeNames = sums.Syu_SDMei;
    m_labelled = labelled;
    revert();
}

void WeightTable::labelsOnly()
{
    clear(true);
    // Has to follow clear, which ends in revert, and revert turns the values on again.
    m_valuesShown = false;
}

void WeightTable::setWeights(const Arr<Currency, 12>& standard, const Arr<Currency, 12>& installed, bool labelled)
{
    m_planTei = standard;
    m_planTori = installed;
    m_gradeNames = {};
    m_labelled = labelled;
    revert();
}

void WeightTable::clear(bool labelled)
{
    m_planTei = {};
    m_planTori = {};
    m_gradeNames = {};
    m_labelled = labelled;
    revert();
}

void WeightTable::revert()
{
    m_valuesShown = true;
    m_tei = m_planTei;
    m_tori = m_planTori;
    recompute();
}

bool WeightTable::corrected() const
{
    return m_tei != m_planTei || m_tori != m_planTori;
}

WeightCorrections WeightTable::corrections() const
{
    WeightCorrections c;
    for (size_t d = 0; d < 12; ++d) {
        // Values are compared unrounded, so a typed 12 over a planned 12.4 is a correction though
        // both read 12 ㎏.
        if (m_tei[d] != m_planTei[d])
            c.Syu_TeiJyuuryoKei[d] = m_tei[d];
        if (m_tori[d] != m_planTori[d])
            c.Syu_ToriJyuuryoKei[d] = m_tori[d];
    }
    return c;
}

bool WeightTable::editable(int row, int col)
{
    return row >= 0 && row < 12 && (col == 1 || col == 2);
}

std::optional<Currency> WeightTable::parseWeight(const QString& text)
{
    QString t = text;
    if (t.endsWith(kKg))
        t.chop(kKg.size());
    t = t.trimmed();
    // Digits with grouping commas, an optional sign in front, decimals after
    // a point; at least one digit.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d[\\d,]*)?(\\.\\d*)?$"));
    // Both parts of the pattern are optional, so an empty text, a lone sign or a lone point
    // matches; the search for a digit refuses those.
    if (!number.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    // Group sizes are not checked: "12,34" reads as 1234, while "1,,234" and "1,.5" are refused.
    if (t.contains(QStringLiteral(",,")) || t.startsWith(QLatin1Char(',')) || t.contains(QStringLiteral(",.")))
        return std::nullopt;
    t.remove(QLatin1Char(','));
    try {
        return Currency::fromVariant(t);
    } catch (const std::exception&) {
        return std::nullopt;   // beyond the Currency range
    }
}

bool WeightTable::enter(int row, int col, const QString& text)
{
    if (!editable(row, col))
        return false;
    const auto v = parseWeight(text);
    if (!v)
        return false;
    (col == 1 ? m_tei : m_tori)[size_t(row)] = *v;
    recompute();
    return true;
}

void WeightTable::recompute()
{
    m_teiSou = {};
    m_toriSou = {};
    for (size_t d = 0; d < 12; ++d) {
        // Rounding comes before adding, so the column adds up as shown: 100.6 and 200.6 give 101 +
        // 201 = 302, where the raw sum 301.2 would show 301.
        m_teiSou += shownKg(m_tei[d]);
        m_toriSou += shownKg(m_tori[d]);
    }
    m_loss = 0;
    // Totals of 1050 and 1000 give a loss of 5; if either total is zero the rate stays 0 and
    // nothing is divided by zero.
    if (!m_teiSou.isZero() && !m_toriSou.isZero())
        m_loss = (m_teiSou - m_toriSou).toDouble() / m_toriSou.toDouble() * 100.0;
}

// Takes column before row, the reverse of enter and editable.
QString WeightTable::text(int col, int row) const
{
    if (col < 0 || col >= kCols || row < 0 || row >= kRows)
        return {};
    if (col == 0)
        return m_labelled ? rowLabel(row) : QString();
    if (!m_valuesShown)
        return {};
    if (row < 12) {
        // The difference is taken between rounded weights, so 100.6 and 50.4 show 101, 50 and 51.
        const Currency tei = m_tei[size_t(row)], tori = m_tori[size_t(row)];
        switch (col) {
        case 1: return weightText(tei);
        case 2: return weightText(tori);
        default: return wholeText(shownKg(tei) - shownKg(tori));
        }
    }
    if (row == kTotalRow) {
        switch (col) {
        case 1: return wholeText(m_teiSou);
        case 2: return wholeText(m_toriSou);
        default: return wholeText(m_teiSou - m_toriSou);
        }
    }
    return col == 1 ? lossText(m_loss) : QString();
}

} // namespace qmv::shared::tally
