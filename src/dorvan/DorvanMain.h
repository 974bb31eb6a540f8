#pragma once
// The weight-tally programs' run, from the start form to the end.

#include "dorvan/DorvanApp.h"

class QApplication;

namespace qmv::dorvan {

// Sets the program up, shows its start form and runs until it ends.
int runDorvan(QApplication& app, const DorvanProfile& profile);

} // namespace qmv::dorvan
