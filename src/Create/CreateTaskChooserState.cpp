#include "Create/CreateTaskChooserState.h"

#include "Create/CreateRecords.h"
#include "State/TindrelStore.h"
#include "Theme/TindrelBilingualText.h"

CreateTaskChooserState::CreateTaskChooserState(QObject *parent) : QObject(parent)
{
}

void CreateTaskChooserState::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, &CreateTaskChooserState::follow))
        return;
    Q_EMIT setupChanged();
    follow();
}

void CreateTaskChooserState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT setupChanged();
    follow();
}

TindrelStore *CreateTaskChooserState::followedStore() const
{
    if (m_store)
        return m_store;
    return CreateRecords::canCreateTasks(m_services) ? m_services->store() : nullptr;
}

void CreateTaskChooserState::follow()
{
    TindrelStore *store = followedStore();
    if (store == m_followed)
        return;
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = store;
    if (store) {
        connect(store, &TindrelStore::curriculumChanged, this, &CreateTaskChooserState::taskTypesChanged);
        connect(store, &TindrelStore::selectedSubjectsChanged, this, &CreateTaskChooserState::taskTypesChanged);
    }
    Q_EMIT taskTypesChanged();
}

QList<TaskType> CreateTaskChooserState::taskTypes() const
{
    return m_followed ? TaskType::availableTypes(m_followed->curriculum(), m_followed->selectedSubjectTitles()) : QList<TaskType>();
}

QVariantList CreateTaskChooserState::taskTypeEntries() const
{
    QVariantList entries;
    for (const TaskType type : taskTypes()) {
        const ModelColor tint = type.tint();
        entries.append(QVariantMap{{QStringLiteral("type"), type.rawValue()},
                                   {QStringLiteral("title"), type.title()},
                                   {QStringLiteral("symbol"), type.symbol()},
                                   {QStringLiteral("tintLight"), tint.light},
                                   {QStringLiteral("tintDark"), tint.dark}});
    }
    return entries;
}

QString CreateTaskChooserState::intelligenceTitle()
{
    return TindrelBilingualText::pick(QStringLiteral("Add with Intelligence"), QStringLiteral("智能添加"));
}

#include "moc_CreateTaskChooserState.cpp"
