#pragma once
// Stand-ins for pellun's screens of later stages (the detail and tag print
// requests, the transfer menu, the daily-report correction) and the waiting window that shows the list afresh. Each keeps
// only its hand-over contract: what it reads when it loads and what its end
// shows again.

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

#include <functional>

namespace qmv::pellun {

class PellunPlaceholder : public Form {
    Q_OBJECT
public:
    PellunPlaceholder(Navigator& nav, PellunApp& app, const QString& name, const QString& caption,
                      std::function<void(PellunApp&, Navigator&)> onEnd);
    bool Form_KeyDown(int vbKey, int shift) override;
    void end();

private:
    PellunApp& m_app;
    std::function<void(PellunApp&, Navigator&)> m_onEnd;
};

// The waiting window that shows the list form afresh once it is up.
class DummyFrm : public Form {
    Q_OBJECT
public:
    DummyFrm(Navigator& nav, PellunApp& app);
    void Form_Activate() override;

private:
    PellunApp& m_app;
};

void registerPlaceholders(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
