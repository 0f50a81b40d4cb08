#pragma once

#include "Models/ModelContext.h"

/** Questions about the stored messages that the store answers itself. */
namespace TindrelMessageStoreQueries {

/** The stored rows a query of unread messages can hold. */
[[nodiscard]] ModelContext::StoreFilter unread();

} // namespace TindrelMessageStoreQueries
