#include "State/TindrelStore.h"

#include "Models/SubjectLibrary.h"
#include "State/TindrelSettingsStorage.h"

#include <QtCore/QPointer>
#include "Platform/TypedDefaults.h"
#include <QtCore/QTimer>

#include <algorithm>

namespace {

// Code point order with canonically equivalent texts comparing equal.
QStringList sortedTexts(QStringList texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.normalized(QString::NormalizationForm_D).toUcs4() < b.normalized(QString::NormalizationForm_D).toUcs4();
    });
    return texts;
}

QSet<QString> setOf(const QStringList &texts)
{
    return QSet<QString>(texts.begin(), texts.end());
}

} // namespace

TindrelStore::TindrelStore(TindrelStorage storage, bool loadSavedProfile, std::shared_ptr<TypedDefaults> defaults,
                           DelayedJob delayedJob, QObject *parent)
    : QObject(parent)
    , m_selectedSubjects(SubjectLibrary::normalizedSubjects(Curriculum::ib, setOf(SubjectLibrary::defaultIBSubjects())))
    , m_selectedExtraLearning{QStringLiteral("语言学习")}
    , m_appearance(TindrelAppearanceStorage::load(*defaults))
    , m_taskDisplay(TindrelTaskDisplayStorage::load(*defaults))
    , m_storage(std::move(storage))
    , m_defaults(std::move(defaults))
    , m_delayedJob(std::move(delayedJob))
{
    if (!m_delayedJob) {
        m_delayedJob = [](std::chrono::milliseconds delay, QObject *context, std::function<void()> job) {
            QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(job));
        };
    }
    if (loadSavedProfile && m_storage.loadProfile) {
        if (const auto saved = m_storage.loadProfile())
            apply(*saved);
        else if (m_storage.setAsideProfile)
            m_setAsideProfile = m_storage.setAsideProfile();
    }
}

TindrelStore::~TindrelStore() = default;

void TindrelStore::apply(const LearningProfile &profile)
{
    m_userName = profile.name;
    m_curriculum = profile.curriculum;
    // Only a school subject that is still selected is kept as one.
    m_schoolSubjects = setOf(profile.schoolSubjects) & setOf(profile.subjects);
    m_selectedSubjects = normalized(setOf(profile.subjects));
    m_selectedExtraLearning = setOf(profile.extraLearning);
    m_phase = TindrelPhase::dashboard;
}

void TindrelStore::setPhase(TindrelPhase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void TindrelStore::setEnteringLearningSpace(bool entering)
{
    if (m_isEnteringLearningSpace == entering)
        return;
    m_isEnteringLearningSpace = entering;
    Q_EMIT isEnteringLearningSpaceChanged();
}

void TindrelStore::setSelectedTab(MainTab tab)
{
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
}

void TindrelStore::setCurriculum(Curriculum curriculum)
{
    if (m_curriculum == curriculum)
        return;
    m_curriculum = curriculum;
    Q_EMIT curriculumChanged();
}

void TindrelStore::setSelectedSubjects(const QSet<QString> &subjects)
{
    if (m_selectedSubjects == subjects)
        return;
    m_selectedSubjects = subjects;
    Q_EMIT selectedSubjectsChanged();
}

void TindrelStore::setUserName(const QString &name)
{
    if (m_userName == name)
        return;
    m_userName = name;
    Q_EMIT userNameChanged();
}

void TindrelStore::setPendingDeletionUndo(const std::optional<DeletedTaskUndo> &undo)
{
    if (m_pendingDeletionUndo == undo)
        return;
    m_pendingDeletionUndo = undo;
    Q_EMIT pendingDeletionUndoChanged();
}

QSet<QString> TindrelStore::normalized(const QSet<QString> &subjects) const
{
    return SubjectLibrary::normalizedSubjects(m_curriculum, subjects, m_schoolSubjects);
}

QStringList TindrelStore::customSubjectTitles() const
{
    QSet<QString> catalogue;
    for (const SubjectOption &option : SubjectLibrary::subjects(m_curriculum))
        catalogue.insert(option.title);
    QStringList titles;
    for (const QString &title : m_selectedSubjects) {
        // A school course named after the other curriculum's title is listed with the user's own subjects.
        if (SubjectLibrary::isCustomSubject(title, m_curriculum) || (m_schoolSubjects.contains(title) && !catalogue.contains(title)))
            titles.append(title);
    }
    return sortedTexts(titles);
}

QStringList TindrelStore::selectedSubjectTitles() const
{
    QStringList titles;
    for (const SubjectOption &option : SubjectLibrary::subjects(m_curriculum)) {
        if (m_selectedSubjects.contains(option.title))
            titles.append(option.title);
    }
    return titles + customSubjectTitles();
}

QStringList TindrelStore::customExtraLearningTitles() const
{
    const QStringList &known = SubjectLibrary::extraLearning();
    QStringList titles;
    for (const QString &entry : m_selectedExtraLearning) {
        if (!known.contains(entry))
            titles.append(entry);
    }
    return sortedTexts(titles);
}

QStringList TindrelStore::selectedExtraLearningTitles() const
{
    QStringList titles;
    for (const QString &entry : SubjectLibrary::builtInExtraLearning()) {
        if (m_selectedExtraLearning.contains(entry))
            titles.append(entry);
    }
    return titles + customExtraLearningTitles();
}

LearningProfile TindrelStore::profile() const
{
    const QStringList selected = selectedSubjectTitles();
    QStringList school;
    for (const QString &title : selected)
        if (m_schoolSubjects.contains(title))
            school.append(title);
    return LearningProfile{m_userName, m_curriculum, selected, selectedExtraLearningTitles(), 12, 15, school};
}

void TindrelStore::showFeatureIntro()
{
    setPhase(TindrelPhase::features);
}

void TindrelStore::showNameEntry()
{
    setPhase(TindrelPhase::name);
}

void TindrelStore::showCurriculumSelection()
{
    setPhase(TindrelPhase::curriculum);
}

void TindrelStore::showSubjectSelection()
{
    setPhase(TindrelPhase::subjects);
}

void TindrelStore::updateUserName(const QString &name)
{
    setUserName(name.trimmed());
    persistIfNeeded();
}

void TindrelStore::updateAppearance(const std::function<void(TindrelAppearanceSettings &)> &change)
{
    change(m_appearance);
    Q_EMIT appearanceSettingsChanged();
    TindrelAppearanceStorage::save(*m_defaults, m_appearance);
}

void TindrelStore::resetAppearance()
{
    const auto reset = TindrelAppearanceSettings::defaultValue();
    if (!(m_appearance == reset)) {
        m_appearance = reset;
        Q_EMIT appearanceSettingsChanged();
    }
    TindrelAppearanceStorage::save(*m_defaults, m_appearance);
}

void TindrelStore::updateTaskDisplay(const std::function<void(TindrelTaskDisplaySettings &)> &change)
{
    change(m_taskDisplay);
    Q_EMIT taskDisplaySettingsChanged();
    TindrelTaskDisplayStorage::save(*m_defaults, m_taskDisplay);
}

void TindrelStore::resetTaskDisplay()
{
    const auto reset = TindrelTaskDisplaySettings::defaultValue();
    if (!(m_taskDisplay == reset)) {
        m_taskDisplay = reset;
        Q_EMIT taskDisplaySettingsChanged();
    }
    TindrelTaskDisplayStorage::save(*m_defaults, m_taskDisplay);
}

void TindrelStore::selectCurriculum(Curriculum curriculum)
{
    if (curriculum == m_curriculum)
        return;
    setCurriculum(curriculum);
    m_schoolSubjects.clear();
    setSelectedSubjects(normalized(setOf(SubjectLibrary::defaultSubjects(curriculum))));
    persistIfNeeded();
}

void TindrelStore::toggleSubject(const QString &title)
{
    if (SubjectLibrary::isRequiredSubject(title, m_curriculum))
        m_selectedSubjects.insert(title);
    else if (m_selectedSubjects.contains(title)) {
        m_selectedSubjects.remove(title);
        m_schoolSubjects.remove(title);
    } else
        m_selectedSubjects.insert(title);
    Q_EMIT selectedSubjectsChanged();
    persistIfNeeded();
}

void TindrelStore::addCustomSubject(const QString &text)
{
    const QString title = text.trimmed();
    if (title.isEmpty() || title == QStringView(SubjectLibrary::otherSubjectLabel))
        return;
    m_selectedSubjects.insert(title);
    Q_EMIT selectedSubjectsChanged();
    setSelectedSubjects(normalized(m_selectedSubjects));
    persistIfNeeded();
}

void TindrelStore::addSchoolSubject(const QString &name)
{
    const QString title = name.trimmed();
    if (title.isEmpty() || title == QStringView(SubjectLibrary::otherSubjectLabel))
        return;
    m_schoolSubjects.insert(title);
    QSet<QString> subjects = m_selectedSubjects;
    subjects.insert(title);
    setSelectedSubjects(normalized(subjects));
    persistIfNeeded();
}

void TindrelStore::toggleExtraLearning(const QString &entry)
{
    if (entry == QStringLiteral("其他"))
        return;
    if (!m_selectedExtraLearning.remove(entry))
        m_selectedExtraLearning.insert(entry);
    Q_EMIT selectedExtraLearningChanged();
    persistIfNeeded();
}

void TindrelStore::addCustomExtraLearning(const QString &text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty() || entry == QStringLiteral("其他"))
        return;
    m_selectedExtraLearning.insert(entry);
    Q_EMIT selectedExtraLearningChanged();
    persistIfNeeded();
}

void TindrelStore::createLearningSpace()
{
    if (m_phase == TindrelPhase::dashboard)
        return;
    if (m_userName.trimmed().isEmpty()) {
        setPhase(TindrelPhase::name);
        return;
    }
    setSelectedSubjects(normalized(m_selectedSubjects));
    saveProfile();
    setEnteringLearningSpace(true);
    setPhase(TindrelPhase::dashboard);
}

void TindrelStore::saveProfile()
{
    if (m_storage.saveProfile)
        m_storage.saveProfile(profile());
}

void TindrelStore::persistIfNeeded()
{
    if (m_phase == TindrelPhase::dashboard)
        saveProfile();
}

void TindrelStore::stageDeletedTasks(const QString &json, qint64 count)
{
    const QUuid id = QUuid::createUuid();
    setPendingDeletionUndo(DeletedTaskUndo{id, json, count});
    QPointer<TindrelStore> store(this);
    m_delayedJob(deletionUndoLifetime, this, [store, id] {
        if (!store)
            return;
        if (store->m_pendingDeletionUndo && store->m_pendingDeletionUndo->id == id)
            store->setPendingDeletionUndo(std::nullopt);
    });
}

void TindrelStore::clearDeletionUndo()
{
    setPendingDeletionUndo(std::nullopt);
}

#include "moc_TindrelStore.cpp"
