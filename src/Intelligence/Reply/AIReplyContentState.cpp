#include "Intelligence/Reply/AIReplyContentState.h"

#include "Intelligence/Reply/AIReplyInline.h"
#include "Intelligence/Reply/AIReplyText.h"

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
    const QVariantMap fields = messageFields(message);
    m_isUser = fields.value(QStringLiteral("role")).toString() == u"user";
    m_text = fields.value(QStringLiteral("text")).toString();
    m_reasoning = m_isUser ? QString() : AIReplyText::fullyTrimmed(fields.value(QStringLiteral("reasoning")).toString());
    if (m_isUser) {
        m_blocks.setBlocks({});
    } else {
        // A streamed chunk leaves the blocks before the last checkpoint as they were: only the
        // rest is compared and redrawn, whatever the reply's length.
        QList<AIReplyBlock> blocks = m_parser.parse(m_text);
        m_blocks.setBlocks(std::move(blocks), m_parser.reusedBlocks());
    }
    Q_EMIT messageChanged();
}

bool AIReplyContentState::openLink(const QString &target) const
{
    if (!AIReplyInline::isOpenableLink(target))
        return false;
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

#include "moc_AIReplyContentState.cpp"
