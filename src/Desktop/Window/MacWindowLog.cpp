#include "Desktop/Window/MacWindowLog.h"

Q_LOGGING_CATEGORY(lcMacWindow, "tindrel.mac.window")
