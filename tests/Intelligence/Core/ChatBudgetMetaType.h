#pragma once

#include "Intelligence/Core/AIChatContext.h"

#include <QtCore/QMetaType>

// Chat budgets are rows of data tables in several tests of this folder: declared once for all.
Q_DECLARE_METATYPE(AIChatBudget)
