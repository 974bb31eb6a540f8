#pragma once
// The main program's run, from its first form to its end.

class QApplication;

namespace qmv::zoriri {

// Sets the program up on the application object main made, shows the main
// menu and runs until the program ends: through the end button, the main
// window's own close (which is the end button) or the last form unloaded.
// Every form is gone and every database closed when it returns, so the
// application object and Qt's database globals can go after it in any order.
int runZoriri(QApplication& app);

} // namespace qmv::zoriri
