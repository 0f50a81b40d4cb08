#include "Intelligence/Core/AILog.h"

Q_LOGGING_CATEGORY(lcIntelligence, "tindrel.intelligence")
