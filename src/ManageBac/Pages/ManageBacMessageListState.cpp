#include "ManageBac/Pages/ManageBacMessageListState.h"

#include "ManageBac/Pages/ManageBacLocalMessageRead.h"
#include "ManageBac/Pages/ManageBacMessageOrdering.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelMessage.h"
#include "Platform/ExternalOpener.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QPointer>

ManageBacMessageListState::ManageBacMessageListState(QObject *parent)
    : ManageBacPageState(ManageBacPageState::messages, parent)
{
    auto *opener = new ExternalOpener(this);
    m_openURL = [opener](const QUrl &url, std::function<void(bool)> done) { opener->open(url, std::move(done)); };
}

QList<TindrelMessage *> ManageBacMessageListState::messages() const
{
    LiveQueryModel *model = query(ManageBacPageState::messages);
    return model ? model->records<TindrelMessage>() : QList<TindrelMessage *>();
}

TindrelMessage *ManageBacMessageListState::message(const QString &id) const
{
    const QUuid uuid(id);
    for (TindrelMessage *message : messages())
        if (message->id() == uuid)
            return message;
    return nullptr;
}

QUrl ManageBacMessageListState::link(const TindrelMessage &message)
{
    if (!message.externalURLString())
        return {};
    const QUrl url(*message.externalURLString(), QUrl::StrictMode);
    // Only the site's secure pages open; plain http and anything else stay text.
    return url.isValid() && url.scheme() == QLatin1String("https") ? url : QUrl();
}

QVariantList ManageBacMessageListState::rows() const
{
    const QLocale locale;
    const QTimeZone zone = calendar().timeZone();
    QVariantList result;
    for (const TindrelMessage *message : ManageBacMessageOrdering::sorted(messages())) {
        const auto published = message->publishedDate();
        // The site gives many messages a day without a time; such a date is stored at the day's start,
        // and a time of "12:00 AM" would be one the school never said.
        const bool dayOnly = published && calendar().startOfDay(*published) == *published;
        result.append(QVariantMap{
            {QStringLiteral("id"), message->id().toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), message->title()},
            {QStringLiteral("sender"), message->senderName()},
            {QStringLiteral("preview"), message->bodyPreview()},
            {QStringLiteral("date"), published ? TindrelFormat::skeleton(*published, dayOnly ? "yMMMd" : "yMMMdjmm", locale, zone) : QString()},
            {QStringLiteral("isUnread"), message->isUnread()},
            {QStringLiteral("isLink"), !link(*message).isEmpty()}});
    }
    return result;
}

bool ManageBacMessageListState::hasUnread() const
{
    const QList<TindrelMessage *> all = messages();
    return std::any_of(all.begin(), all.end(), [](const TindrelMessage *message) { return message->isUnread(); });
}

void ManageBacMessageListState::mark(const QList<TindrelMessage *> &list)
{
    if (!context() || !services() || !services()->persistence())
        return;
    ManageBacLocalMessageRead::mark(list, *context(), *services()->persistence(), now());
}

void ManageBacMessageListState::markAllRead()
{
    mark(messages());
}

void ManageBacMessageListState::markRead(const QString &id)
{
    if (TindrelMessage *found = message(id))
        mark({found});
}

void ManageBacMessageListState::open(const QString &id)
{
    TindrelMessage *found = message(id);
    if (!found)
        return;
    const QUrl url = link(*found);
    mark({found});
    if (url.isEmpty())
        return;
    setOpenError({}, {});
    m_openURL(url, [self = QPointer(this), url](bool opened) {
        if (self && !opened)
            self->setOpenError(tr("Tindrel could not open this message's page: no web browser answered."),
                               url.toString(QUrl::FullyEncoded));
    });
}

void ManageBacMessageListState::setOpenError(const QString &error, const QString &address)
{
    if (m_openError == error && m_openAddress == address)
        return;
    m_openError = error;
    m_openAddress = address;
    Q_EMIT openErrorChanged();
}

#include "moc_ManageBacMessageListState.cpp"
