#pragma once
// The weight-tally programs' narrowing of a list tally: the steel-class and
// processing-class bit sets, the two inclusion options (anchor plates,
// welded closed hoops) and what the screens show of them. Plain rules over
// the program's choices; the screens and the floor and member tallies call
// them.

#include "shared/tally/TallyLabels.h"  // Cut_SlitMei

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace qmv::shared::tally {

// The program-wide choices, as the program holds them.
struct TallyChoices {
    int16_t* ZaishituSel = nullptr;      // 1 異形, 2 ネジ, 4 高強度, 8 スリット; 15 all
    int16_t* ZaishituSelPrev = nullptr;
    int16_t* ZairyouSel = nullptr;       // 1 生材, 2 生材加工, 4 切断, 8 切断加工; 15 all
    int16_t* ZaishituType = nullptr;     // welds of 0 deformed, 1 high-strength, 2 both
    int16_t* UrubonUmu = nullptr;        // 1: the ウルボン sizes are tallied
    int32_t* TeiSel = nullptr;           // anchor plates: 0 含む, 1 含まず, 2 のみ
    int32_t* HoopSel = nullptr;          // shape 87: the same
    bool* TeiUmu = nullptr;              // the last tally found anchor-plate rows
    bool* HoopUmu = nullptr;             // … shape-87 rows
    const int32_t* SyukeiMode = nullptr; // the program's start mode

    bool valid() const { return ZaishituSel != nullptr; }
};

// The caption of an inclusion option.
QString optionCaption(int32_t option);   // 含む, 含まず, のみ
// The next option: 含む → 含まず → のみ → 含む.
int32_t nextOption(int32_t option);

// The steel-class label. `afterMaterial`: the 材料変更 wording (4 高強度,
// 7 異形･高強度･ネジ). Nothing for a value outside 1..15 (the label stays).
std::optional<QString> steelClassLabel(int32_t sel, bool afterMaterial = false);
// The processing-class label; nothing outside 1..15.
std::optional<QString> materialClassLabel(int32_t sel);
// Start modes 1, 3 and 4 tally no slit bars and offer no inclusion options.
bool slitFreeMode(int32_t mode);

// Which rows count welds after 材料変更: 0 without high-strength bars, 1 for
// them alone, 2 with others; nothing outside 1..15.
std::optional<int16_t> weldTypeFor(int32_t steelSel);

// A のみ option the new steel class cannot offer goes back to 含む: anchor
// plates under 4, 8 or 12, hoops under 2, 8 or 10.
void resetOnlyOptions(const TallyChoices& c);

// What the inclusion options show (Show_HoopTeiOption).
struct OptionVisibility {
    bool teiLabel = false, teiButton = false;
    bool hoopLabels = false, hoopButton = false;
};
OptionVisibility optionVisibility(const TallyChoices& c, bool urubonView, bool combined);

// The cumulative add is offered only on an unnarrowed tally.
bool cumulativeOffered(const TallyChoices& c);

// The shape-number range boxes checked against the list's lowest and
// highest shape number. The rules apply in turn: a start below the minimum
// becomes the minimum, then an end above the maximum, or below the start,
// becomes the maximum; an empty end takes the start. Each correction has its
// message; `focusEnd` says which box was corrected last.
struct ShapeRangeCheck {
    QString start, end;       // the boxes' texts after the check
    QStringList messages;     // in the order the rules gave them
    bool focusEnd = false;
    bool ok() const { return messages.isEmpty(); }
    std::pair<int32_t, int32_t> range() const;
};
ShapeRangeCheck checkShapeRange(const QString& start, const QString& end, int32_t min, int32_t max);

} // namespace qmv::shared::tally
