#pragma once
// The grade rows of the master database's T_SD that every program's start
// makes sure of: codes 5 (SD490) and 6 to 11 (blank).

#include "platform/db/Database.h"

namespace qmv::shared {

// A grade list of fewer than eleven rows gets every code of 5 to 11 it lacks
// (5 as SD490, 6 to 11 blank); a grade the list has keeps its name, so a
// shop that named its fifth grade itself keeps that name at every start.
// Grades are found by their code, not by their place in the table, so a list
// with a gap never gets a second SD490. One transaction; returns the rows
// added (0 also when the file has no T_SD). Raises DbError on failure.
int upgradeGradeRows(Database& master);

} // namespace qmv::shared
