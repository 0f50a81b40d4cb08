#include "Onboarding/SubjectSelectionState.h"

#include "Models/ModelContext.h"
#include "Models/SubjectLibrary.h"
#include "Models/TindrelCourse.h"
#include "Platform/Log.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSubjectSelection, "tindrel.onboarding.subjects")

namespace {

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

void SubjectSelectionState::setStore(TindrelStore *store)
{
    if (store == m_store)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_store = store;
    if (store) {
        for (auto signal : {&TindrelStore::curriculumChanged, &TindrelStore::selectedSubjectsChanged,
                            &TindrelStore::selectedExtraLearningChanged})
            m_connections.append(connect(store, signal, this, &SubjectSelectionState::choiceChanged));
    }
    Q_EMIT storeChanged();
    Q_EMIT choiceChanged();
}

QString SubjectSelectionState::curriculum() const
{
    return m_store ? m_store->curriculum().rawValue() : QString();
}

QString SubjectSelectionState::curriculumTitle() const
{
    return m_store ? m_store->curriculum().title() : QString();
}

QString SubjectSelectionState::curriculumSymbol() const
{
    return m_store ? m_store->curriculum().symbol() : QString();
}

QString SubjectSelectionState::curriculumBadge() const
{
    return m_store ? m_store->curriculum().badge() : QString();
}

QColor SubjectSelectionState::tintLight() const
{
    return m_store ? m_store->curriculum().tint().light : QColor();
}

QColor SubjectSelectionState::tintDark() const
{
    return m_store ? m_store->curriculum().tint().dark : QColor();
}

QStringList SubjectSelectionState::selectedSubjects() const
{
    return m_store ? sorted(m_store->selectedSubjects()) : QStringList();
}

QStringList SubjectSelectionState::customSubjects() const
{
    // The store's own list: the user's subjects and the school courses outside the catalogue.
    return m_store ? m_store->customSubjectTitles() : QStringList();
}

QStringList SubjectSelectionState::selectedExtraLearning() const
{
    return m_store ? sorted(m_store->selectedExtraLearning()) : QStringList();
}

QStringList SubjectSelectionState::customExtraLearning() const
{
    QStringList custom;
    for (const QString &entry : selectedExtraLearning()) {
        if (!SubjectLibrary::extraLearning().contains(entry))
            custom.append(entry);
    }
    return custom;
}

bool SubjectSelectionState::canFinish() const
{
    return m_store && !m_store->selectedSubjects().isEmpty();
}

QString SubjectSelectionState::switchCurriculumLabel() const
{
    if (!m_suggested)
        return {};
    return QCoreApplication::translate("SubjectSelectionState", "Switch Curriculum") + QStringLiteral(" · ")
         + m_suggested->badge();
}

void SubjectSelectionState::toggleSubject(const QString &title)
{
    if (m_store)
        m_store->toggleSubject(title);
}

void SubjectSelectionState::addCustomSubject(const QString &title)
{
    if (m_store)
        m_store->addCustomSubject(title);
}

void SubjectSelectionState::toggleExtraLearning(const QString &entry)
{
    if (m_store)
        m_store->toggleExtraLearning(entry);
}

void SubjectSelectionState::addCustomExtraLearning(const QString &entry)
{
    if (m_store)
        m_store->addCustomExtraLearning(entry);
}

void SubjectSelectionState::finish()
{
    if (canFinish())
        createLearningSpace();
}

void SubjectSelectionState::importFromManageBac()
{
    if (m_showingSheet)
        return;
    m_showingSheet = true;
    Q_EMIT flowChanged();
}

void SubjectSelectionState::chooseManually()
{
    cancelImport();
}

void SubjectSelectionState::cancelImport()
{
    if (!m_showingSheet)
        return;
    m_showingSheet = false;
    Q_EMIT flowChanged();
}

void SubjectSelectionState::completeImport(const QString &detectedCurriculum, const QString &detectionConfidence)
{
    m_showingSheet = false;
    Q_EMIT flowChanged();
    if (!m_store)
        return;
    const auto detected = Curriculum::fromRawValue(detectedCurriculum);
    const auto confidence = ManageBacDetectionConfidence::fromRawValue(detectionConfidence);
    if (OnboardingImportDecision::decide(detected, confidence, m_store->curriculum())
        == OnboardingImportDecision::Outcome::finish) {
        createLearningSpace();
        return;
    }
    m_suggested = detected;
    Q_EMIT flowChanged();
}

void SubjectSelectionState::switchCurriculum()
{
    if (!m_suggested)
        return;
    const Curriculum suggested = *m_suggested;
    m_suggested.reset();
    Q_EMIT flowChanged();
    applyImportedCurriculum(suggested);
    createLearningSpace();
}

void SubjectSelectionState::keepCurriculum()
{
    m_suggested.reset();
    Q_EMIT flowChanged();
    createLearningSpace();
}

void SubjectSelectionState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT setupChanged();
}

QList<OnboardingImportedCourse> SubjectSelectionState::courses() const
{
    if (m_courses)
        return m_courses();
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (!context)
        return {};
    // The courses the connection sheet's import has just saved.
    const auto stored = context->fetch<TindrelCourse>();
    if (!stored) {
        logFailure(lcSubjectSelection(), "read the imported courses", stored.error().description());
        return {};
    }
    QList<OnboardingImportedCourse> result;
    for (const TindrelCourse *course : *stored)
        result.append({course->displayName(), course->externalSourceRawValue().value_or(QString()), course->isArchived()});
    return result;
}

void SubjectSelectionState::applyImportedCurriculum(Curriculum curriculum)
{
    if (!m_store)
        return;
    QStringList names;
    for (const OnboardingImportedCourse &course : courses()) {
        if (course.externalSourceRawValue == u"manageBac" && !course.isArchived)
            names.append(course.displayName);
    }
    m_store->selectCurriculum(curriculum);
    for (const QString &name : std::as_const(names))
        m_store->addSchoolSubject(name);
}

void SubjectSelectionState::createLearningSpace()
{
    if (m_store)
        m_store->createLearningSpace();
}

#include "moc_SubjectSelectionState.cpp"
