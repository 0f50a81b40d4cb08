#include "Desktop/Update/UpdateLog.h"

Q_LOGGING_CATEGORY(lcUpdate, "tindrel.update")
