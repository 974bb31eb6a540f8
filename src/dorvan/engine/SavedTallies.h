#pragma once
// Saved tallies of the list kinds in the project database: one header row in
// 重量集計名称 and twelve rows in 重量集計 under the key of the save (作成日
// "yyyymmdd", 作成時間 "hhnnss"). A save is one transaction: the earlier
// tally it replaces goes in the same transaction as the new rows, and any
// failure leaves the database as it was. Every value is bound.

#include "platform/db/Database.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/TallyResult.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qmv::dorvan {

struct SavedTallyKey {
    QString date;  // 作成日
    QString time;  // 作成時間
    bool operator==(const SavedTallyKey&) const = default;
};

// One entry of the list of saved tallies.
struct SavedTallyHeader {
    SavedTallyKey key;
    QString name;
    int32_t kind = 0;          // 集計区分
    int32_t hoopSel = 0;       // 溶接閉鎖型
    int32_t totalsChanged = 0; // 合計値変更
    std::array<QString, 3> memos{};
    int16_t teijyaku13 = 0;    // 定尺１３ｍ
};

// What a save writes besides the figures.
struct ListTallySave {
    QString name;  // trimmed by the save
    int32_t kind = 0;  // 0..3
    int32_t hoopSel = 0;
    int32_t totalsChanged = 0;
    // The memo lines, when the memo box is ticked (an empty line is stored
    // as NULL).
    std::optional<std::array<QString, 3>> memos;
    int16_t teijyaku13 = 0;
    int32_t makerNo = 0;
    int32_t zaishituSel = 15;
    int32_t zairyouSel = 15;
    std::array<int32_t, 12> sdCodes{};
    // 材質 of the floor and member rows: 1 the ウルボン rows alone, else 2
    // or 3 (deformed and the others).
    int32_t zaishituType = 3;
};

// The name rules of the save and the rename: at most this many characters,
// none of the refused characters.
inline constexpr int kSavedNameMax = 60;
// The first refused character of a name (a comma, ! " # & % ; : * | $ or an
// apostrophe), or none.
std::optional<QChar> refusedNameCharacter(const QString& name);
// "「 , 」は使えません。他の文字に変えてください" for the character.
QString refusedNameMessage(QChar c);

// Every saved tally of a kind, newest first, whatever the 13 m switch.
QList<SavedTallyHeader> listSavedTallies(Database& project, int32_t kind);

// Saves a list tally (kinds 0 to 3) under the key of `now`, or of the next
// free second when that key is taken. `replace` names the earlier tally of
// the same name the user agreed to overwrite; it goes in the same
// transaction. Returns the key written; throws DbError and writes nothing on
// any failure.
SavedTallyKey saveListTally(Database& project, const shared::tally::TallyResult& r, const ListTallySave& what,
                            const QDateTime& now, const std::optional<SavedTallyKey>& replace = std::nullopt);

// A floor or member save with no row of weight: nothing is written.
struct NothingToSave : std::runtime_error {
    NothingToSave() : std::runtime_error("no row of the tally has weight") {}
};

// Saves a floor tally (kind 4): a 階部位重量集計 row for each floor, member
// and size with weight, and a 階別重量集計 row for each grid line, whose
// floors `gridFloors` names in order (the total line is not saved). The
// welds, couplers and plates of a size on a floor go on its first member's
// row. Same key, overwrite and transaction as the list save.
SavedTallyKey saveFloorTally(Database& project, const shared::tally::FloorTally& k, const std::vector<int>& gridFloors,
                             const ListTallySave& what, const QDateTime& now,
                             const std::optional<SavedTallyKey>& replace = std::nullopt);
// Saves a member tally (kind 5) from its member view: a 部位別本重集計 row
// for each member and size with weight, a 部位別重量集計 row for each size
// with weight in a member.
SavedTallyKey saveMemberTally(Database& project, const shared::tally::FloorTally& k, const ListTallySave& what,
                              const QDateTime& now, const std::optional<SavedTallyKey>& replace = std::nullopt);

// A floor or member tally as loaded: rebuilt by the engine's reductions
// from the saved base figures, with the choices it was made under.
struct LoadedFloorTally {
    std::unique_ptr<shared::tally::FloorTally> tally;
    SavedTallyHeader header;
    int32_t zaishituType = 3;
    int32_t zaishituSel = 15;
    int32_t zairyouSel = 15;
    int32_t specialFloors = 0;  // 特別階: 1 roof, 2 penthouse, 4 no floor
};
// Loads the floor tally of `key` (its totals alone when it was saved
// corrected by hand); none when its header or the rows it needs are missing.
std::optional<LoadedFloorTally> loadFloorTally(Database& project, const SavedTallyKey& key);
std::optional<LoadedFloorTally> loadMemberTally(Database& project, const SavedTallyKey& key);

// A list tally as loaded: the figures with their totals and loss rate, the
// header, and the steel-class and material choices of its first row.
struct LoadedListTally {
    shared::tally::TallyResult result;
    SavedTallyHeader header;
    int32_t zaishituSel = 15;
    int32_t zairyouSel = 15;
    // ＳＤ of each diameter's row (0 when saved without one).
    std::array<int32_t, 12> sdCodes{};
};
// Loads the tally of `key`; none when its header or its twelve detail rows
// are missing. An empty number reads as 0.
std::optional<LoadedListTally> loadListTally(Database& project, const SavedTallyKey& key);

// Gives the tally of `key` another name (checked by the rules above; false
// when refused or when no header has the key).
bool renameSavedTally(Database& project, const SavedTallyKey& key, const QString& name);
// Deletes the tally of `key` with its detail rows of every kind, in one
// transaction.
void deleteSavedTally(Database& project, const SavedTallyKey& key);

} // namespace qmv::dorvan
