#pragma once
// pellun's processing-list entry "建築・zev入力": the shared entry form DADOR
// with its shape window and pop-ups, shown under pellun's profile over the
// lines of one registered name. 行No stays project-wide; the form's rules of
// a line are the line model's, as in zoriri.

#include "pellun/PellunApp.h"

namespace qmv::pellun {

// Registers DADOR, KEIJO, FrmKeijoPause and PgGyoCntFrm over pellun's
// entry context (its shape window under entryShapePolicy).
void registerEntryForms(Navigator& nav, PellunApp& app);

// What sets pellun's shape window apart: the master's shapes, the cut-length
// mode following the shape box, a continuous run without pause, and the
// bending elongation of the elongation database when it is open.
shared::entry::KeijoPolicy entryShapePolicy(PellunApp& app);

// Opens the entry over the registered name `number` (CurTourokuAN): the
// deletion log is the entry's log, the processing date and foreman handed
// over at start are the new lines' stamps, and the elongation database is
// opened when it exists.
void openEntry(PellunApp& app, Navigator& nav, int32_t number);

// The entry's end, once the form has tidied the name's trailing lines and
// closed: the picks go; a one-name run ends pellun; otherwise the list is
// shown afresh (through the transfer menu in shipping-date mode 1).
void leaveEntry(PellunApp& app, Navigator& nav);

} // namespace qmv::pellun
