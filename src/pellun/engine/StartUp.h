#pragma once
// pellun's start, as plain steps over the program state: the command line,
// the settings, the databases and the current project, the weight totals.
// The start form runs them in its load's order.

#include "pellun/PellunApp.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace qmv::pellun::startup {

// A start that cannot go on: the message names the file or the value.
struct StartError : std::runtime_error {
    explicit StartError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// pellun's command line: the text after the program path, split at every
// blank (two blanks in a row make an empty value). Each value is the number
// its text begins with, 0 when none, as a 32-bit integer.
struct CommandLineValues {
    int count = 0;       // values given (0 for an empty line)
    int32_t first = 0;   // a registered-name number
    int32_t second = 0;  // the flag hiding the print and transfer buttons
};
CommandLineValues parseCommandLine(const QString& text);
// The leading number of a text, 0 when it begins with none; beyond 32 bits it
// stops at the 32-bit bounds.
int32_t leadingNumber(const QString& text);

// What one load takes from the command line: the name to open at once (0 for
// none) and whether the start pauses. Sets CmdHidePrtF and TourokuArgFlag.
struct CommandLineEffect {
    int32_t openNumber = 0;
    bool pause = false;
};
CommandLineEffect applyCommandLine(PellunApp& app);

// The switches read at load (per-user settings store, ZAVUV.INI).
void readSettings(PellunApp& app);
// ZAVUV.INI 職長No: empty, not a number or beyond 32767 gives 9999 (none).
int16_t foremanNumber(const QString& text);

// Whether an outside program is installed (reader, haunch program, successor).
inline const QString kReader = QStringLiteral("\\QMV\\fennix\\Fennix.Exe");
inline const QString kHaunch = QStringLiteral("\\Qmv\\GRAVELO\\GRAVELO.exe");
inline const QString kSuccessor = QStringLiteral("\\qmv\\PellunSD.exe");
inline const QString kDorvan1 = QStringLiteral("\\qmv\\dorvan1.exe");
// The reader's command line before the registered number.
inline const QString kReaderCommand = QStringLiteral("\\qmv\\fennix\\fennix.exe ");
// The reader's command line for a registered number, the number as Str
// writes it: a blank where a minus sign would stand, so two blanks before
// the digits ("…fennix.exe  12").
QString readerCommandLine(int32_t number);

// The haunch program's database of the project, named from the checked slot
// digits of 選択ＤＢ名 only; empty when it names no project database.
QString haunchDatabasePath(const QString& sentakuDBMei);
// タイムスタンプ of the newest name in it: " " when the file is missing, ""
// when it has none.
QString newestHaunchStamp(const QString& path);
// After the haunch program has ended: the number of the name it made (a
// newest row whose stamp differs from `before`, present in 登録名 of the
// take-off database), polled every 100 ms for up to 3 s; 0 for none.
int32_t waitForHaunchName(const QString& path, const QString& before, PellunApp& app);

// Opens the project, master, customer and take-off databases from
// 選択ＤＢ名 and reads the current project and customer. A 選択ＤＢ名 that
// names no project database or a missing project, master or take-off
// database raise StartError, one that is empty, damaged or held by another
// program the DbError saying so, having written nothing; a
// missing or damaged customer database leaves the customer empty. A missing
// take-off database is made from its template first.
void openDatabases(PellunApp& app);
// The start refuses a project or take-off database it cannot write (the
// file or the data folder is read-only): every step after the opening
// writes one of them. The message naming the first such file, or "" when
// both can be written.
QString unwritableDatabaseMessage(PellunApp& app);

// Once per run: the project folder (\QMV\DATA\ and the first 8 characters
// of the checked 選択ＤＢ名), made with a copy of steel.ini when missing, and
// the day's deletion log in it ("DeleLog" yyyymmdd ".txt", made when missing,
// appended to when it exists), which becomes the session's log: the entry
// form writes its deletion lines there. Raises StartError when the folder,
// the copy or the log cannot be made.
void prepareProjectFolder(PellunApp& app, const QDate& today);

// The successor takes the run over when the project database's version is
// above 6 and the successor is installed.
bool successorTakesOver(PellunApp& app);

// The weight totals of every registered name, when this load computes them
// (neither TourokuSumDone nor TourokuArgFlag set). Returns whether it did.
bool computeTotals(PellunApp& app);

} // namespace qmv::pellun::startup
