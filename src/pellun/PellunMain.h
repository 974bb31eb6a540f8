#pragma once
// Starting pellun: the program state, its forms, the start form.

#include <QStringList>

class QApplication;

namespace qmv::pellun {

// `args` are the command-line arguments after the program path.
int runPellun(QApplication& app, const QStringList& args);

} // namespace qmv::pellun
