/*
 * Holds the rules behind the tally's filter choices: it words them, resets options that no longer
 * fit, decides which controls show and corrects a typed shape range. Steel and processing choices
 * are bit sets from 1 to 15. TallyChoices points at the caller's values, so a reset here changes
 * them directly.
 */
#include "shared/tally/TallyChoices.h"

#include "platform/core/Vb.h"

#include <QStringList>

namespace qmv::shared::tally {

QString optionCaption(int32_t option)
{
    switch (option) {
    case 1: return QStringLiteral("含まず");
    case 2: return QStringLiteral("のみ");
    default: return QStringLiteral("含む");
    }
}

int32_t nextOption(int32_t option)
{
    return (option + 1) % 3;
}

std::optional<QString> steelClassLabel(int32_t sel, bool afterMaterial)
{
    if (sel < 1 || sel > 15)
        return std::nullopt;
    if (afterMaterial && sel == 4)
        return QStringLiteral("高強度");
    if (afterMaterial && sel == 7)
        return QStringLiteral("異形･高強度･ネジ");
    static const char* const names[4] = {"異形", "ネジ", "高強度", "スリット"};
    QStringList parts;
    for (int bit = 0; bit < 4; ++bit)
        if (sel & (1 << bit))
            parts << QString::fromUtf8(names[bit]);
    // A class alone gets のみ, so 2 reads ネジのみ, while 5 (1 + 4) reads 異形･高強度.
    return parts.size() == 1 ? parts.front() + QStringLiteral("のみ") : parts.join(QStringLiteral("･"));
}

std::optional<QString> materialClassLabel(int32_t sel)
{
    if (sel < 1 || sel > 15)
        return std::nullopt;
    if (sel == 15)
        return QStringLiteral("すべて");
    static const char* const names[4] = {"生", "生加", "切", "切加"};
    QStringList parts;
    for (int bit = 0; bit < 4; ++bit)
        if (sel & (1 << bit))
            parts << QString::fromUtf8(names[bit]);
    return parts.join(QStringLiteral("･"));
}

bool slitFreeMode(int32_t mode)
{
    return mode == 1 || mode == 3 || mode == 4;
}

std::optional<int16_t> weldTypeFor(int32_t steelSel)
{
    if (steelSel < 1 || steelSel > 15)
        return std::nullopt;
    // Bit 4 is 高強度: without it the type is 0, alone 1, with other classes 2, so 12 gives 2.
    if ((steelSel & 4) == 0)
        return int16_t(0);
    return int16_t(steelSel == 4 ? 1 : 2);
}

void resetOnlyOptions(const TallyChoices& c)
{
    const int32_t sel = *c.ZaishituSel;
    if ((sel == 4 || sel == 8 || sel == 12) && *c.TeiSel == 2)
        *c.TeiSel = 0;
    // These choices hold neither 異形 nor 高強度, those above neither 異形 nor ネジ. Only のみ falls back to
    // 含む; 含まず is kept.
    if ((sel == 2 || sel == 8 || sel == 10) && *c.HoopSel == 2)
        *c.HoopSel = 0;
}

OptionVisibility optionVisibility(const TallyChoices& c, bool urubonView, bool combined)
{
    OptionVisibility v;
    const int32_t sel = *c.ZaishituSel;
    if (sel < 1 || sel > 15 || sel == 8 || slitFreeMode(*c.SyukeiMode))
        return v;
    if (!urubonView && sel != 4 && sel != 12 && *c.TeiUmu) {
        v.teiButton = !combined;
        // Under threaded bars alone the label goes with the button.
        v.teiLabel = (sel == 2 || sel == 10) ? !combined : true;
    }
    // Unlike the controls above, these also appear in the ウルボン view.
    if (sel != 2 && sel != 10 && *c.HoopUmu) {
        v.hoopLabels = true;
        v.hoopButton = !combined;
    }
    return v;
}

bool cumulativeOffered(const TallyChoices& c)
{
    // Offered only with all four steel classes, no processing-class limit (0 or 15) and both
    // options at 含む.
    return *c.ZaishituSel == 15 && (*c.ZairyouSel == 0 || *c.ZairyouSel == 15) && *c.TeiSel == 0
           && *c.HoopSel == 0;
}

std::pair<int32_t, int32_t> ShapeRangeCheck::range() const
{
    return {static_cast<int32_t>(vb::Val(start)), static_cast<int32_t>(vb::Val(end))};
}

ShapeRangeCheck checkShapeRange(const QString& start, const QString& end, int32_t min, int32_t max)
{
    ShapeRangeCheck c{start.trimmed(), end.trimmed(), {}, false};
    // The start is corrected first because the order test below uses it. With limits 1 and 200, 50
    // to 20 becomes 50 to 200 with a message, whereas 50 with an empty end becomes 50 to 50
    // without one.
    if (vb::Val(c.start) < min) {
        c.messages << QStringLiteral("形状Noの最小値より小さい値は、入力できません");
        c.start = QString::number(min);
    }
    if (vb::Val(c.end) > max) {
        c.messages << QStringLiteral("形状Noの最大値より大きい値は、入力できません");
        c.end = QString::number(max);
        c.focusEnd = true;
    } else if (!c.end.isEmpty() && vb::Val(c.start) > vb::Val(c.end)) {
        c.messages << QStringLiteral("左側より小さい値は、入力できません");
        c.end = QString::number(max);
        c.focusEnd = true;
    } else if (c.end.isEmpty()) {
        c.end = c.start;
    }
    return c;
}

} // namespace qmv::shared::tally
