#include "OtherClient.h"

#include "SystemKeys.h"

#include "support/WindowActivation.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace qmv::test {
namespace {

// A connection of its own, to the marked display only: the window manager
// takes what it maps for another program's.
Display* otherDisplay()
{
    static Display* d = openMarkedDisplay();
    return d;
}

// The window the window manager has made the active one (None when none).
Window activeWindow(Display* d)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    const Atom name = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    if (XGetWindowProperty(d, DefaultRootWindow(d), name, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data)
            == Success
        && data && format == 32 && count == 1)
        active = *reinterpret_cast<const Window*>(data);
    if (data)
        XFree(data);
    return active;
}

// The window manager's stacking of its client windows, bottom to top.
std::vector<Window> stacking(Display* d)
{
    std::vector<Window> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                           &data)
            == Success
        && data && format == 32) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        out.assign(windows, windows + count);
    }
    if (data)
        XFree(data);
    return out;
}

bool stacked(Display* d, Window w)
{
    for (Window s : stacking(d))
        if (s == w)
            return true;
    return false;
}

} // namespace

OtherClientWindow::OtherClientWindow()
{
    Display* d = otherDisplay();
    if (!d)
        return;
    const int screen = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, unsigned(DisplayWidth(d, screen)),
                                         unsigned(DisplayHeight(d, screen)), 0, BlackPixel(d, screen),
                                         WhitePixel(d, screen));
    m_window = w;
    XStoreName(d, w, "next program");
    XMapRaised(d, w);
    XSync(d, False);
    // Mapped and managed: the window manager lists it.
    if (!waitUntil([d, w] { return stacked(d, w); }))
        return;
    // Activated as a program's new window is, by the window manager.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XRaiseWindow(d, w);
    XSync(d, False);
    // Shown once the window manager has made it the active window and this
    // program has been told its own window no longer is.
    m_shown = waitUntil([d, w] { return activeWindow(d) == w && !QGuiApplication::focusWindow(); });
}

OtherClientWindow::~OtherClientWindow()
{
    if (Display* d = otherDisplay(); d && m_window) {
        XDestroyWindow(d, m_window);
        XSync(d, False);
    }
}

bool OtherClientWindow::isAbove(quint64 ours) const
{
    return m_window && stackedAbove(ours, m_window);
}

bool OtherClientWindow::stackedAbove(quint64 upper, quint64 lower)
{
    Display* d = otherDisplay();
    if (!d)
        return false;
    int up = -1, down = -1;
    const std::vector<Window> order = stacking(d);
    for (int i = 0; i < int(order.size()); ++i) {
        if (order[size_t(i)] == Window(upper))
            up = i;
        if (order[size_t(i)] == Window(lower))
            down = i;
    }
    return up >= 0 && down >= 0 && up > down;
}

} // namespace qmv::test
