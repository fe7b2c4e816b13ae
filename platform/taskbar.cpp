/*
 * Marks a window to be left off the taskbar by writing the skip-taskbar atom into its
 * _NET_WM_STATE property, and reads that property back to test for it. Both directions get the X
 * connection from Qt and look up the atoms by name on each call. Without XCB support, or when Qt
 * is not running on X11, setting does nothing and testing gives false.
 */
#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#if PELM_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace plat {

#if PELM_HAVE_XCB

namespace {

// Null when Qt runs on another platform plugin, such as Wayland. The connection belongs to Qt and
// must not be closed here.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits for a round trip to the server. The 0 lets the server create a missing atom, so NONE here
// means that the request failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // XCB replies are allocated with malloc, hence free as the deleter.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void SkipTaskbar(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return;
    }
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Appending keeps states already in the list, which replacing would drop.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    // XCB buffers requests; without the flush this one could still be waiting when the window is
    // shown.
    xcb_flush(connection);
}

bool SkipsTaskbar(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    // Asking for winId() would create a native window as a side effect, so a window without one is
    // answered here.
    if (!connection || !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // The length counts 32-bit units, so at most the first 32 atoms are read.
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                                         state, XCB_ATOM_ATOM, 0, 32);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // A property that was never set comes back with format 0.
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, skip) != atoms + count;
}

#else

void SkipTaskbar(QWidget&) {}

bool SkipsTaskbar(const QWidget&) {
    return false;
}

#endif

} // namespace plat
