#pragma once
// The wait window "計算中" of the programs' long start-up steps: a small
// window without a close box that says the program is computing. It has no
// behaviour of its own; whoever runs the long step shows it through the
// navigator without blocking and unloads it when the step is done.

#include "platform/ui/Form.h"

namespace qmv::shared {

class WaitFrm : public Form {
    Q_OBJECT
public:
    explicit WaitFrm(Navigator& nav);
};

// Registers WaitFrm under its name.
void registerWaitFrm(Navigator& nav);

// Shows WaitFrm from its construction to close() or its end, letting the
// window paint once it is up (registered on first use).
class WaitWindowShown {
public:
    explicit WaitWindowShown(Navigator& nav);
    ~WaitWindowShown();
    WaitWindowShown(const WaitWindowShown&) = delete;
    WaitWindowShown& operator=(const WaitWindowShown&) = delete;
    void close();

private:
    Navigator& m_nav;
    bool m_up = false;
};

} // namespace qmv::shared
