#include "ManageBac/Connection/ManageBacConnectionServices.h"

#include "ManageBac/Sync/ManageBacWebSession.h"

ManageBacConnectionServices::ManageBacConnectionServices(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
    // Undoing or clearing an import forgets the connection, and with it the sign-in: a later "Connect
    // Account" must not land in the previous student's session. It signs out as Disconnect does.
    if (m_parts.recovery && m_parts.makeSession)
        m_parts.recovery->setForgetSchoolSignIn([make = m_parts.makeSession] { make()->clearWebsiteData(); });
}

ManageBacConnectionServices::~ManageBacConnectionServices() = default;

#include "moc_ManageBacConnectionServices.cpp"
