#pragma once
// The wait window "計算中" of the programs' long start-up steps: a small
// window without a close box, centred on the screen, that says the program
// is computing. It has no behaviour of its own; whoever runs the long step
// shows it without blocking and closes it when the step is done.

#include <QWidget>

#include <memory>

namespace qmv::shared {

class WaitFrm : public QWidget {
public:
    WaitFrm();
};

// Shows WaitFrm from its construction to close() or its end, letting the
// window paint once it is up.
class WaitWindowShown {
public:
    WaitWindowShown();
    ~WaitWindowShown();
    WaitWindowShown(const WaitWindowShown&) = delete;
    WaitWindowShown& operator=(const WaitWindowShown&) = delete;
    void close();

private:
    std::unique_ptr<WaitFrm> m_window;
};

} // namespace qmv::shared
