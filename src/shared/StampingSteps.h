#pragma once
// The steps that stamp or mark the lines of a list, as the locks of their
// kinds name them (StampingHold.h holds them). Beside the list's lock file
// "\QMV\DATA\GENBA001.lock" each running step holds one of its kind,
// "GENBA001.transfer.lock" or "GENBA001.tags.lock", alone, so that an entry
// that finds the list held alone can say which step has it rather than a
// restore.

#include <QString>

#include <optional>

namespace qmv::shared {

enum class StampingStep {
    Transfer, // the stock transfers, first or again, of the list or a range
    TagPrint, // the tag prints, which mark the lines they printed
};

// The step as the messages name it ("在庫転送", "エフ印刷").
QString stampingStepName(StampingStep step);

// The lock file of a step's kind for the list of a project folder (a Windows
// path, "\QMV\DATA\GENBA001"), beside the list's own (native path).
QString stampingLockPath(const QString& projectFolder, StampingStep step);
// The stamping step that holds the list of a project folder now, when one
// does: asked of the kinds' locks.
std::optional<StampingStep> stampingStepOnList(const QString& projectFolder);
// What an entry says when it cannot open the list `database` ("GENBA001.MDB")
// because another program's stamping step has it in hand: the database in
// capitals, as every box names it, however 選択ＤＢ名 spells it.
QString entryRefusalWhileStamping(const QString& database, StampingStep step);

} // namespace qmv::shared
