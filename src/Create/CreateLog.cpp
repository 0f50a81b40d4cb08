#include "Create/CreateLog.h"

Q_LOGGING_CATEGORY(lcCreate, "tindrel.create")
