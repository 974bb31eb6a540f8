#pragma once
// Holds a running timer's ticks while a test looks at a state its next tick
// ends: the timer keeps running, but what it would do waits until the hold
// ends. A form's short timer (a resume armed for a tenth of a second) would
// otherwise fire while the test waits for a window, and the test would look
// at what came after instead of what it checks. Offscreen nothing waits long
// enough for such a tick; on a desktop, and on a loaded machine, it may.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace qmv::test {

class HeldTimer : public QObject {
public:
    explicit HeldTimer(QTimer* timer) : m_timer(timer)
    {
        if (m_timer)
            m_timer->installEventFilter(this);
    }
    ~HeldTimer() override
    {
        if (m_timer)
            m_timer->removeEventFilter(this);
    }
    HeldTimer(const HeldTimer&) = delete;
    HeldTimer& operator=(const HeldTimer&) = delete;

    // Ticks kept from the timer so far.
    int held() const { return m_held; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_timer && event->type() == QEvent::Timer) {
            ++m_held;
            return true;
        }
        return false;
    }

private:
    QPointer<QTimer> m_timer;
    int m_held = 0;
};

} // namespace qmv::test
