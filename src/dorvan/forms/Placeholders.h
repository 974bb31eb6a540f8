#pragma once
// Stand-ins for the weight-tally screens still to come. Each keeps only its
// hand-over contract: what it takes over when it loads and which form its end
// shows. The real screen replaces it under the same name.

#include "dorvan/DorvanApp.h"

#include <QString>
#include <functional>

namespace qmv::dorvan {

struct DorvanPlaceholder {
    QString name;
    QString caption;
    std::function<void(DorvanApp&)> onLoad;
    // The end button (Esc): leaves the form and shows what comes next.
    std::function<void(DorvanApp&, Navigator&, const QString& self)> onEnd;
};

QList<DorvanPlaceholder> dorvanPlaceholders();
void registerDorvanPlaceholders(Navigator& nav, DorvanApp& app);

// The text the stand-ins show.
QString notBuiltYetText();

} // namespace qmv::dorvan
