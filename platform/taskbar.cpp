/*
 * Records that a window wants no taskbar button, in two places. SkipTaskbar sets a dynamic
 * property on the widget, which SkipsTaskbar reads back on every platform; under X11 it also adds
 * an atom to the window's state on the server. Without an X11 connection, the property is the
 * whole effect.
 */
#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#if PELM_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <xcb/xcb.h>
#endif

namespace plat {

namespace {

constexpr const char* SkipTaskbarProperty = "plat_skipTaskbar";

#if PELM_HAVE_XCB

// Null when Qt runs on a platform plugin other than X11, even in a build with XCB.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interns both atoms in one round trip to the X server.
std::pair<xcb_atom_t, xcb_atom_t> Atoms(xcb_connection_t* connection, const char* first,
                                        const char* second) {
    const auto ask = [connection](const char* name) {
        return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    };
    const auto answer = [connection](xcb_intern_atom_cookie_t cookie) {
        // The caller owns an xcb reply and must release it with free; a failed request gives null.
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    // Both requests leave before either answer is awaited; asking and answering in turn would cost
    // two round trips.
    const auto a = ask(first);
    const auto b = ask(second);
    return {answer(a), answer(b)};
}

// Before the first map a client sets the state property itself; Qt keeps what it finds there.
void AddSkipTaskbarState(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return;
    }
    const auto [state, skip] = Atoms(connection, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property has a target before
    // the first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Appending keeps any states already in the property.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    // xcb buffers requests; the flush sends this one now.
    xcb_flush(connection);
}

#else

void AddSkipTaskbarState(QWidget&) {}

#endif

} // namespace

void SkipTaskbar(QWidget& window) {
    window.setProperty(SkipTaskbarProperty, true);
    AddSkipTaskbarState(window);
}

// A window never marked has no such property, and the invalid QVariant reads as false.
bool SkipsTaskbar(const QWidget& window) {
    return window.property(SkipTaskbarProperty).toBool();
}

} // namespace plat
