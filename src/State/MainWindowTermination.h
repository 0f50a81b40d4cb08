#pragma once

/**
 * The main-window lifecycle's process-wide "terminating" flag: while it is set, closing the last
 * main window does nothing further. The consent's decline sets it just before quitting.
 */
namespace MainWindowTermination {

[[nodiscard]] bool isTerminating();
void setTerminating(bool terminating);

} // namespace MainWindowTermination
