#include "Onboarding/CurriculumSelectionState.h"

void CurriculumSelectionState::setStore(TindrelStore *store)
{
    if (store == m_store)
        return;
    disconnect(m_curriculumConnection);
    m_store = store;
    if (store)
        m_curriculumConnection = connect(store, &TindrelStore::curriculumChanged, this, &CurriculumSelectionState::cardsChanged);
    Q_EMIT storeChanged();
    Q_EMIT cardsChanged();
}

QVariantList CurriculumSelectionState::cards() const
{
    QVariantList list;
    for (Curriculum curriculum : Curriculum::allCases()) {
        const ModelColor tint = curriculum.tint();
        list.append(QVariantMap{
            {QStringLiteral("curriculum"), curriculum.rawValue()},
            {QStringLiteral("title"), curriculum.title()},
            {QStringLiteral("subtitle"), curriculum.subtitle()},
            {QStringLiteral("symbol"), curriculum.symbol()},
            {QStringLiteral("badge"), curriculum.badge()},
            {QStringLiteral("tintLight"), tint.light},
            {QStringLiteral("tintDark"), tint.dark},
            {QStringLiteral("isSelected"), m_store && m_store->curriculum() == curriculum},
        });
    }
    return list;
}

void CurriculumSelectionState::select(const QString &raw)
{
    const auto curriculum = Curriculum::fromRawValue(raw);
    if (curriculum && m_store)
        m_store->selectCurriculum(*curriculum);
}

void CurriculumSelectionState::continueToSubjects()
{
    if (m_store)
        m_store->showSubjectSelection();
}

#include "moc_CurriculumSelectionState.cpp"
