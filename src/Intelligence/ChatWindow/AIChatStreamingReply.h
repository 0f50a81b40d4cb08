#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

/**
 * The reply streaming into the open conversation, one object for the whole reply: a chunk
 * changes `text` (or `reasoning`) and nothing else, so the view redraws only what the chunk
 * changed and the text never passes through a script value on its way to the reply's blocks.
 */
class AIChatStreamingReply : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AIChatWindowModel")
    Q_PROPERTY(QString role READ role CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString reasoning READ reasoning NOTIFY reasoningChanged)
    /** True while the open conversation's reply has something to show. */
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    using QObject::QObject;

    [[nodiscard]] static QString role() { return QStringLiteral("assistant"); }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QString reasoning() const { return m_reasoning; }
    [[nodiscard]] bool shown() const { return m_shown; }

    /** Takes the reply as it stands; a reply not shown holds no text. */
    void update(bool shown, const QString &text, const QString &reasoning);

Q_SIGNALS:
    void textChanged();
    void reasoningChanged();
    void shownChanged();

private:
    QString m_text;
    QString m_reasoning;
    bool m_shown = false;
};
