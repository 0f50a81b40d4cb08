#include "Reminders/RemindersLog.h"

Q_LOGGING_CATEGORY(lcReminders, "tindrel.reminders")
