/*
 * Builds the texts of a bar tag from one list line and the run's settings, and answers which
 * blocks of the tag are shown. Nothing here keeps state, so the functions can be called in any
 * order. Figures pass through a few shared helpers for grouping digits and padding, while the
 * rules on diameter, grade and standard length build on each other: the grade and the diameter
 * letter both depend on isUlbon. An empty text or nullopt tells the layout to print nothing.
 */
#include "shared/tags/TagTexts.h"

#include "shared/CodeTables.h"
#include "shared/ModuleLookups.h"
#include "shared/tags/TagLookups.h"

namespace qmv::shared::tags {

namespace {

QString hashesText(int64_t v)  // "#,###": nothing for zero
{
    if (v == 0)
        return {};
    return vb::Format(vb::Currency::fromLong(v), QStringLiteral("#,###"));
}

bool filled(const QString& s)
{
    return !s.trimmed().isEmpty();
}

const QString kFullDigits = QStringLiteral("０１２３４５６７８９");

} // namespace

QString numberText(int64_t v)
{
    return (v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v)) + QStringLiteral(" ");
}

QString figureField(const QString& text, int width)
{
    // Padding only, never cutting: "1,250" in width 6 gets one leading blank, while "123,456" has
    // 7 characters and comes back whole.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

// The order of the tests matters. Older and Short return for every floor, but Read catches only
// 77, and 75 in mode 2, then falls through to the full rule. Floor 12 under Read with tooriKaiInji
// 0 and mode 2 thus ends as "12Ｆ".
QString floorText(OptInt kai, FloorRule rule, int16_t tooriKaiInji, int16_t shukkabiMode)
{
    if (!kai)
        return {};
    const int32_t k = *kai;
    const QString joined = QString::number(k) + QStringLiteral(" 階");
    if (rule == FloorRule::Older) {
        switch (k) {
        case 76: return QStringLiteral("Ｒ 階");
        case 77: return QStringLiteral("ペントハウス");
        case 78: return QStringLiteral("階なし");
        default: return joined;
        }
    }
    if (rule == FloorRule::Read) {
        if (k == 77)
            return QStringLiteral("ＰＨＦ");
        if (k == 75 && shukkabiMode == 2)
            return QStringLiteral("見積外");
    }
    if (rule == FloorRule::Short) {
        if (k == 76)
            return tooriKaiInji == 1 ? QStringLiteral("Ｒ") : QStringLiteral("Ｒ 階");
        if (k == 77)
            return QStringLiteral("ＰＨ");
        if (k == 78)
            return QStringLiteral("階なし");
        return tooriKaiInji == 1 ? numberText(k) : joined;
    }
    // tooriKaiInji 1 wins over the mode here; mode 2 then only blanks floor 78, and floor 0 prints
    // as the bare number instead of 基礎.
    if (tooriKaiInji == 1) {
        if (k == 76)
            return QStringLiteral("Ｒ");
        if (k == 77)
            return QStringLiteral("ＰＨ");
        if (k == 78)
            return shukkabiMode == 2 ? QString() : QStringLiteral("階なし");
        return numberText(k);
    }
    if (shukkabiMode != 2) {
        if (k == 76)
            return QStringLiteral("Ｒ 階");
        if (k == 77)
            return QStringLiteral("ＰＨ");
        if (k == 78)
            return QStringLiteral("階なし");
        return joined;
    }
    switch (k) {
    case 76: return QStringLiteral("Ｒ Ｆ");
    case 77: return QStringLiteral("ＰＨ");
    case 0: return QStringLiteral("基礎");
    case 71: return QStringLiteral("外構");
    case 72: return QStringLiteral("立駐");
    case 73: return QStringLiteral("ｺﾞﾐ置場");
    case 74: return QStringLiteral("駐輪場");
    default: break;
    }
    // Basement floors take a full-width digit by its index, so -2 gives "Ｂ２Ｆ". The range keeps the
    // index between 1 and 5, inside the ten digits. Upper floors keep ordinary digits.
    if (k >= -5 && k <= -1)
        return QStringLiteral("Ｂ") + kFullDigits.at(-k) + QStringLiteral("Ｆ");
    if (k >= 1 && k <= 70)
        return QString::number(k) + QStringLiteral("Ｆ");
    return {};  // 75, 78, below -5, above 78
}

QString memberText(const QString& buKaiMeiFu)
{
    const qsizetype dot = buKaiMeiFu.indexOf(QStringLiteral("・"));
    // Without a "・" the index is -1 and must not reach left() as a length. A text that begins with
    // "・" gives an empty member.
    return dot < 0 ? buKaiMeiFu : buKaiMeiFu.left(dot);
}

GridLines gridLines(const ListLine& line, GridForm form, int16_t tooriKaiInji)
{
    GridLines g;
    const bool plainSuffix = tooriKaiInji == 1;
    const QString sp = QStringLiteral("　");
    if (filled(line.tori1)) {
        g.first = line.tori1 + (plainSuffix ? sp
                                : form == GridForm::Compact || form == GridForm::NarrowFirst ? QStringLiteral("通")
                                                                                             : QStringLiteral("　通"));
    }
    // 通り3 decides whether the line is a span. When it is filled, the second line is built even if
    // 通り2 is blank, and then holds just that and its suffix.
    if (filled(line.tori3)) {
        g.second = line.tori2 + (plainSuffix ? sp
                                 : form == GridForm::Compact ? QStringLiteral("～")
                                                             : QStringLiteral(" ～"));
        g.third = line.tori3 + (plainSuffix ? sp
                                : form == GridForm::Compact ? QString()
                                : form == GridForm::Plain  ? QStringLiteral("間")
                                                           : QStringLiteral("　間"));
    } else if (form != GridForm::Standard && form != GridForm::NarrowFirst && filled(line.tori2)) {
        // Reached only without 通り3, and only for Plain and Compact; the other two forms drop a
        // lone 通り2.
        g.second = line.tori2 + (plainSuffix ? sp : QString());
    }
    return g;
}

bool isUlbon(const ListLine& line)
{
    // A Null diameter ends the question here, so 予備2 = 2 cannot make such a line ULBON.
    if (!line.futosa)
        return false;
    switch (*line.futosa) {
    case 6: case 7: case 9: case 11: case 12: return true;
    default: return line.yobi2 && *line.yobi2 == 2;
    }
}

QString diameterText(const ListLine& line)
{
    if (!line.futosa)
        return {};
    return (isUlbon(line) ? QStringLiteral("Ｕ") : QStringLiteral("Ｄ")) + QString::number(*line.futosa);
}

QString gradeText(const Session& s, const ListLine& line)
{
    if (!line.futosa || isUlbon(line))
        return {};
    // The diameter is known to be given here; the test above returns before it could be
    // dereferenced empty.
    return Get_SDMei(s, static_cast<int16_t>(Get_KojiSD(s, *line.futosa)));
}

QString cutLengthText(OptInt kirisun)
{
    if (!kirisun)
        return {};
    // Six characters fit up to 99,999: 1234 gives " 1,234", 12345 fills the field, and 123456 runs
    // to seven characters.
    return figureField(hashesText(*kirisun), 6);
}

QString countText(OptInt v, int width)
{
    if (!v)
        return {};
    return figureField(hashesText(*v), width);
}

QString standardLengthText(const std::optional<vb::Currency>& metres)
{
    if (!metres)
        return {};
    return vb::Format(*metres, QStringLiteral("##.0"));
}

QString piecesPerBarText(OptInt honTei)
{
    return honTei ? numberText(*honTei) : QString();
}

QString standardBarsText(OptInt souKei)
{
    if (!souKei)
        return {};
    // Unlike "#,###" through hashesText, this format prints a zero as "0", right-aligned in the
    // seven characters.
    return figureField(vb::Format(vb::Currency::fromLong(*souKei), QStringLiteral("#,##0")), 7);
}

bool shortStandardApplies(bool switchOn, const std::optional<vb::Currency>& metres)
{
    // A Null length never counts as short, and the test for it must precede the comparison. With
    // the switch on, 3.5 is short and 3.6 is not.
    return switchOn && metres && *metres < vb::Currency::fromDouble(3.6);
}

bool standardBlockShown(const TagSettings& t, const ListLine& line)
{
    return t.efuKeishiki != QStringLiteral("1") && !shortStandardApplies(t.shortStandardOff, line.teijyaku);
}

QString pageRowLabel(int32_t page, int32_t row)
{
    // Both numbers bring their own blanks, so page 3, row 12 reads "P  3 - 12 ".
    return QStringLiteral("P ") + numberText(page) + QStringLiteral("-") + numberText(row);
}

std::optional<QString> secondLine(const TagSettings& t, const ListLine& line, bool continuation)
{
    // Mode 2 returns in either case: an empty 予備7 prints nothing and does not fall back to the
    // customer or company name.
    if (t.shukkabiMode == 2)
        return line.yobi7.isEmpty() ? std::nullopt : std::optional<QString>(line.yobi7);
    if (continuation)
        return std::nullopt;
    if (t.efuInji == kInjiCustomer)
        return t.customerName;
    if (t.efuInji == kInjiOwn)
        return t.ownCompanyName;
    return std::nullopt;
}

std::array<int32_t, 10> dimensions(const ListLine& line)
{
    std::array<int32_t, 10> d{};
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = line.sunpo[i].value_or(0);
    return d;
}

bool startsRangeTag(const TagSettings& t, const ListLine& line, bool continuation)
{
    return t.efuGyo == 1 && (continuation || (line.yobi1 && *line.yobi1 > 0));
}

bool pageRowShown(const TagSettings& t, const ListLine& line, bool continuation)
{
    if (t.efuGyo == 0)
        return true;
    // A Null, zero or negative 予備1 shows the label, and so does one above 2; only the range marks
    // 1 and 2 and continuation tags hide it.
    return !continuation && (!line.yobi1 || *line.yobi1 < 1 || *line.yobi1 > 2);
}

bool headerNamePictureShown(const TagSettings& t, const ListLine& line)
{
    if (line.yobi6.isEmpty())
        return false;
    // Stricter than pageRowShown: while エフ行 is not 0, a line with 予備1 = 3 shows its page and row
    // but no name picture.
    return t.efuGyo == 0 || !line.yobi1 || *line.yobi1 == 0;
}

bool givesTag(const ListLine& line, TagForm form)
{
    // This test must come first, since the form rule below dereferences 形状No.
    if (!line.futosa || !line.kirisun || !line.keijoNo)
        return false;
    return form == TagForm::TagPrint || *line.keijoNo == 0;
}

} // namespace qmv::shared::tags
