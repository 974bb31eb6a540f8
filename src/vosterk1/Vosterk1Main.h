#pragma once
// vosterk1's run: the start, its messages, the material table, the end.

#include "vosterk1/Vosterk1App.h"

class QApplication;

namespace qmv::vosterk1 {

// Starts up, says what the start has to say, shows the table and runs until
// the program ends; a start that cannot go on ends after its message.
int startVosterk1(Navigator& nav, Vosterk1App& app);

int runVosterk1(QApplication& app);

} // namespace qmv::vosterk1
