#include "Desktop/Tray/X11AllDesktops.h"

#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace X11AllDesktops {

namespace {

constexpr quint32 allDesktops = 0xFFFFFFFF;

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

void sendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, quint32 d0, quint32 d1)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = 0;
    event.data.data32[3] = 1; // from a normal application
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

void apply(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t sticky = atom(c, "_NET_WM_STATE_STICKY");
    if (desktop == XCB_ATOM_NONE)
        return;
    if (!window->isVisible()) {
        // Read by the manager when the window maps.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    } else {
        // A mapped window's desktop is the manager's: it is asked, not set.
        sendToRoot(c, id, desktop, allDesktops, 0);
        if (state != XCB_ATOM_NONE && sticky != XCB_ATOM_NONE)
            sendToRoot(c, id, state, 1 /* add */, sticky);
    }
    xcb_flush(c);
}

long desktopOf(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return -1;
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), desktop, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    long result = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        result = long(*static_cast<const quint32 *>(xcb_get_property_value(reply)));
    std::free(reply);
    return result;
}

} // namespace X11AllDesktops
