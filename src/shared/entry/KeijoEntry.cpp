/*
 * Steps through a shape's dimensions one box at a time and ends with the line's cut length.
 * activate loads the line's stored values, takeShapeNumber and shapeFound settle the shape with
 * its positions and formula, then noteTyped and setSunpo handle each box until setSunpo reports
 * Completed or TooLong. m_data holds the working dimensions, lineSunpo those of the line, and
 * SunpoOld is the copy that shows whether a dimension has changed. noteTyped has to run before
 * setSunpo, since both use SizePosCnt and setSunpo advances it.
 */
#include "shared/entry/KeijoEntry.h"

#include "platform/core/Vb.h"
#include "shared/list/CutLength.h"

#include <cmath>

namespace qmv::shared::entry {

namespace {

constexpr int kDims = 10;
constexpr int32_t kMaxLength = 12000;
constexpr int32_t kMaxShapeNo = 999;

const QStringList& variableNames()
{
    static const QStringList names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    return names;
}

// Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4. The cast is undefined outside
// int32_t, so readValue bounds its value first.
int32_t whole(double v)
{
    return static_cast<int32_t>(vb::RoundHalfEven(v));
}

} // namespace

QString normaliseKeijoSiki(const QString& formula)
{
    QString s = formula.trimmed().toUpper();
    if (s.startsWith(QLatin1Char('=')))
        s.remove(0, 1);
    return s;
}

void KeijoEntry::activate(std::optional<int32_t> lineKeijoNo, const SunpoCells& cells, int32_t futosa)
{
    SunpoInput.fill(0);
    SunpoHyouji.fill(0);
    SunpoHenkouSW = false;
    FutosaValue = futosa;
    for (int n = 0; n < kDims; ++n) {
        const auto& c = cells[static_cast<size_t>(n)];
        lineSunpo[static_cast<size_t>(n)] = c ? whole(*c) : 0;
    }
    if (!lineKeijoNo)
        return;  // the window keeps what it last held
    MotoKeijoNo = *lineKeijoNo;
    for (int n = 0; n < kDims; ++n) {
        // An empty cell leaves m_data as it was, although lineSunpo has 0 for it. SunpoHyouji
        // keeps the unrounded value, which noteTyped compares with.
        if (const auto& c = cells[static_cast<size_t>(n)]) {
            m_data[static_cast<size_t>(n)] = whole(*c);
            SunpoHyouji[static_cast<size_t>(n)] = *c;
        }
    }
    SunpoOld = m_data;
}

std::optional<int32_t> KeijoEntry::takeShapeNumber(const QString& text)
{
    KeijoKakuteiSW = false;
    const double v = vb::Val(text);
    // The fraction is cut off below, so 999.9 passes as 999 while 1000 is refused; a refusal
    // leaves KeijoNo unchanged.
    if (v < 0 || v >= kMaxShapeNo + 1)
        return std::nullopt;
    KeijoNo = static_cast<int32_t>(std::trunc(v));
    // Without kirisunFollowsBox, shape 1 switches the mode on and another number does not switch
    // it off here.
    if (kirisunFollowsBox)
        KirisunMode = KeijoNo == 1;
    else if (KeijoNo == 1)
        KirisunMode = true;
    return KeijoNo;
}

void KeijoEntry::shapeFound(const QList<QPoint>& positions, const QString& formula, bool withEnter)
{
    m_positions = positions;
    SizePosCnt = 0;
    KeijoKakuteiSW = true;
    if (withEnter && MotoKeijoNo != KeijoNo) {
        // Another shape than the line had: its dimensions mean nothing here.
        m_data.fill(0);
        SunpoOld.fill(0);
    } else {
        SunpoOld = m_data;
    }
    m_formulaList = formula;
    KeijoSiki = normaliseKeijoSiki(formula);
}

// A position of (0, 0) counts as absent, like an index past the list.
std::optional<QPoint> KeijoEntry::positionAt(int i) const
{
    if (i < 0 || i >= kDims || i >= m_positions.size() || m_positions[i] == QPoint(0, 0))
        return std::nullopt;
    return m_positions[i];
}

void KeijoEntry::noteTyped(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || SizePosCnt >= kDims)
        return;
    // Retyping the shown value marks nothing. A different one is flagged as typed, so derive
    // leaves it alone and recalculates the untyped derived dimensions.
    if (vb::Val(t) != SunpoHyouji[static_cast<size_t>(SizePosCnt)]) {
        SunpoHenkouSW = true;
        SunpoInput[static_cast<size_t>(SizePosCnt)] = 1;
    }
}

bool KeijoEntry::back()
{
    if (SizePosCnt == 0)
        return false;
    --SizePosCnt;
    return true;
}

// A derived dimension is due when the line had none, or when an earlier one differs from SunpoOld.
bool KeijoEntry::Sunpo_UpdateCheck(int i) const
{
    if (lineSunpo[static_cast<size_t>(i)] == 0)
        return true;
    for (int j = 0; j < i; ++j)
        if (m_data[static_cast<size_t>(j)] != SunpoOld[static_cast<size_t>(j)])
            return true;
    return false;
}

std::optional<int32_t> KeijoEntry::readValue(const QString& text, Step& step) const
{
    const QString t = text.trimmed();
    bool ok = false;
    double x = t.toDouble(&ok);
    if (KirisunMode) {
        if (t.isEmpty() || !ok || x == 0) {
            step.kind = Step::Ask;
            return std::nullopt;
        }
        // 6.5 becomes 6500, while 12.5 is left alone and rounds to 12.
        if (x >= 0.5 && x <= 12)
            x *= 1000;  // typed in metres
    } else if (t.isEmpty()) {
        x = 0;
    } else if (!ok || !std::isfinite(x)) {
        step.kind = Step::Refused;
        return std::nullopt;
    }
    if (x < -1e9 || x > 1e9) {
        step.kind = Step::Refused;
        return std::nullopt;
    }
    return whole(x);
}

void KeijoEntry::derive(shared::KeisanSikiM& evaluator, Step& step)
{
    std::vector<double> values(kDims);
    for (int i = 0; i < kDims; ++i) {
        values[static_cast<size_t>(i)] = m_data[static_cast<size_t>(i)];
        SunpoOld[static_cast<size_t>(i)] = lineSunpo[static_cast<size_t>(i)];
    }
    // The whole list once, for its derived items; its value is not needed here.
    const shared::SikiResult all = evaluator.Keisan_Siki(KeijoSiki, FutosaValue, variableNames(), values);
    step.messages += all.messages;
    // The items are collected before the loop below runs the same evaluator again.
    QStringList items;
    for (int n = 1; n <= 8; ++n) {
        const QString item = evaluator.SubSiki(n).trimmed();
        if (item.isEmpty())
            break;
        items << item;
    }
    for (const QString& item : items) {
        // For the item D=A+B with A 100 and B 200, k is 3, mid(2) leaves A+B and the result is
        // 300.
        const int k = item.at(0).toUpper().unicode() - 'A';
        const shared::SikiResult r = evaluator.Keisan_Siki(item.mid(2), FutosaValue, variableNames(), values);
        step.messages += r.messages;
        const int32_t w = r.ok() ? whole(vb::Val(r.result)) : 0;
        if (k < 0 || k >= kDims)
            continue;  // a letter beyond 寸法10 names no dimension
        const auto ku = static_cast<size_t>(k);
        // A value the user typed for this dimension is never replaced.
        if (SunpoInput[ku] == 0 && (Sunpo_UpdateCheck(k) || SunpoHenkouSW)) {
            m_data[ku] = w;
            SunpoHyouji[ku] = w;
            if (!step.shown.contains(k))
                step.shown << k;
        }
        // Later items calculate with this result, so their order matters.
        values[ku] = w;
    }
}

KeijoEntry::Step KeijoEntry::setSunpo(const QString& text, const Settings& settings, shared::KeisanSikiM& evaluator)
{
    Step step;
    const std::optional<int32_t> v = readValue(text, step);
    if (!v)
        return step;
    if (settings.firstOnly)
        SizePosCnt = 0;
    // With plusNagasa 500, 12500 passes and 12501 is refused before a dimension is written.
    if (*v < 0 || *v > kMaxLength + settings.plusNagasa || SizePosCnt >= kDims) {
        step.kind = Step::Refused;
        return step;
    }
    const auto at = static_cast<size_t>(SizePosCnt);
    m_data[at] = *v;
    // derive copies this into SunpoOld, so the new entry alone is no change to Sunpo_UpdateCheck;
    // SunpoHenkouSW carries that.
    lineSunpo[at] = *v;
    step.shown << SizePosCnt;
    if (KeijoKakuteiSW)
        derive(evaluator, step);
    ++SizePosCnt;
    if (position()) {
        step.kind = Step::Next;
        return step;
    }
    // Every position has its value: the line is complete.
    for (int j = SizePosCnt; j < kDims; ++j)
        m_data[static_cast<size_t>(j)] = 0;
    shared::list::CutLengthInput in;
    in.formulaList = m_formulaList;
    for (int i = 0; i < kDims; ++i)
        in.dimensions[static_cast<size_t>(i)] = m_data[static_cast<size_t>(i)];
    in.diameter = FutosaValue;
    in.elongation = settings.elongation;
    const shared::list::CutLengthResult r = shared::list::cutLength(evaluator, in);
    step.messages += r.messages;
    step.kirisun = settings.tensRounding ? shared::list::roundCutLengthToTens(r.value) : r.value;
    step.sunpo = m_data;
    // Checked after rounding. On TooLong lineSunpo is not replaced and SizePosCnt stays past the
    // last position, so back returns to the last box.
    if (step.kirisun > kMaxLength + settings.plusNagasa) {
        step.kind = Step::TooLong;
        return step;
    }
    lineSunpo = m_data;
    SizePosCnt = 0;
    step.kind = Step::Completed;
    return step;
}

} // namespace qmv::shared::entry
