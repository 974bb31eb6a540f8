#pragma once
// The creation tool as it runs: makes the data folder and, when it is done,
// says what it made and that the program can be started again. It is started
// without a console by a program that found no project database, so the
// closing words come in a message box; scripts and tests ask for silence.

#include "qb/CreateDataFolder.h"

#include <QString>
#include <QStringList>

namespace qmv::qb {

// The flag (or the environment variable QMV_CREATEDB_QUIET=1) that leaves out
// the message box; the lines on standard output are written either way.
inline constexpr const char* kQuietFlag = "--quiet";
bool quietRequested(int argc, char** argv);

// What the box says after a run that made `report`.
QString completionMessage(const CreateReport& report);
// What it says when the folder could not be made.
QString failureMessage(const QString& error);

// Runs the tool with its command line (program name first):
// [--root DIR] [--quiet]. Returns the exit code.
int runCreateTool(const QStringList& arguments);

} // namespace qmv::qb
