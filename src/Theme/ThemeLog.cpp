#include "Theme/ThemeLog.h"

Q_LOGGING_CATEGORY(lcTheme, "tindrel.theme")
