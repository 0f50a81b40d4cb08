#include "X11ManagedWindows.h"

#include "EventLoopWait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>

#include <xcb/xcb.h>

#include <memory>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

QList<quint32> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr), &free);
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values.append(data[i]);
    return values;
}

} // namespace

bool X11ManagedWindows::startWindowManager(QProcess &process)
{
    xcb_connection_t *c = connection();
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!c || openbox.isEmpty())
        return false;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(openbox, {QStringLiteral("--sm-disable")});
    if (!process.waitForStarted(10000))
        return false;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    return EventLoopWait::until([&] { return !cardinals(c, rootWindow(c), check, XCB_ATOM_WINDOW).isEmpty(); }, 20000);
}

QList<quint32> X11ManagedWindows::ofThisProcess()
{
    QList<quint32> ours;
    xcb_connection_t *c = connection();
    if (!c)
        return ours;
    xcb_flush(c);
    const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t pid = atom(c, "_NET_WM_PID");
    for (const quint32 window : cardinals(c, rootWindow(c), clients, XCB_ATOM_WINDOW))
        if (cardinals(c, window, pid, XCB_ATOM_CARDINAL) == QList<quint32>{quint32(QCoreApplication::applicationPid())})
            ours.append(window);
    return ours;
}
