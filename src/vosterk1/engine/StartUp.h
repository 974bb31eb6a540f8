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
// Said after a work list that is missing or cannot be read: no program of
// this suite writes WzoririMei.mdb; the program outside it that starts
// vosterk1 writes the work list first.
inline const QString kWorkListOrigin = QStringLiteral(
    "\nこのファイルは材料明細の作業データで、vosterk1を起動する外部のプログラムが書き出します"
    "（zoriri・Dador・dorvan1・dorvan2・pellunは書き出しません）。"
    "\nそのプログラムで作業データを書き出してから、vosterk1を起動し直して下さい。");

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
