#pragma once
// Standard-length limits per diameter and the fixed standard-length lookup.
//
// The limits belong to the project: its take-off database (a copy of the
// template Hiroikhn.mdb named after the project) holds them in 鉄筋基本値;
// the menus copy them into ZAVUV.INI [zev], from where the entry forms and the
// tally engine load them as numbers.

#include "shared/FileProblems.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Default limits used where a take-off table is empty or cannot be read (mm).
inline constexpr int32_t kDefaultTeiMin = 3500;
inline constexpr int32_t kDefaultTeiMaxThin = 7500;   // D10, D13
inline constexpr int32_t kDefaultTeiMax = 8500;       // D16 .. D51

// The take-off database of a selected project database:
// "Hiroi" + characters 6 to 8 of the selected name + ".mdb" ("Hiroi007.mdb"
// for GENBA007.MDB). Empty when the selected name is no project database
// name: no take-off file is ever named after some other file.
QString hiroiDatabaseName(const QString& selectedDb);

// Sets HiroiDBMei from 選択ＤＢ名 and copies the template onto it when the
// project has no take-off database or an empty one. Returns false only when
// a needed copy failed or 選択ＤＢ名 names no project database (nothing is
// copied then, and the read that follows falls back to the defaults).
bool Copy_KihonchiDB(Session& s);

// What shows the user a slow read is under way: the screens hand in the
// hourglass (forms' shared::hourglass()). Called with true as the read
// starts and with false once it is done, and before a box says something.
using Hourglass = std::function<void(bool on)>;

// Limits of the project's take-off database into KihonTeiMin / KihonTeiMax.
// A database or table that cannot be read, or a limit without a value,
// falls back to the default limits; the program goes on. The message that
// says so is shown once per program run (the Session remembers it), and
// names the file and its problem where a file kept the limits from being
// read; `retry` is what the user does again once the file is put right.
void DoKihonchiRead(Session& s, Retry retry = Retry::Start, const Hourglass& hourglass = {});
// The same from the template into SyokiTeiMin / SyokiTeiMax.
void DoSyokiKihonchiRead(Session& s, const Hourglass& hourglass = {});

// The 24 limit keys of ZAVUV.INI [zev] from KihonTeiMin / KihonTeiMax, in
// one write of the file that changes only the keys whose value differs (no
// write at all when none does).
void Write_KakouchoIni(const Session& s);
// IniTeiMin, IniTeiMax and IchiMarume from ZAVUV.INI [zev].
void Read_KakouchoIni(Session& s);

// The fixed standard-length table MTTeijyaku.mdb, made from its template
// MTTeijyaku_ORG.mdb when it is missing. Returns "" when the table file is
// there afterwards, otherwise what went wrong, naming the file; the lookups
// then answer 0 and the standard lengths are worked out instead. Something
// other than a file under the name (a folder) is said, never copied onto.
QString ensureTeijyakuTable();
// Opens MTTeijyaku.mdb as the session's dbTeijyaku; a file that is missing or
// cannot be opened leaves the handle empty (the lookups answer 0). Returns
// what a box says of a file that is there but cannot be used (this user may
// not open it, it is damaged, another program holds it): the file, why and
// what to do, a folder of its name too; empty when it opened, or when
// nothing is there to open (ensureTeijyakuTable said why).
QString openTeijyakuTable(Session& s);
// What a box adds when the program goes on without the fixed table.
QString withoutTeijyakuTableText();

// Fixed standard length (mm) for a cut length of a diameter; -1 when no row
// matches, 0 when the fixed standard-length table cannot be queried.
int32_t Get_KoteiTeijyaku(const Session& s, int32_t cutLength, int32_t diameter);

// Whole pieces of the cut length one bar of the standard length yields, as
// decimal digits; "0" for a cut length of 0 or less.
QString Get_HonTei(int32_t cutLength, int32_t standardLength);

// The message shown (once per run) when limits fall back to the defaults.
QString kihonchiFallbackMessage();

} // namespace qmv::shared
