#pragma once
// Stand-in windows for the screens of later stages that the menus open. Each
// keeps only its hand-over contract: what it takes over when it loads and
// which form its end shows again. The real form replaces it under the same
// name.

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <functional>

namespace qmv::zoriri {

struct PlaceholderSpec {
    QString name;
    QString caption;
    // Runs when the form loads (open the project database, read a switch).
    std::function<void(ZoririApp&)> onLoad;
    // The end button (Esc): leaves the form and shows what comes next.
    std::function<void(ZoririApp&, Navigator&, const QString& self)> onEnd;
};

class Placeholder : public Form {
    Q_OBJECT
public:
    Placeholder(Navigator& nav, ZoririApp& app, PlaceholderSpec spec);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;
    void end();

    static QString notBuiltText();

private:
    ZoririApp& m_app;
    PlaceholderSpec m_spec;
};

} // namespace qmv::zoriri
