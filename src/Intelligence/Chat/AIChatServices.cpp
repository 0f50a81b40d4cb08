#include "Intelligence/Chat/AIChatServices.h"

#include "Intelligence/Core/AIServices.h"

AIChatServices::AIChatServices(AIServices &ai, TypedDefaults *defaults, Clock *clock, NotificationCenter *center,
                               const QString &conversationsFolder)
    : m_disk(conversationsFolder),
      m_facade(ai.intelligence()),
      m_webSearch(defaults, ai.keychain(), {}, ai.proxyChoice()),
      m_session(&m_disk, &m_facade, &m_webSearch, ai.backendStore(), clock),
      m_handOver(&m_session, center)
{
    m_session.setWindowParts({defaults, ai.telemetry()});
}
