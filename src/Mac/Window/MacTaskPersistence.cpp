#include "Mac/Window/MacTaskPersistence.h"

#include "Models/ModelContext.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

MacTaskPersistence::MacTaskPersistence(NotificationCenter *center)
    : m_center(center)
{
}

MacTaskPersistence::~MacTaskPersistence() = default;

bool MacTaskPersistence::save(ModelContext &context)
{
    auto saved = context.save();
    if (saved)
        return true;
    context.rollback();
    if (m_center)
        m_center->post(NotificationNames::taskPersistenceSaveFailed,
                       {{QStringLiteral("message"), saved.error().description()}});
    return false;
}

void MacTaskPersistence::saveAndSynchronize(TindrelTask *task, ModelContext &context)
{
    if (save(context))
        synchronize(task);
}

void MacTaskPersistence::synchronize(TindrelTask *) {}

void MacTaskPersistence::reconcile(const QList<TindrelTask *> &, ModelContext &) {}

void MacTaskPersistence::restoreRecurrenceRules(const QList<TindrelTask *> &, ModelContext &) {}
