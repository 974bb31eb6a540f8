#pragma once
// The weight-tally program's start-up, without windows: the mode of the run,
// the settings, the databases, the rewrite of the processing list, the picks
// of the registered names and the stamp of this run. What cannot be opened is
// reported by name instead of ending the program with a bare error.

#include "dorvan/DorvanApp.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/GridRowColours.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qmv::dorvan {

inline const QString kZavuvIni = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
inline const QString kZivarirIni = QStringLiteral("\\QMV\\DATA\\ZIVARIR.INI");
inline const QString kSuccessorMarker = QStringLiteral("\\QMV\\DATA\\dorvanSD1.exe");
inline const QString kSuccessor = QStringLiteral("\\qmv\\dorvan1SD.exe");
inline const QString kNoGradeMessage = QStringLiteral("ＳＤ名が登録されていません。");

struct StartOutcome {
    enum class Next {
        Menu,      // go on to the menu
        HandOver,  // run the successor program and end
        End,       // the message says why; the program ends
    };
    Next next = Next::Menu;
    // Said before the menu shows (or before the end), each in its own box.
    QStringList messages;
    // Grade codes 1..10 without a T_SD row (one message each).
    QList<int> missingGrades;
};

// Reads the settings the screens use (steps that run again at each menu
// activation are separate).
void readStartSettings(DorvanApp& app);

// The whole start-up but the windows. `arguments` is the text after the
// program path.
StartOutcome startUp(DorvanApp& app, const QString& arguments);

// The project database of 選択ＤＢ名, opened and checked; null with *why set
// when it is missing, damaged or not a project database.
std::shared_ptr<Database> openProjectDatabase(const QString& sentakuDbMei, QString* why);

// A menu's activation (JSMENU, touroku): the project database of 選択ＤＢ名
// opened and checked as at start, and its lines rewritten in `mode`
// (refreshListAtActivation) after what the start or an earlier return owes
// them (ListPasses.h). While another program's step has the list in hand,
// neither the check nor the rewrite runs: the step's commit may hold the
// file all through, and the menu would answer no key until it ends; the
// rewrite is owed, and made by the next return or tally.
struct ActivationList {
    std::shared_ptr<Database> db; // null: not opened, `why` says why
    QString why;
    QStringList said; // what failed of the rewrites; their lines are as they were
};
ActivationList openListAtActivation(DorvanApp& app, const QString& sentakuDbMei, int32_t mode);

// The master database with its project register; throws DbError naming it.
std::shared_ptr<Database> openMasterDatabase();

// What the start says of a step that failed: `lead` (what did not happen),
// then the file's problem and what to do; the failure itself is logged.
QString startFailure(const QString& lead, const std::exception& e);

// The take-off database of a project database name, null when missing or
// unusable; what keeps it from being used then goes to *problem (Missing
// when it is not there; nothing when the name names no project).
std::shared_ptr<Database> openTakeOffDatabase(const QString& sentakuDbMei, std::optional<DbError>* problem = nullptr);

// The customer's name of CurTorihikiCd from the customer database into
// CurTorihikiNa, read once by the program's start for every screen, print
// and file; empty without a code or a row. What to say when the customer
// database cannot be used (the name then stays empty).
std::optional<QString> readCustomerName(Session& s);

// What the programs say once when the take-off database of the project is
// missing or cannot be used: the file, what keeps it from being used
// (`problem` as openTakeOffDatabase gave it) and what to do, then what that
// means here.
QString takeOffMissingMessage(const QString& sentakuDbMei, const QString& consequence,
                              const std::optional<DbError>& problem = std::nullopt,
                              shared::Retry retry = shared::Retry::Start);
// What the registered-name screen says of a take-off database without its
// table of names: the file, that it is left as it is, and what to do.
QString takeOffWithoutNamesMessage(const QString& sentakuDbMei);

// A grid colour of ZAVUV.INI [zev] as a decimal colour number; `def` when
// the key is missing, empty or no colour.
int32_t readRowColour(const QString& key, int32_t def);
// The tally grids' alternate row colours as the program read them
// (RowColorAlt, RowBackColor, RowTextColor); none while 一行おきの色分け is
// not 1.
std::optional<shared::GridRowColours> gridRowColours(const DorvanApp& app);

// True when the project database is newer than this program handles and
// the successor's marker file is present (failures read as false).
bool needsSuccessor(Database& project);

// SDMei(1..last) from T_SD; the codes without a row.
QList<int> readGradeNames(Session& s, Database& torvel, int last = 10);

// Today's date "yyyymmdd" and the time "hhnnss" of the pinned clock.
QString Get_SakuseiBi();
QString Get_SakuseiJikan();

} // namespace qmv::dorvan
