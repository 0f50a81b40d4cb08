#include "ManageBac/Pages/ManageBacLocalMessageRead.h"

#include "Models/TindrelMessage.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

bool ManageBacLocalMessageRead::mark(const QList<TindrelMessage *> &messages, ModelContext &context,
                                     const TindrelTaskPersistence &persistence, Date now)
{
    bool changed = false;
    for (TindrelMessage *message : messages) {
        if (message->locallyReadAt() && !message->isUnread())
            continue;
        if (!message->locallyReadAt())
            message->setLocallyReadAt(now);
        message->setIsUnread(false);
        changed = true;
    }
    if (changed)
        (void)persistence.save(context);
    return changed;
}
