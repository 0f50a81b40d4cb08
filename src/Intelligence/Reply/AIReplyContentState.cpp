#include "Intelligence/Reply/AIReplyContentState.h"

#include "Intelligence/Reply/AIReplyInline.h"
#include "Intelligence/Reply/AIReplyText.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QDesktopServices>
#include <QtQml/QJSValue>

namespace {

QVariantMap messageFields(const QVariant &message)
{
    if (message.canConvert<QJSValue>() && message.metaType() == QMetaType::fromType<QJSValue>())
        return message.value<QJSValue>().toVariant().toMap();
    if (auto *object = message.value<QObject *>()) {
        return {{QStringLiteral("role"), object->property("role")},
                {QStringLiteral("text"), object->property("text")},
                {QStringLiteral("reasoning"), object->property("reasoning")}};
    }
    return message.toMap();
}

} // namespace

AIReplyContentState::AIReplyContentState(QObject *parent) : QObject(parent), m_blocks(this) {}

void AIReplyContentState::setMessage(const QVariant &message)
{
    m_message = message;
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_source = message.metaType().flags().testFlag(QMetaType::PointerToQObject) ? message.value<QObject *>() : nullptr;
    if (m_source) {
        // Only the part that changed is read again: a streamed chunk of the text leaves the
        // reasoning as it was, and the reverse.
        const QMetaObject *meta = m_source->metaObject();
        const QMetaObject *own = metaObject();
        for (const auto &[name, slot] : {std::pair{"text", "readText()"}, std::pair{"reasoning", "readReasoning()"}}) {
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            if (property.hasNotifySignal())
                m_watches.append(connect(m_source, property.notifySignal(), this, own->method(own->indexOfSlot(slot))));
        }
    }
    const QVariantMap fields = messageFields(message);
    takeRole(fields.value(QStringLiteral("role")).toString());
    takeReasoning(fields.value(QStringLiteral("reasoning")).toString());
    takeText(fields.value(QStringLiteral("text")).toString());
    Q_EMIT messageChanged();
}

void AIReplyContentState::readText()
{
    if (m_source)
        takeText(m_source->property("text").toString());
}

void AIReplyContentState::readReasoning()
{
    if (m_source)
        takeReasoning(m_source->property("reasoning").toString());
}

void AIReplyContentState::takeRole(const QString &role)
{
    const bool isUser = role == u"user";
    if (isUser == m_isUser)
        return;
    m_isUser = isUser;
    Q_EMIT roleChanged();
    Q_EMIT plainTextChanged();
}

void AIReplyContentState::takeText(const QString &text)
{
    m_text = text;
    if (m_isUser) {
        m_blocks.setBlocks({});
    } else {
        // A streamed chunk leaves the blocks before the last checkpoint as they were: only the
        // rest is compared and redrawn, whatever the reply's length.
        QList<AIReplyBlock> blocks = m_parser.parse(m_text);
        m_blocks.setBlocks(std::move(blocks), m_parser.reusedBlocks());
    }
    if (m_isUser)
        Q_EMIT plainTextChanged();
}

void AIReplyContentState::takeReasoning(const QString &reasoning)
{
    const QString trimmed = m_isUser ? QString() : AIReplyText::fullyTrimmed(reasoning);
    if (trimmed == m_reasoning)
        return;
    m_reasoning = trimmed;
    Q_EMIT reasoningChanged();
}

bool AIReplyContentState::openLink(const QString &target) const
{
    if (!AIReplyInline::isOpenableLink(target))
        return false;
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

#include "moc_AIReplyContentState.cpp"
