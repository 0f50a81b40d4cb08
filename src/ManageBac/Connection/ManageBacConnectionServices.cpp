#include "ManageBac/Connection/ManageBacConnectionServices.h"

#include "ManageBac/Sync/ManageBacWebSession.h"

ManageBacConnectionServices::ManageBacConnectionServices(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
}

ManageBacConnectionServices::~ManageBacConnectionServices() = default;

#include "moc_ManageBacConnectionServices.cpp"
