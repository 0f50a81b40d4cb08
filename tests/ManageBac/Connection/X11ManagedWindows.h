#pragma once

#include <QtCore/QList>
#include <QtCore/QProcess>

/**
 * The X11 window manager's view of this process: openbox started on the test's own display, and
 * the client windows it manages (`_NET_CLIENT_LIST`) that belong to this process (`_NET_WM_PID`).
 * A window the manager frames is one the student sees as a window of its own.
 */
namespace X11ManagedWindows {

/** Starts openbox and waits until it manages the display; false when it is missing or does not start. */
bool startWindowManager(QProcess &process);
/** The managed client windows of this process. */
QList<quint32> ofThisProcess();

} // namespace X11ManagedWindows
