#include "Onboarding/UserNameEntryState.h"

void UserNameEntryState::setStore(TindrelStore *store)
{
    if (store == m_store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
    setNameDraft(store ? store->userName() : QString());
}

void UserNameEntryState::setNameDraft(const QString &draft)
{
    if (draft == m_nameDraft)
        return;
    m_nameDraft = draft;
    Q_EMIT nameDraftChanged();
}

void UserNameEntryState::continueToCurriculum()
{
    if (!canContinue() || !m_store)
        return;
    m_store->updateUserName(trimmedName());
    m_store->showCurriculumSelection();
}

#include "moc_UserNameEntryState.cpp"
