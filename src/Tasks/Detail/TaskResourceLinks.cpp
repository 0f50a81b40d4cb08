#include "Tasks/Detail/TaskResourceLinks.h"

#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Detail/TaskLinkPolicy.h"

#include "Models/ModelContext.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelTask.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <algorithm>
#include <memory>

TaskResourceLinks::TaskResourceLinks(Clock *clock, const TindrelTaskPersistence *persistence)
    : m_clock(clock), m_persistence(persistence)
{
}

QList<TindrelResourceLink *> TaskResourceLinks::displayOrder(const TindrelTask &task)
{
    QList<TindrelResourceLink *> links = task.resourceLinks();
    std::stable_sort(links.begin(), links.end(), [](const TindrelResourceLink *a, const TindrelResourceLink *b) {
        return a->createdDate() < b->createdDate();
    });
    return links;
}

bool TaskResourceLinks::addLink(TindrelTask *task, TaskLinkDraft &draft, ModelContext &context) const
{
    const QString address = draft.urlText.trimmed();
    const std::optional<QUrl> url = TaskLinkPolicy::webAddress(address);
    if (!url) {
        draft.validationMessage = TaskDetailText::text("Enter a valid web address.");
        return false;
    }
    const QString title = draft.title.trimmed();
    TindrelResourceLink::Init init;
    init.title = title.isEmpty() ? TaskLinkPolicy::displayHost(*url) : title;
    init.urlString = address;
    init.createdDate = m_clock->now();
    init.task = task;
    context.insert(std::make_unique<TindrelResourceLink>(init));
    draft.validationMessage.reset();
    draft.reset();
    return m_persistence->saveAndSynchronize(task, context);
}

bool TaskResourceLinks::deleteLink(TindrelTask *task, TindrelResourceLink *link, ModelContext &context) const
{
    context.remove(link);
    return m_persistence->saveAndSynchronize(task, context);
}
