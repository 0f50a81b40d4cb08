#include "Intelligence/Chat/AIResearchHandOver.h"

#include "Intelligence/Chat/AIChatSession.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"

#include <QtCore/QPointer>

#include <qcoro/qcorosignal.h>

AIResearchHandOver::AIResearchHandOver(AIChatSession *session, NotificationCenter *center, QObject *parent)
    : QObject(parent), m_session(session)
{
    if (center)
        center->addObserver(NotificationNames::openAiResearch, this, [this](const QString &, const QVariantMap &) {
            if (m_onScreen)
                takeWaiting();
        });
}

void AIResearchHandOver::setOnScreen(bool onScreen)
{
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (onScreen)
        takeWaiting();
}

QCoro::Task<void> AIResearchHandOver::takeWaiting()
{
    QPointer<AIResearchHandOver> self(this);
    QPointer<AIChatSession> session(m_session);
    if (!session->ready()) {
        // A read already under way ends with loadFinished; otherwise this call reads.
        auto finished = qCoro(session.data(), &AIChatSession::loadFinished);
        session->load();
        if (!session->ready())
            co_await std::move(finished);
    }
    if (!self || !session)
        co_return;
    const std::optional<AIResearchRequest> request = TindrelAIResearchRoute::takePending();
    if (!request)
        co_return;
    // A session that could not read its conversations stays not ready and sends nothing.
    session->researchTask(*request);
    Q_EMIT handedOver();
}

#include "moc_AIResearchHandOver.cpp"
