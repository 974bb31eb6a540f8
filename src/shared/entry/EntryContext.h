#pragma once
// What the processing-list entry forms (DADOR, its shape window KEIJO, the
// pause and the page/row pop-up) read of the program that shows them. Each
// program fills one over its own state: the switches are references, so a
// switch the program changes while it runs is what the forms see next.

#include "shared/Session.h"
#include "shared/entry/EntryState.h"
#include "shared/entry/KeijoEntry.h"

#include <cstdint>
#include <functional>

namespace qmv::shared::entry {

struct EntryContext {
    Session& session;
    // The entry's state for the run.
    EntryState& state;
    // Dador/zev/自動加工機有無: the automatic bending machine's column.
    int16_t& AutoDadorUmu;
    // Dador/ルクソン設定/定義体: the hand-written sheet reader's layout.
    int16_t& ReaderLayout;
    // Dador/zev/合算有無: with it (or a hand-written list) a deleted line is
    // taken out without asking whether to leave it blank.
    int16_t& GassanUmu;
    // Dador/エフ印字行/エフ行: 1 when the tags print a mark line (the entry's
    // tag-mark keys work then).
    int16_t& EfuGyou;
    // Ends the program (closes its databases first); the caller returns
    // right after.
    std::function<void()> endProgram;
    // What sets this program's shape window apart (defaults: zoriri, Dador).
    KeijoPolicy shapePolicy;
};

} // namespace qmv::shared::entry
