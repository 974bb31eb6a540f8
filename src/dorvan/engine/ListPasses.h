#pragma once
// What dorvan1 and dorvan2 write into the project database before their
// tallies read it (ListWorkPart: the saved-tally tables, the later list
// columns, the start's and the menus' rewrites of the lines, the floor
// screens' repair), made as a pass over the list (shared/ListPass.h): while
// another program's step (a transfer, a tag print) has the list in hand, a
// pass neither waits for it nor writes lines the step is about to stamp;
// what it leaves is owed (DorvanApp::owedListWork) and done first by
// whatever comes next to the list: the next pass, or the next tally, which
// never counts a line as the owed work would not leave it. While the step
// still has the list, a tally reads a copy of the lines with that work
// applied: the same statements over the same lines, so its figures are
// those of the list once the work is done.

#include "dorvan/DorvanApp.h"
#include "shared/FileProblems.h"

#include <QStringList>

#include <memory>

namespace qmv {
class Database;
}

namespace qmv::dorvan {

// What the menu says of a failed rewrite, before the file's problem.
inline const QString kListRewriteFailed =
    QStringLiteral("加工データの鋼種と定着板数を書き換えられませんでした。元のままです。");

struct ListPassRun {
    bool left = false;   // some of the work is owed: a step has the list
    unsigned failed = 0; // the parts that failed; their lines are as they were
    QStringList said;    // what to say of each failure, one box each
};

// Makes what is owed of `project`'s list, then `work`, each part in the
// order of ListWorkPart and in a transaction of its own, as one pass: what
// a step keeps it from making is owed, and the rest is done. A part that
// fails for another reason is not owed (the next start or return makes it
// again); the parts over the lines after a failed column part are left
// with it. `retry` words the boxes.
ListPassRun passOverList(DorvanApp& app, Database& project, const ListWork& work, shared::Retry retry);

// Whether the list holds anchor-plate shapes and welded closed hoops
// (DorvanApp::TeityakuUmu, HoopUmu), as the start reads it: beside any step,
// and while a step's commit holds the file against reading, owed, the flags
// as they were, and read by the next tally's opening (openListForTally).
void takeShapePresence(DorvanApp& app, Database& project);

// Before a tally screen reads the current project's list through
// app.session.dbGenba (the handle its opening has just opened): what is
// owed of the list, and `also`, are made first. While a step keeps that
// from being made, the handle becomes a copy of the lines with the work
// applied, and the work stays owed. Failures of the work are said in
// *said. Throws DbError when a copy is needed and cannot be made.
void openListForTally(DorvanApp& app, unsigned also, QStringList* said);

// Before each later read of the tally screen: while the handle is the copy
// or work is owed, the work is made on the list, which the handle becomes
// again, or the copy is taken anew from the list as it is now. Never
// throws: a copy that cannot be taken anew stays as it was.
void refreshListForTally(DorvanApp& app);

// The project database's handle for a step that keeps its own tables in
// the file (the saved tallies): the list's file even while the tallies read
// a copy of its lines, the owed work made first when it can be (its
// failures in *said). The program's handle becomes it unless it is the copy.
std::shared_ptr<Database> listFileOf(DorvanApp& app, const std::shared_ptr<Database>& opened, QStringList* said);

} // namespace qmv::dorvan
