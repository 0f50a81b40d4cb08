#include "Dashboard/DashboardServices.h"

#include "Models/ModelContext.h"

DashboardServices::DashboardServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts)) {}

DashboardServices::~DashboardServices()
{
    if (instance == this)
        instance = nullptr;
}

void DashboardServices::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    m_context = context;
    Q_EMIT contextChanged();
}
