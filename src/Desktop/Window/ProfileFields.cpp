#include "Desktop/Window/ProfileFields.h"

#include "Models/Curriculum.h"
#include "State/TindrelStore.h"

bool ProfileFields::setNameText(const QString &text)
{
    if (m_nameText == text)
        return false;
    m_nameText = text;
    return true;
}

void ProfileFields::storeName(TindrelStore &store)
{
    m_isEditingName = true;
    store.updateUserName(m_nameText);
    m_isEditingName = false;
}

bool ProfileFields::takeStoreName(const TindrelStore &store)
{
    // Our own edit stored the trimmed text; taking it back would eat the space just typed.
    if (m_isEditingName || m_nameText == store.userName())
        return false;
    m_nameText = store.userName();
    return true;
}

QStringList ProfileFields::curriculumTitles()
{
    QStringList titles;
    for (Curriculum curriculum : Curriculum::allCases())
        titles.append(curriculum.title());
    return titles;
}

int ProfileFields::curriculumIndex(const TindrelStore *store)
{
    return store ? int(store->curriculum()) : 0;
}

void ProfileFields::selectCurriculum(TindrelStore *store, int index)
{
    const auto cases = Curriculum::allCases();
    if (!store || index < 0 || index >= int(cases.size()))
        return;
    store->selectCurriculum(cases[size_t(index)]);
}
