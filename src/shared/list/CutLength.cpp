#include "shared/list/CutLength.h"

#include <cstdlib>

namespace qmv::shared::list {

namespace {

const QStringList& dimensionNames()
{
    static const QStringList names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                                      QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i"),
                                      QStringLiteral("j")};
    return names;
}

} // namespace

SikiMessage cutLengthTooLargeMessage()
{
    return {QStringLiteral("結果数値の桁数が大きすぎます"), QStringLiteral("計算式エラー")};
}

CutLengthResult cutLength(KeisanSikiM& evaluator, const CutLengthInput& input)
{
    CutLengthResult r;
    if (!input.formulaList)
        return r;  // a shape without rows has no cut length, and says nothing
    r.hasShape = true;

    QString formula = KeisanSikiM::Get_LastSiki(*input.formulaList).trimmed().toUpper();
    if (formula.startsWith(QLatin1Char('=')))
        formula.remove(0, 1);

    // The evaluator checks the formula itself before it evaluates it, with
    // the same messages, so one call both checks and computes. The formula is
    // a single final formula here, so the check cannot depend on values left
    // over from an earlier list.
    const std::vector<double> values(input.dimensions.begin(), input.dimensions.end());
    const SikiResult s = evaluator.Keisan_Siki(formula, input.diameter, dimensionNames(), values);
    int64_t value = 0;
    if (!s.ok()) {
        r.messages = s.messages;
    } else {
        value = std::llabs(s.result.toLongLong());
        if (value >= kCutLengthLimit) {
            r.messages.append(cutLengthTooLargeMessage());
            value = 0;
        }
    }
    r.value = static_cast<int32_t>(value + input.elongation);
    return r;
}

int32_t roundCutLengthToTens(int32_t value)
{
    const int32_t ones = value % 10;
    return value - ones + (ones >= 5 ? 10 : 0);
}

} // namespace qmv::shared::list
