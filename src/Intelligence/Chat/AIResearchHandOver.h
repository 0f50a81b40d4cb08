#pragma once

#include <QtCore/QObject>

#include <qcoro/qcorotask.h>

class AIChatSession;
class NotificationCenter;

/**
 * The AI page's end of the research route: while the page is on screen it takes each request
 * that other pages leave and hands it to the chat session, once the session has read its
 * conversations. A request left while the page is away waits until it next comes on screen.
 */
class AIResearchHandOver : public QObject
{
    Q_OBJECT

public:
    AIResearchHandOver(AIChatSession *session, NotificationCenter *center, QObject *parent = nullptr);

    [[nodiscard]] bool isOnScreen() const { return m_onScreen; }
    /** Coming on screen reads the conversations (when not read yet) and then takes a waiting request. */
    void setOnScreen(bool onScreen);

Q_SIGNALS:
    /** A request was taken and handed to the session. */
    void handedOver();

private:
    QCoro::Task<void> takeWaiting();

    AIChatSession *m_session;
    bool m_onScreen = false;
};
