#pragma once
// The registered-name screen's load without windows: the mode, the settings,
// the databases, the per-name weights and the picks. A take-off database that
// is missing or unreadable stops nothing: no names, one message naming it.

#include "dorvan/DorvanApp.h"
#include "dorvan/engine/StartUp.h"

namespace qmv::dorvan {

struct TourokuLoadResult {
    StartOutcome::Next next = StartOutcome::Next::Menu;
    QStringList messages;
    QList<int> missingGrades;
    bool pause = false;          // the first load with a mode above 0 pauses
    qint64 minNumber = 0;        // MINtouAN
    qint64 maxNumber = 0;        // MAXtouAN
    qint64 lastNumber = 0;       // LastTourokuAN
    std::shared_ptr<Database> takeOff;  // null when unreadable
};

TourokuLoadResult loadRegisteredNames(DorvanApp& app, const QString& arguments);

// The current project's register row (number, names, customer code) by
// 選択ＤＢ名; without a row the names stay as they were. The customer's name
// is readCustomerName's, read once by the load.
void readCurrentProjectNames(Session& s, Database& torvel);

// Whether a load with these flags works the per-name weights out.
bool computesWeights(const DorvanApp& app);

// The selected names as List1 shows them: "number-name", in number order,
// names without text left out.
QStringList selectedNameLines(Database& takeOff);

} // namespace qmv::dorvan
