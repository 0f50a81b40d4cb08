#pragma once

#include <QtCore/QString>

/** Starting the installed version once this process has ended. */
namespace UpdateRelaunch {

/**
 * Starts `executable` (no shell, no arguments) when the process exits, after every object of
 * `main` is gone, so the new process does not find this one still holding the single-instance lock.
 */
void startAtExit(const QString &executable);

} // namespace UpdateRelaunch
