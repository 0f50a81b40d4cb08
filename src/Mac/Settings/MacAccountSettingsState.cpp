#include "Mac/Settings/MacAccountSettingsState.h"

#include "Models/Curriculum.h"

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
    m_nameText = m_store ? m_store->userName() : QString();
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
    // Our own edit stored the trimmed text; taking it back would eat the space just typed.
    if (m_isEditingName || m_nameText == m_store->userName())
        return;
    m_nameText = m_store->userName();
    Q_EMIT nameTextChanged();
}

QStringList MacAccountSettingsState::curriculumTitles()
{
    QStringList titles;
    for (Curriculum curriculum : Curriculum::allCases())
        titles.append(curriculum.title());
    return titles;
}

int MacAccountSettingsState::curriculumIndex() const
{
    return m_store ? int(m_store->curriculum()) : 0;
}

void MacAccountSettingsState::editName(const QString &text)
{
    if (!m_store)
        return;
    if (m_nameText != text) {
        m_nameText = text;
        Q_EMIT nameTextChanged();
    }
    m_isEditingName = true;
    m_store->updateUserName(text);
    m_isEditingName = false;
}

void MacAccountSettingsState::selectCurriculum(int index)
{
    const auto cases = Curriculum::allCases();
    if (!m_store || index < 0 || index >= int(cases.size()))
        return;
    m_store->selectCurriculum(cases[size_t(index)]);
}
