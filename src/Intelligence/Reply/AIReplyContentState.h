#pragma once

#include "Intelligence/Reply/AIReplyBlockModel.h"
#include "Intelligence/Reply/AIReplyStreamParser.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

/**
 * The view-model of one chat message's content: a user's text as typed, or an assistant's
 * reply as blocks with its reasoning. `message` is {role, text, reasoning}, or an object with
 * those properties whose changes are followed (a reply that streams in place); every change of
 * the text parses it again, from the last blank line when the text only grew (a streamed chunk).
 */
class AIReplyContentState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool isUser READ isUser NOTIFY roleChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY plainTextChanged)
    Q_PROPERTY(QString reasoning READ reasoning NOTIFY reasoningChanged)
    Q_PROPERTY(bool hasReasoning READ hasReasoning NOTIFY reasoningChanged)
    Q_PROPERTY(AIReplyBlockModel *blocks READ blocks CONSTANT)

public:
    explicit AIReplyContentState(QObject *parent = nullptr);

    [[nodiscard]] QVariant message() const { return m_message; }
    void setMessage(const QVariant &message);
    [[nodiscard]] bool isUser() const { return m_isUser; }
    /** A user's message exactly as typed; empty for the assistant. */
    [[nodiscard]] QString plainText() const { return m_isUser ? m_text : QString(); }
    /** The assistant's reasoning, fully trimmed; empty for a user's message. */
    [[nodiscard]] QString reasoning() const { return m_reasoning; }
    [[nodiscard]] bool hasReasoning() const { return !m_reasoning.isEmpty(); }
    [[nodiscard]] AIReplyBlockModel *blocks() { return &m_blocks; }

    /**
     * Opens a link of the reply with the desktop's handler when it is an http or https URL with a
     * host; any other target (a file, a script, a custom scheme) is refused. Returns whether it opened.
     */
    Q_INVOKABLE bool openLink(const QString &target) const;

Q_SIGNALS:
    void messageChanged();
    void roleChanged();
    void plainTextChanged();
    void reasoningChanged();

private Q_SLOTS:
    void readText();
    void readReasoning();

private:
    void takeRole(const QString &role);
    void takeText(const QString &text);
    void takeReasoning(const QString &reasoning);

    QVariant m_message;
    QPointer<QObject> m_source;
    QList<QMetaObject::Connection> m_watches;
    bool m_isUser = false;
    QString m_text;
    QString m_reasoning;
    AIReplyStreamParser m_parser;
    AIReplyBlockModel m_blocks;
};
