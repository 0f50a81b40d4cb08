#include "Desktop/Settings/MacSettingsServices.h"

#include "Models/ModelContext.h"

MacSettingsServices::MacSettingsServices(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
}

MacSettingsServices::~MacSettingsServices() = default;

void MacSettingsServices::reconcile(const QList<TindrelTask *> &tasks) const
{
    if (m_parts.reconcile)
        m_parts.reconcile(tasks);
}

void MacSettingsServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}
