#include "Profile/AcademicPlanningSection.h"

#include "Components/GradeEntry.h"
#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Platform/Clock.h"
#include "Profile/AcademicRecords.h"
#include "Profile/AssessmentEditorForm.h"
#include "Profile/TopicEditorForm.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantMap>

namespace {

constexpr qsizetype listedGrades = 8;

} // namespace

AcademicPlanningSection::AcademicPlanningSection(QObject *parent) : QObject(parent) {}

AcademicPlanningSection::~AcademicPlanningSection()
{
    delete m_topicEditor;
    delete m_assessmentEditor;
}

void AcademicPlanningSection::setContext(ModelContext *context)
{
    if (m_context == context)
        return;
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (context) {
        // Every change anywhere in the store (an import, a restore, another window) shows at once.
        connect(context, &ModelContext::changesPending, this, &AcademicPlanningSection::scheduleRefresh);
        connect(context, &ModelContext::didSave, this, &AcademicPlanningSection::scheduleRefresh);
        connect(context, &ModelContext::didRollback, this, &AcademicPlanningSection::scheduleRefresh);
    }
    Q_EMIT contextChanged();
    refresh();
}

void AcademicPlanningSection::setClock(Clock *clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    Q_EMIT clockChanged();
}

void AcademicPlanningSection::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    Q_EMIT queryChanged();
    refresh();
}

QString AcademicPlanningSection::courseIDText() const
{
    return m_courseID ? m_courseID->toString(QUuid::WithoutBraces) : QString();
}

void AcademicPlanningSection::setCourseIDText(const QString &text)
{
    const QUuid parsed(text);
    const std::optional<QUuid> courseID = parsed.isNull() ? std::nullopt : std::optional(parsed);
    if (m_courseID == courseID)
        return;
    m_courseID = courseID;
    Q_EMIT queryChanged();
    refresh();
}

QVariantList AcademicPlanningSection::gradeEntries() const
{
    QVariantList entries;
    for (const GradeEntry &entry : m_gradeEntries)
        entries.append(QVariant::fromValue(entry));
    return entries;
}

QString AcademicPlanningSection::gradeSubtitle() const
{
    if (!m_average)
        return tr("Record results and follow the trend over time.");
    const QString text = tr("Current average: %@");
    return TindrelLocalization::format(text, TindrelFormat::percent(*m_average));
}

void AcademicPlanningSection::setGradeMode(const QString &mode)
{
    if (m_gradeMode == mode || !GradeDisplayModes::fromRawValue(mode))
        return;
    m_gradeMode = mode;
    Q_EMIT gradeModeChanged();
}

void AcademicPlanningSection::scheduleRefresh()
{
    if (m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshScheduled)
            refresh();
    });
}

void AcademicPlanningSection::refresh()
{
    m_refreshScheduled = false;
    m_topics.clear();
    m_gradeEntries.clear();
    m_gradeRows.clear();
    m_average.reset();
    if (m_context) {
        auto allTopics = m_context->fetch<TindrelTopic>();
        auto allAssessments = m_context->fetch<TindrelAssessment>();
        auto allTasks = m_context->fetch<TindrelTask>();
        if (!allTopics || !allAssessments || !allTasks) {
            // A store that cannot be read shows nothing rather than a partial record.
            const StoreError &error =
                !allTopics ? allTopics.error() : !allAssessments ? allAssessments.error() : allTasks.error();
            setErrorMessage(error.description());
            Q_EMIT recordsChanged();
            return;
        }
        const auto topics = AcademicRecords::topics(*allTopics, m_subject, m_courseID);
        for (const TindrelTopic *topic : topics)
            m_topics.append(QVariantMap{{QStringLiteral("id"), topic->id().toString(QUuid::WithoutBraces)},
                                        {QStringLiteral("title"), topic->title()},
                                        {QStringLiteral("mastery"), std::clamp(topic->mastery(), 0.0, 1.0)},
                                        {QStringLiteral("percentText"), TindrelFormat::percent(topic->mastery())}});

        const auto assessments = AcademicRecords::assessments(*allAssessments, m_subject, m_courseID);
        QList<TindrelTask *> tasks = *allTasks;
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const TindrelTask *a, const TindrelTask *b) { return a->createdDate() > b->createdDate(); });
        m_gradeEntries = AcademicRecords::gradeEntries(assessments, tasks, m_subject, m_courseID);
        m_average = AcademicRecords::average(m_gradeEntries);

        QSet<QUuid> assessmentIds;
        for (const TindrelAssessment *assessment : assessments)
            assessmentIds.insert(assessment->id());
        for (const GradeEntry &entry : m_gradeEntries.first(std::min(listedGrades, m_gradeEntries.size())))
            m_gradeRows.append(QVariantMap{
                {QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
                {QStringLiteral("title"), entry.title},
                {QStringLiteral("dateText"), TindrelFormat::monthDay(entry.date)},
                {QStringLiteral("result"), entry.result},
                {QStringLiteral("subject"), entry.subject},
                {QStringLiteral("isAssessment"), assessmentIds.contains(entry.id)}});
    }
    Q_EMIT recordsChanged();
}

double AcademicPlanningSection::nowSeconds() const
{
    return m_clock ? m_clock->now().secondsSinceReference() : 0;
}

void AcademicPlanningSection::addTopic()
{
    delete m_topicEditor;
    m_topicEditor = new TopicEditorForm(TopicEditorState::forNew(m_subject, m_courseID), this);
    Q_EMIT topicEditorChanged();
}

void AcademicPlanningSection::editTopic(const QString &id)
{
    if (!m_context)
        return;
    TindrelTopic *topic = m_context->record<TindrelTopic>(QUuid(id));
    if (!topic)
        return;
    delete m_topicEditor;
    m_topicEditor = new TopicEditorForm(TopicEditorState::forTopic(*topic), this);
    Q_EMIT topicEditorChanged();
}

void AcademicPlanningSection::saveTopic()
{
    if (!m_context || !m_topicEditor || !m_topicEditor->canSave())
        return;
    const auto saved = AcademicRecords::saveTopic(*m_context, m_topicEditor->state(), Date(nowSeconds()));
    if (!saved) {
        m_topicEditor->setErrorMessage(saved.error().description());
        return;
    }
    closeTopicEditor();
    refresh();
}

void AcademicPlanningSection::closeTopicEditor()
{
    if (!m_topicEditor)
        return;
    m_topicEditor->deleteLater();
    m_topicEditor = nullptr;
    Q_EMIT topicEditorChanged();
}

void AcademicPlanningSection::deleteTopic(const QString &id)
{
    if (!m_context)
        return;
    if (const auto deleted = AcademicRecords::deleteTopic(*m_context, QUuid(id)); !deleted)
        setErrorMessage(deleted.error().description());
    refresh();
}

void AcademicPlanningSection::addAssessment()
{
    delete m_assessmentEditor;
    m_assessmentEditor =
        new AssessmentEditorForm(AssessmentEditorState::forNew(m_subject, m_courseID, Date(nowSeconds())), this);
    Q_EMIT assessmentEditorChanged();
}

void AcademicPlanningSection::editAssessment(const QString &id)
{
    if (!m_context)
        return;
    TindrelAssessment *assessment = m_context->record<TindrelAssessment>(QUuid(id));
    if (!assessment)
        return;
    delete m_assessmentEditor;
    m_assessmentEditor = new AssessmentEditorForm(AssessmentEditorState::forAssessment(*assessment), this);
    Q_EMIT assessmentEditorChanged();
}

void AcademicPlanningSection::saveAssessment()
{
    if (!m_context || !m_assessmentEditor || !m_assessmentEditor->canSave())
        return;
    const auto saved =
        AcademicRecords::saveAssessment(*m_context, m_assessmentEditor->state(), Date(nowSeconds()));
    if (!saved) {
        m_assessmentEditor->setErrorMessage(saved.error().description());
        return;
    }
    closeAssessmentEditor();
    refresh();
}

void AcademicPlanningSection::closeAssessmentEditor()
{
    if (!m_assessmentEditor)
        return;
    m_assessmentEditor->deleteLater();
    m_assessmentEditor = nullptr;
    Q_EMIT assessmentEditorChanged();
}

void AcademicPlanningSection::deleteAssessment(const QString &id)
{
    if (!m_context)
        return;
    if (const auto deleted = AcademicRecords::deleteAssessment(*m_context, QUuid(id)); !deleted)
        setErrorMessage(deleted.error().description());
    refresh();
}

void AcademicPlanningSection::dismissError()
{
    setErrorMessage({});
}

void AcademicPlanningSection::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

#include "moc_AcademicPlanningSection.cpp"
