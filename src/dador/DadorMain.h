#pragma once
// Dador's run, from its start form to its end.

class QApplication;

namespace qmv::dador {

// Shows the start form (whose load starts the program up) and runs until the
// program ends; every form is gone and every database closed on return.
int runDador(QApplication& app);

} // namespace qmv::dador
