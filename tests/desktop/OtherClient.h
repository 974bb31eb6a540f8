#pragma once
// A window of another program on the same X server: a plain X window on a
// connection of its own, so the window manager takes it for another
// client, as it takes the screens of the next program of the suite. The
// tests read what stands above what in the window manager's stacking.

#include <QtGlobal>

namespace qmv::test {

class OtherClientWindow {
public:
    // Maps a window of that other client and asks the window manager to
    // make it the active one; shown() is false when no X server takes it or
    // the window manager does not activate it.
    OtherClientWindow();
    ~OtherClientWindow();
    OtherClientWindow(const OtherClientWindow&) = delete;
    OtherClientWindow& operator=(const OtherClientWindow&) = delete;

    bool shown() const { return m_shown; }
    // Its X id.
    quint64 window() const { return m_window; }
    // True when the window manager stacks the client window `ours` (a
    // window of this program, by its X id) above the other client's window;
    // false when below or when either is not in the stacking.
    bool isAbove(quint64 ours) const;
    // True when the window manager stacks client window `upper` above
    // `lower` (both by their X ids).
    static bool stackedAbove(quint64 upper, quint64 lower);

private:
    unsigned long m_window = 0;
    bool m_shown = false;
};

} // namespace qmv::test
