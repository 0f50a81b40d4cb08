#include "Create/TaskCreationPersistence.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

bool ContextTaskPersistence::save(ModelContext &context)
{
    const auto saved = context.save();
    if (saved)
        return true;
    context.rollback();
    reportSaveFailure(saved.error().description());
    return false;
}

void ContextTaskPersistence::reportSaveFailure(const QString &message)
{
    m_center.post(NotificationNames::taskPersistenceSaveFailed, {{QStringLiteral("message"), message}});
}

QList<TindrelTask *> ContextTaskPersistence::materializeSeries(TindrelTask &task, ModelContext &)
{
    return {&task};
}
