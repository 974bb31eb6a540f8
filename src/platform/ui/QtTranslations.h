#pragma once
// Qt's own texts (the context menus of text boxes, standard buttons and
// dialogs) in Japanese, as the rest of the screens are.

class QCoreApplication;

namespace qmv {

// Loads Qt's Japanese translations from Qt's translations folder into the
// application; every program's main calls it right after making the
// application object. False when the translation files are not installed
// (Qt's texts then stay English).
bool installQtTranslations(QCoreApplication& app);

} // namespace qmv
