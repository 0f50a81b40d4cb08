#include "Tasks/Detail/TaskResourcesPanelState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelTask.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Detail/TaskLinkPolicy.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QUuid>
#include <QtGui/QDesktopServices>

TaskResourcesPanelState::TaskResourcesPanelState(QObject *parent) : TaskViewModel(parent) {}

void TaskResourcesPanelState::taskReplaced()
{
    m_draft = {};
    Q_EMIT draftChanged();
}

std::optional<TaskResourceLinks> TaskResourcesPanelState::operations() const
{
    TaskServices *s = services();
    if (!s || !s->persistence() || !s->context() || !task())
        return std::nullopt;
    return TaskResourceLinks(s->clock(), s->persistence());
}

TindrelResourceLink *TaskResourcesPanelState::find(const QString &linkID) const
{
    const TindrelTask *t = task();
    if (!t)
        return nullptr;
    const QUuid id(linkID);
    const QList<TindrelResourceLink *> all = t->resourceLinks();
    const auto it = std::find_if(all.cbegin(), all.cend(), [&id](const TindrelResourceLink *l) { return l->id() == id; });
    return it == all.cend() ? nullptr : *it;
}

QVariantList TaskResourcesPanelState::links() const
{
    const TindrelTask *t = task();
    if (!t)
        return {};
    QVariantList result;
    for (const TindrelResourceLink *link : TaskResourceLinks::displayOrder(*t)) {
        result.append(QVariantMap{{QStringLiteral("id"), link->id().toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("title"), link->title()},
                                  {QStringLiteral("address"), link->urlString()},
                                  {QStringLiteral("opens"), TaskLinkPolicy::webAddress(link->urlString()).has_value()}});
    }
    return result;
}

void TaskResourcesPanelState::setDraftTitle(const QString &title)
{
    if (m_draft.title == title)
        return;
    m_draft.title = title;
    Q_EMIT draftChanged();
}

void TaskResourcesPanelState::setDraftURL(const QString &url)
{
    if (m_draft.urlText == url)
        return;
    m_draft.urlText = url;
    Q_EMIT draftChanged();
}

bool TaskResourcesPanelState::canResearch() const
{
    const TindrelTask *t = task();
    return t && !t->isDeleted();
}

QString TaskResourcesPanelState::researchTitle()
{
    return TindrelBilingualText::pick(QStringLiteral("AI Find Resources"), QStringLiteral("AI 查找资料"));
}

QString TaskResourcesPanelState::researchHelp()
{
    return TindrelBilingualText::pick(
        QStringLiteral("Search public study materials for this task in Tindrel AI (notes are not uploaded)"),
        QStringLiteral("在 Tindrel AI 中联网检索该任务的公开学习资料（不上传私密备注）"));
}

bool TaskResourcesPanelState::addLink()
{
    const auto ops = operations();
    if (!ops)
        return false;
    const bool added = ops->addLink(task(), m_draft, *context());
    Q_EMIT draftChanged();
    return added;
}

void TaskResourcesPanelState::resetDraft()
{
    m_draft.reset();
    Q_EMIT draftChanged();
}

void TaskResourcesPanelState::deleteLink(const QString &linkID)
{
    if (const auto ops = operations(); ops && find(linkID))
        ops->deleteLink(task(), find(linkID), *context());
}

bool TaskResourcesPanelState::openLink(const QString &linkID)
{
    const TindrelResourceLink *link = find(linkID);
    const std::optional<QUrl> address = link ? TaskLinkPolicy::webAddress(link->urlString()) : std::nullopt;
    return address && QDesktopServices::openUrl(*address);
}

void TaskResourcesPanelState::research()
{
    const TindrelTask *t = task();
    if (!t || t->isDeleted())
        return;
    TaskServices *s = services();
    TindrelAIResearchRoute::request(t->title(), t->subject(), t->typeRawValue(), s ? s->notificationCenter() : nullptr);
}

#include "moc_TaskResourcesPanelState.cpp"
