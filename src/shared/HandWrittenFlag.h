#pragma once
// TegakiFlag: 1 while the list holds a line read from a hand-written sheet
// (形状No 0), whose rows the entries refuse to delete or copy and whose
// names pellun refuses to delete. It is a read of the list, taken at every
// activation and load that sets it, whatever the pass over the lines does
// beside it: another program's step, its transaction open on the file, does
// not stop a read. Only while a step's commit holds the file against
// reading too is the flag not waited for: it is owed then (the value it had
// stands meanwhile), and what opens the guards (the entries' openings,
// pellun's deletion of names) takes it first.

#include <QString>

namespace qmv {
class Database;
struct Session;
} // namespace qmv

namespace qmv::shared {

// The name the flag is owed under (ListPass.h).
inline const QString kHandWrittenFlag = QStringLiteral("hand-written lines");

// Whether a line of `list` has 形状No 0. Throws DbError.
bool holdsHandWrittenLines(Database& list);

// s.TegakiFlag from `list`, beside any step (readBesideSteps); owed, the flag
// as it was, when the read gave way to a step's commit or failed.
void takeHandWrittenFlag(Session& s, Database& list);

// An owed flag taken from `list` now, as any read is: before a guard reads
// it. Nothing when none is owed. Throws DbError, the flag still owed.
void settleHandWrittenFlag(Session& s, Database& list);

} // namespace qmv::shared
