#include "Models/TindrelMessageStoreQueries.h"

#include "Models/StoredColumns.h"
#include "Models/TindrelMessage.h"

ModelContext::StoreFilter TindrelMessageStoreQueries::unread()
{
    return {StoredColumns::flag(TindrelMessage::entityDescriptor(), "isUnread", false), {}};
}
