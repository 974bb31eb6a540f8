/*
 * Turns the numeric choices of a floor or member tally into what the run takes: row filters,
 * labels, floor ranges and a policy. The steel and material choices are four-bit sets, but steel 0
 * is a choice of its own, not an empty set. The weight kind and the hoop-weld switch come from the
 * settings store; everything else follows from the arguments.
 */
#include "dorvan/engine/FloorTallyChoices.h"

#include "dorvan/DorvanApp.h"
#include "platform/core/SettingsStore.h"
#include "shared/reports/FloorReports.h"

#include <QStringList>

namespace qmv::dorvan {

using shared::tally::FloorTallyPolicy;
using shared::tally::ShapeRows;

shared::tally::FloorRowFilter floorRowFilter(int32_t ZaishituSel, int32_t ZairyouSel)
{
    shared::tally::FloorRowFilter f;
    // Class 2 is reached only here: steel 15 collects 0, 1, 4, 3 and 5 and so still filters, while
    // 5 (bits 1 and 4) gives 0, 1 and 3.
    if (ZaishituSel == 0) {
        f.steelClasses = {2};
    } else if (ZaishituSel > 0 && ZaishituSel <= 15) {
        // Bit order 異形, ネジ, 高強度, スリット; a row's class in 予備2.
        const std::vector<std::vector<int>> classes = {{0, 1}, {4}, {3}, {5}};
        for (int bit = 0; bit < 4; ++bit)
            if (ZaishituSel & (1 << bit))
                f.steelClasses.insert(f.steelClasses.end(), classes[size_t(bit)].begin(), classes[size_t(bit)].end());
    }
    // Both 0 and 15 leave this list empty; 6 (bits 2 and 4) gives classes 2 and 3.
    if (ZairyouSel > 0 && ZairyouSel < 15)
        for (int bit = 0; bit < 4; ++bit)
            if (ZairyouSel & (1 << bit))
                f.processingClasses.push_back(bit + 1);
    return f;
}

QString materialChoiceText(int32_t ZairyouSel, MaterialWords words)
{
    // Zero reads すべて for the member words only; with the others it falls to the empty text below.
    if (ZairyouSel == 15 || (ZairyouSel == 0 && words == MaterialWords::Member))
        return QStringLiteral("すべて");
    if (ZairyouSel < 1 || ZairyouSel > 14)
        return QString();
    // A single class is named in full after a run; a set by its short words.
    const bool shortSingle = words == MaterialWords::Short;
    const char* const single[] = {shortSingle ? "生" : "生材", shortSingle ? "生加" : "生材加工",
                                  shortSingle ? "切" : "切断",
                                  shortSingle ? "切加" : words == MaterialWords::FloorRun ? "切断加" : "切断加工"};
    const char* const part[] = {"生", "生加", "切", "切加"};
    QStringList names;
    for (int bit = 0; bit < 4; ++bit)
        if (ZairyouSel & (1 << bit))
            names << QString::fromUtf8(part[bit]);
    // A lone bit swaps its short word for the fuller one: 8 after a floor run is 切断加, while 12
    // stays 切･切加.
    if (names.size() == 1)
        for (int bit = 0; bit < 4; ++bit)
            if (ZairyouSel == (1 << bit))
                return QString::fromUtf8(single[bit]);
    return names.join(QStringLiteral("･"));
}

QString cutSlitWords(QString label)
{
    // The longer forms go first; removing the bare word earlier would strand のみ or a separator.
    // 異形･スリット becomes 異形, and スリットのみ becomes empty.
    label.remove(QStringLiteral("スリットのみ"));
    label.remove(QStringLiteral("･スリット"));
    label.remove(QStringLiteral("・スリット"));
    label.remove(QStringLiteral("スリット"));
    return label;
}

QString steelChoiceText(int32_t ZaishituSel, bool cutSlit)
{
    if (ZaishituSel == 0)
        return QStringLiteral("ウルボン");
    if (ZaishituSel < 0 || ZaishituSel > 15)
        return QString();
    const char* const words[] = {"異形", "ネジ", "高強度", "スリット"};
    QStringList names;
    for (int bit = 0; bit < 4; ++bit)
        if (ZaishituSel & (1 << bit))
            names << QString::fromUtf8(words[bit]);
    const QString label = names.size() == 1 ? names.front() + QStringLiteral("のみ") : names.join(QStringLiteral("･"));
    return cutSlit ? cutSlitWords(label) : label;
}

std::pair<bool, bool> floorShapeGroups(int32_t ZaishituSel)
{
    // Every choice with the 異形 bit gets both groups, as do 6 and 14; a value outside 0 to 15 gets
    // neither.
    switch (ZaishituSel) {
    case 0:
    case 4:
    case 12:
        return {true, false};
    case 2:
    case 10:
        return {false, true};
    case 8:
        return {false, false};
    default:
        return {ZaishituSel >= 0 && ZaishituSel <= 15, ZaishituSel >= 0 && ZaishituSel <= 15};
    }
}

QString registeredRangeText(int lowest, int highest, bool foundation)
{
    if (lowest >= shared::tally::kKaiNoFloor)
        return QStringLiteral("データは 階なし のみです。");
    if (lowest == shared::tally::kKaiPenthouse)
        return QStringLiteral("データは ﾍﾟﾝﾄﾊｳｽ 階なし のみです。");
    if (lowest == shared::tally::kKaiRoof)
        return QStringLiteral("データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。");
    using shared::reports::plainFloorText;
    // Lowest -2 with highest 0 names the basement -2, since 0 would only repeat the foundation;
    // otherwise the highest floor closes the text.
    if (foundation)
        return QStringLiteral("データは0階（基礎階）～ %1まで登録されています。")
            .arg(plainFloorText(lowest < 0 && highest == 0 ? lowest : highest));
    return QStringLiteral("データは%1 ～ %2まで登録されています。").arg(plainFloorText(lowest), plainFloorText(highest));
}

std::pair<int, int> allRegisteredFloors(int lowest, int highest, bool foundation)
{
    // Without the foundation rule, or when the lowest floor lies past the last ordinary one, the
    // range stays as given; otherwise 3 to 8 widens to 0 to 8.
    if (!foundation || lowest > shared::tally::kKaiLastOrdinary)
        return {lowest, highest};
    // Basements and the foundation alone: every floor from the lowest to 0
    // (a range from the foundation down would leave the floors between out).
    if (lowest < 0 && highest <= 0)
        return {lowest, 0};
    return {0, highest};
}

int floorWeightKind()
{
    return Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"), 0);
}

void storeFloorWeightKind(int kind)
{
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                          QString::number(kind));
}

namespace {
ShapeRows shapeRows(int32_t choice)
{
    return choice == 1 ? ShapeRows::Exclude : choice == 2 ? ShapeRows::Only : ShapeRows::Include;
}
} // namespace

// The base comes by value and only the fields named here are overwritten, so whatever else the
// caller set in it survives.
FloorTallyPolicy dorvanFloorPolicy(FloorTallyPolicy p, const DorvanApp& app, int weightKind)
{
    // The classes were set when the program started.
    p.classifyFirst = false;
    p.fittedDeformed = weightKind == 1;
    p.slot13 = app.Teijyaku13 == 1;
    p.addOnRounding = shared::tally::AddOnRounding::HalfUp;
    p.foundationRule = true;
    p.hoops = shapeRows(app.HoopSel);
    // 0 leaves the welds of welded closed hoops out.
    p.hoopWelds = Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"),
                                          QStringLiteral("溶接フープの圧接数"), 1)
                  != 0;
    p.plateShapes = shapeRows(app.TeityakuSel);
    p.couplersThreadedOnly = true;
    p.urubonZeroLengthFirstSlot = true;
    p.reportShapes = true;
    p.weighEachCell = true;
    return p;
}

FloorTallyPolicy dorvanFittedCellsPolicy(FloorTallyPolicy base, const DorvanApp& app)
{
    // The overrides below must follow this call, which sets couplersThreadedOnly to true; the
    // fixed 1 selects fitted deformed weights whatever kind is stored.
    FloorTallyPolicy p = dorvanFloorPolicy(base, app, 1);
    p.couplersThreadedOnly = false;
    p.fittedCellsOnly = true;
    return p;
}

} // namespace qmv::dorvan
