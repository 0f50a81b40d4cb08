#pragma once

#include <QtCore/QString>

/** Starting the installed version once this process has ended. */
namespace UpdateRelaunch {

/**
 * Starts `executable` (no shell, no arguments) when the process exits, after every object of
 * `main` is gone, so the new process does not find this one still holding the single-instance lock.
 */
void startAtExit(const QString &executable);

/**
 * At start-up, before anything else is made: replaces this process by the newest verified
 * installed version above `runningVersion` under `installRoot` (UpdateInstaller::handOverTarget),
 * with the same arguments. Returns when there is none, when this process is itself the result of a
 * hand-over, or when the hand-over failed (that version is then never tried again).
 */
void handOver(const QString &installRoot, const QString &runningVersion, char *argv[]);

/** Whether this process was started by a hand-over (read by `handOver`, which must run first). */
[[nodiscard]] bool wasHandedOver();

/**
 * After the single-instance check of a process started by a hand-over: one that did not become
 * the running instance takes its trial back (UpdateInstaller::withdrawTrial), as only the launch
 * that runs puts an update on trial. `runningFolder` is the installed version's folder.
 */
void settleTrial(const QString &installRoot, const QString &runningFolder, bool becameRunningInstance);

} // namespace UpdateRelaunch
