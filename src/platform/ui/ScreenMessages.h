#pragma once
// The message service that puts the suite's boxes on the screen: the
// buttons of a box's set in their order, its default button, Esc and the
// window's close answering as the set allows, the focus mark whole round
// the buttons. The application set-up (Application) installs it; a program
// on a plain QApplication installs it itself before its first box.

namespace qmv {

// Makes the on-screen service the one MessageService::instance() falls back
// to. Safe to call more than once.
void installScreenMessages();

} // namespace qmv
