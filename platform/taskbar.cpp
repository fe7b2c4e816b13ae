#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#if PELM_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace plat {

namespace {

constexpr const char* SkipTaskbarProperty = "plat_skipTaskbar";

#if PELM_HAVE_XCB

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Before the first map a client sets the state property itself; Qt keeps what it finds there.
void AddSkipTaskbarState(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return;
    }
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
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

bool SkipsTaskbar(const QWidget& window) {
    return window.property(SkipTaskbarProperty).toBool();
}

} // namespace plat
