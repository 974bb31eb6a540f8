#pragma once
// vosterk1's start without windows: the current project of ZAVUV.INI, the
// settings, the work list and the master database, the grade names, the
// project's names and customer, and the first tally (from the cumulative
// store while its switch is on). A work list or master database that cannot
// be read ends the program with a message naming the file.

#include "vosterk1/Vosterk1App.h"

#include <QList>
#include <QStringList>

namespace qmv::vosterk1 {

inline const QString kZavuvIni = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
inline const QString kNoGradeMessage = QStringLiteral("ＳＤ名が登録されていません。");

struct StartOutcome {
    // The messages say why; the program ends.
    bool end = false;
    // Said in order before the screen shows.
    QStringList messages;
    // Grade codes 1..10 without a T_SD row, one box each, in code order.
    QList<int> missingGrades;
};

// The settings the screen and the layouts read (Dador's store, ZAVUV.INI).
void readSettings(Vosterk1App& app);

StartOutcome startUp(Vosterk1App& app);

} // namespace qmv::vosterk1
