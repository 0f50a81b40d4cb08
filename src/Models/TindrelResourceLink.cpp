#include "Models/TindrelResourceLink.h"

#include "Models/StoreFields.h"
#include "Models/TindrelTask.h"

#include <utility>

TindrelResourceLink::TindrelResourceLink(const Init &init)
{
    m_values.id = init.id;
    m_values.title = init.title;
    m_values.urlString = init.urlString;
    m_values.createdDate = init.createdDate.value_or(now());
    m_stampsCreatedDate = !init.createdDate;
    setTask(init.task);
}

TindrelResourceLink::~TindrelResourceLink()
{
    if (m_task)
        m_task->m_resourceLinks.removeOne(this);
}

std::optional<QUrl> TindrelResourceLink::url() const
{
    if (m_values.urlString.isEmpty())
        return std::nullopt;
    const QUrl url(m_values.urlString, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void TindrelResourceLink::setTask(TindrelTask *task)
{
    if (m_task == task)
        return;
    const int field = entityDescriptor().parentIndex();
    willChange(field);
    if (m_task)
        m_task->m_resourceLinks.removeOne(this);
    m_task = task;
    if (task && (storeState() != State::removed && storeState() != State::gone))
        task->m_resourceLinks.append(this);
    didChange(field);
}

const EntityDescriptor &TindrelResourceLink::entityDescriptor()
{
    using Values = TindrelResourceLinkValues;
    static const EntityDescriptor descriptor{
        "TindrelResourceLink",
        storeColumnName("TindrelResourceLink"),
        TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_RESOURCE_LINK_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelResourceLink); },
        ParentDescriptor{
            "task",
            storeColumnName("task"),
            &TindrelTask::entityDescriptor,
            [](const PersistentModel &child) -> PersistentModel * {
                return static_cast<const TindrelResourceLink &>(child).m_task;
            },
            [](PersistentModel &child, PersistentModel *parent) {
                static_cast<TindrelResourceLink &>(child).m_task = static_cast<TindrelTask *>(parent);
            },
            [](PersistentModel &parent, PersistentModel &child) {
                auto &list = static_cast<TindrelTask &>(parent).m_resourceLinks;
                auto *item = static_cast<TindrelResourceLink *>(&child);
                if (!list.contains(item))
                    list.append(item);
            },
            [](PersistentModel &parent, PersistentModel &child) {
                static_cast<TindrelTask &>(parent).m_resourceLinks.removeOne(static_cast<TindrelResourceLink *>(&child));
            },
            [](const PersistentModel &parent) {
                const auto &list = static_cast<const TindrelTask &>(parent).m_resourceLinks;
                return QList<PersistentModel *>(list.cbegin(), list.cend());
            },
        }};
    return descriptor;
}

void TindrelResourceLink::willInsert(Date now)
{
    if (std::exchange(m_stampsCreatedDate, false))
        m_values.createdDate = now;
}
