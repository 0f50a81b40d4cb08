#include "Create/CreateTaskChooserState.h"

#include "State/TindrelStore.h"
#include "Theme/TindrelBilingualText.h"

CreateTaskChooserState::CreateTaskChooserState(TindrelStore &store, QObject *parent) : QObject(parent), m_store(&store)
{
    connect(&store, &TindrelStore::curriculumChanged, this, &CreateTaskChooserState::taskTypesChanged);
    connect(&store, &TindrelStore::selectedSubjectsChanged, this, &CreateTaskChooserState::taskTypesChanged);
}

QList<TaskType> CreateTaskChooserState::taskTypes() const
{
    return TaskType::availableTypes(m_store->curriculum(), m_store->selectedSubjectTitles());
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
