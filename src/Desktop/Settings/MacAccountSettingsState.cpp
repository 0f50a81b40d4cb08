#include "Desktop/Settings/MacAccountSettingsState.h"


MacAccountSettingsState::MacAccountSettingsState(QObject *parent)
    : QObject(parent)
{
}

MacAccountSettingsState::~MacAccountSettingsState() = default;

void MacAccountSettingsState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    m_fields.setNameText(m_store ? m_store->userName() : QString());
    if (m_store) {
        connect(m_store, &TindrelStore::userNameChanged, this, &MacAccountSettingsState::storeNameChanged);
        connect(m_store, &TindrelStore::curriculumChanged, this, &MacAccountSettingsState::curriculumChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT nameTextChanged();
    Q_EMIT curriculumChanged();
}

void MacAccountSettingsState::storeNameChanged()
{
    if (m_fields.takeStoreName(*m_store))
        Q_EMIT nameTextChanged();
}

QStringList MacAccountSettingsState::curriculumTitles()
{
    return ProfileFields::curriculumTitles();
}

int MacAccountSettingsState::curriculumIndex() const
{
    return ProfileFields::curriculumIndex(m_store);
}

void MacAccountSettingsState::editName(const QString &text)
{
    if (!m_store)
        return;
    if (m_fields.setNameText(text))
        Q_EMIT nameTextChanged();
    m_fields.storeName(*m_store);
}

void MacAccountSettingsState::selectCurriculum(int index)
{
    ProfileFields::selectCurriculum(m_store, index);
}

#include "moc_MacAccountSettingsState.cpp"
