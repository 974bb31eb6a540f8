#pragma once
// dorvan1's switches of the floor and member tallies: its material and
// steel-class bit sets as row filters, the labels that name them, the
// inclusion options of welded hoops and anchor plates, the weight kind
// 定尺 / 取付 and the policy every floor or member run of dorvan1 takes.

#include "shared/tally/FloorTally.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace qmv::dorvan {

struct DorvanApp;

// The material bit set (1 生材, 2 生材加工, 4 切断, 8 切断加工; 0 and 15 all)
// and the steel-class choice (0 the ウルボン rows alone; otherwise the bits
// 1 異形 (予備2 empty, 0 or 1), 2 ネジ (4), 4 高強度 (3), 8 スリット (5), which
// leave the ウルボン rows out) as the row filter of a run. A value outside
// 0..15 sets no condition of its kind.
shared::tally::FloorRowFilter floorRowFilter(int32_t ZaishituSel, int32_t ZairyouSel);

// Which words the material label uses.
enum class MaterialWords {
    Short,     // after 材料変更 on the floor screen: 生, 生加, 切, 切加
    FloorRun,  // after a floor run: 生材, 生材加工, 切断, 切断加
    Member,    // the member screen: 生材, 生材加工, 切断, 切断加工
};
// The label of a material choice; empty for a value the label leaves as it
// was (outside 1..15, or 0 where the words have no label for it).
QString materialChoiceText(int32_t ZairyouSel, MaterialWords words);
// The label of a steel-class choice ("ウルボン" for 0); empty above 15. With
// cutSlit (the list start modes 1, 3, 4) the slit words are taken out.
QString steelChoiceText(int32_t ZaishituSel, bool cutSlit);
QString cutSlitWords(QString label);

// Which option groups the floor screen offers under a steel choice: (hoops,
// anchor plates).
std::pair<bool, bool> floorShapeGroups(int32_t ZaishituSel);

// The registered range as the range panel tells it, from the lowest floor
// there is to the highest, in the words of the tally's grid (Ｂ1階 for a
// basement, 0階（基礎階） for the foundation).
QString registeredRangeText(int lowest, int highest, bool foundation);

// The weight kind stored under Dador/重量集計/階別集計定取 (0 定尺, 1 取付).
int floorWeightKind();
void storeFloorWeightKind(int kind);

// dorvan1's policy over a run's base policy (the member tally's keeps its
// member view): no classification first, the foundation rule, fitted
// ウルボン with its zero-length rows at 3.5 m, couplers from threaded rows,
// the 13.0 m slot under Teijyaku13, the add-on rounded half up, the hoop and
// plate options, the deformed weights by the weight kind, each cell
// weighed on its own.
shared::tally::FloorTallyPolicy dorvanFloorPolicy(shared::tally::FloorTallyPolicy base, const DorvanApp& app,
                                                  int weightKind);
// Kai_Jyuuryo_Syukei_tei, which no screen runs: dorvan's policy with every
// cell at its fitted weight raised by the add-on whatever the weight kind,
// and the couplers of every row whatever its steel class.
shared::tally::FloorTallyPolicy dorvanFittedCellsPolicy(shared::tally::FloorTallyPolicy base, const DorvanApp& app);

} // namespace qmv::dorvan
