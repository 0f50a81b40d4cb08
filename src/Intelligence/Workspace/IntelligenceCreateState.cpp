#include "Intelligence/Workspace/IntelligenceCreateState.h"

#include "Intelligence/Chat/AIInputImporter.h"

#include "Components/ComponentFormat.h"
#include "Intelligence/Extraction/AIProposalPersistence.h"
#include "Models/ModelContext.h"
#include "Models/TaskPriority.h"
#include "Models/TaskType.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "State/TindrelStore.h"

#include <QtCore/QBuffer>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>

namespace {
constexpr qsizetype titleLimit = 200;
constexpr qsizetype subjectLimit = 120;
constexpr qsizetype requirementsLimit = 2000;
constexpr qsizetype customTypeLimit = 48;
} // namespace

IntelligenceCreateState::IntelligenceCreateState(QObject *parent) : QObject(parent) {}

IntelligenceCreateState::~IntelligenceCreateState()
{
    cancel();
}

void IntelligenceCreateState::setServices(TaskServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT setupChanged();
}

void IntelligenceCreateState::setWorkspace(IntelligenceWorkspaceServices *workspace)
{
    if (m_workspace == workspace)
        return;
    m_workspace = workspace;
    Q_EMIT setupChanged();
}

void IntelligenceCreateState::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Whatever the notice became, its old summary and error no longer describe it.
    m_summary.clear();
    m_errorMessage.reset();
    Q_EMIT sourceChanged();
    Q_EMIT changed();
}

QString IntelligenceCreateState::activityTitle() const
{
    if (!m_activity)
        return {};
    switch (*m_activity) {
    case Activity::importing:
        return tr("Reading notice…");
    case Activity::extracting:
        return tr("Extracting tasks…");
    case Activity::summarizing:
        return tr("Summarizing…");
    }
    return {};
}

bool IntelligenceCreateState::canReadSource() const
{
    return !m_source.trimmed().isEmpty() && !isTooLong();
}

bool IntelligenceCreateState::isTooLong() const
{
    return m_source.toUtf8().size() > sourceByteLimit;
}

qsizetype IntelligenceCreateState::characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString IntelligenceCreateState::characterPrefix(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

QVariantList IntelligenceCreateState::proposalEntries() const
{
    QVariantList entries;
    for (const AIValidatedTask &task : m_proposals) {
        entries.append(QVariantMap{
            {QStringLiteral("id"), task.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("header"), task.title.isEmpty() ? tr("Task Draft") : task.title},
            {QStringLiteral("title"), task.title},
            {QStringLiteral("subject"), task.subject},
            {QStringLiteral("type"), task.type},
            {QStringLiteral("customTypeName"), task.customTypeName.value_or(QString())},
            {QStringLiteral("requirements"), task.requirements},
            {QStringLiteral("deadlineText"), task.deadlineText},
            {QStringLiteral("hasDeadline"), task.deadline.has_value()},
            {QStringLiteral("deadlineValue"), task.deadline ? task.deadline->toDateTime().toLocalTime() : QDateTime()},
            {QStringLiteral("estimatedMinutes"), task.estimatedMinutes},
            {QStringLiteral("priority"), task.priority},
            {QStringLiteral("needsReview"), task.needsReview},
            {QStringLiteral("warnings"), task.warnings},
            {QStringLiteral("isIncluded"), task.isIncluded},
            {QStringLiteral("isReviewed"), task.isReviewed},
        });
    }
    return entries;
}

int IntelligenceCreateState::includedCount() const
{
    return int(std::count_if(m_proposals.cbegin(), m_proposals.cend(), [](const auto &task) { return task.isIncluded; }));
}

int IntelligenceCreateState::awaitingReview() const
{
    return int(std::count_if(m_proposals.cbegin(), m_proposals.cend(), [](const auto &task) {
        return task.isIncluded && task.needsReview && !task.isReviewed;
    }));
}

bool IntelligenceCreateState::canApply() const
{
    bool any = false;
    for (const AIValidatedTask &task : m_proposals) {
        if (!task.isIncluded)
            continue;
        any = true;
        if (task.title.trimmed().isEmpty() || characterCount(task.title) > titleLimit
            || characterCount(task.subject) > subjectLimit || characterCount(task.requirements) > requirementsLimit
            || (task.needsReview && !task.isReviewed))
            return false;
    }
    return any;
}

QStringList IntelligenceCreateState::subjectOptions() const
{
    QStringList names;
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context) {
        if (auto courses = context->fetch<TindrelCourse>()) {
            for (const TindrelCourse *course : *courses) {
                if (!course->isArchived())
                    names.append(course->displayName());
            }
        }
    }
    if (TindrelStore *store = m_services ? m_services->store() : nullptr)
        names.append(store->selectedSubjectTitles());
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names;
}

QVariantList IntelligenceCreateState::subjectEntries() const
{
    QVariantList entries{QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("title"), tr("Choose Subject")}}};
    for (const QString &name : subjectOptions())
        entries.append(QVariantMap{{QStringLiteral("value"), name},
                                   {QStringLiteral("title"), ComponentFormat::subjectDisplayName(name)}});
    return entries;
}

QVariantList IntelligenceCreateState::typeEntries()
{
    QVariantList entries;
    for (const TaskType type : TaskType::allCases())
        entries.append(QVariantMap{{QStringLiteral("value"), type.rawValue()}, {QStringLiteral("title"), type.title()}});
    return entries;
}

QStringList IntelligenceCreateState::noticeFileFilters()
{
    return {tr("Notices (%1)").arg(AIInputImporter::namePatterns(AIInputImporter::documentSuffixes) + u' '
                                   + AIInputImporter::namePatterns(AIInputImporter::pictureSuffixes))};
}

QVariantList IntelligenceCreateState::priorityEntries()
{
    QVariantList entries;
    for (const TaskPriority priority : TaskPriority::allCases())
        entries.append(QVariantMap{{QStringLiteral("value"), priority.rawValue()}, {QStringLiteral("title"), priority.title()}});
    return entries;
}

void IntelligenceCreateState::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    Q_EMIT changed();
}

void IntelligenceCreateState::begin(Activity activity)
{
    m_activity = activity;
    m_errorMessage.reset();
    m_operation = std::make_shared<AICancellation>();
    Q_EMIT changed();
}

template <class T, class Store>
QCoro::Task<void> IntelligenceCreateState::run(QCoro::Task<Result<T, QString>> call, AICancellationToken token, Store store)
{
    QPointer<IntelligenceCreateState> self(this);
    Result<T, QString> result = co_await std::move(call);
    if (!self)
        co_return;
    // A result that arrives after a cancel is dropped, and a cancellation shows nothing.
    if (!token->isCancelled()) {
        if (result)
            store(std::move(result).value());
        else if (!result.error().isEmpty())
            m_errorMessage = result.error();
    }
    if (m_operation == token) {
        m_activity.reset();
        m_operation.reset();
    }
    Q_EMIT changed();
}

void IntelligenceCreateState::paste()
{
    if (m_activity || m_hasPreview)
        return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    QByteArray png;
    if (text.isEmpty() && clipboard) {
        const QImage image = clipboard->image();
        if (!image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG"))
                png.clear();
        }
    }
    pasteContent(text, png);
}

void IntelligenceCreateState::pasteContent(const QString &text, const QByteArray &png)
{
    if (m_activity || m_hasPreview)
        return;
    if (!text.isEmpty()) {
        setSource(m_source.isEmpty() ? text : m_source + QStringLiteral("\n\n") + text);
        Q_EMIT focusSourceRequested();
        return;
    }
    if (png.isEmpty() || !m_workspace) {
        setError(tr("The clipboard contains no text or image."));
        return;
    }
    begin(Activity::importing);
    const AICancellationToken token = m_operation;
    run(m_workspace->operations().readImage(png, token), token, [this](QString text) { setSource(text); });
}

void IntelligenceCreateState::importFile(const QUrl &url)
{
    if (m_activity || m_hasPreview || !m_workspace)
        return;
    // Only a file of this computer is read; the importer refuses anything but a regular file within its size bound.
    if (!url.isLocalFile()) {
        setError(tr("Only files on this computer can be read."));
        return;
    }
    begin(Activity::importing);
    const AICancellationToken token = m_operation;
    run(m_workspace->operations().readFile(url.toLocalFile(), token), token, [this](QString text) { setSource(text); });
}

bool IntelligenceCreateState::drop(const QList<QUrl> &urls)
{
    if (m_activity || m_hasPreview || urls.isEmpty())
        return false;
    // A drop that is refused is reported as refused: the file manager then keeps the file where it was.
    if (!urls.first().isLocalFile()) {
        setError(tr("Only files on this computer can be read."));
        return false;
    }
    importFile(urls.first());
    return true;
}

void IntelligenceCreateState::extract()
{
    if (m_activity || !canReadSource() || !m_workspace || !m_services)
        return;
    begin(Activity::extracting);
    const QStringList subjects = subjectOptions();
    QSet<QString> titles;
    if (ModelContext *context = m_services->context()) {
        if (auto tasks = context->fetch<TindrelTask>()) {
            for (const TindrelTask *task : *tasks) {
                if (!task->deletedDate())
                    titles.insert(task->title().toLower());
            }
        }
    }
    const AICancellationToken token = m_operation;
    const Date now = m_services->clock()->now();
    run(m_workspace->operations().extractTasks(m_source, subjects, now, m_services->calendar(), titles, token),
        token, [this, now](QList<AIValidatedTask> proposals) {
            m_proposals = std::move(proposals);
            m_extractedAt = now;
            m_readDeadlines.clear();
            m_lastDeadlines.clear();
            for (const AIValidatedTask &task : std::as_const(m_proposals))
                m_readDeadlines.insert(task.id, task.deadline);
            m_hasPreview = true;
            Q_EMIT proposalsChanged();
        });
}

void IntelligenceCreateState::summarize()
{
    if (m_activity || !canReadSource() || !m_workspace)
        return;
    begin(Activity::summarizing);
    const AICancellationToken token = m_operation;
    run(m_workspace->operations().summarize(m_source, token), token, [this](QString summary) { m_summary = summary; });
}

void IntelligenceCreateState::cancel()
{
    if (m_operation)
        m_operation->cancel();
}

void IntelligenceCreateState::clearSource()
{
    if (m_activity)
        return;
    setSource(QString());
    Q_EMIT focusSourceRequested();
}

void IntelligenceCreateState::editNotice()
{
    m_hasPreview = false;
    m_errorMessage.reset();
    Q_EMIT changed();
    Q_EMIT focusSourceRequested();
}

bool IntelligenceCreateState::apply()
{
    if (!canApply() || !m_services || !m_services->context())
        return false;
    ModelContext *context = m_services->context();
    QList<AIValidatedTask> included;
    for (const AIValidatedTask &task : std::as_const(m_proposals)) {
        if (task.isIncluded)
            included.append(task);
    }
    QList<TindrelCourse *> courses;
    if (auto fetched = context->fetch<TindrelCourse>())
        courses = *fetched;
    const Calendar calendar = m_services->calendar();
    const Result<void, AIFailure> created = AIProposalPersistence::create(
        included, courses, {context, m_services->persistence(), m_services->priority(), m_services->clock(), &calendar});
    if (!created) {
        setError(created.error().description());
        return false;
    }
    if (TindrelStore *store = m_services->store())
        store->setSelectedTab(MainTab::home);
    Q_EMIT completed();
    return true;
}

AIValidatedTask *IntelligenceCreateState::proposal(int index)
{
    return index >= 0 && index < m_proposals.size() ? &m_proposals[index] : nullptr;
}

void IntelligenceCreateState::editProposal(int index, const std::function<void(AIValidatedTask &)> &edit)
{
    if (AIValidatedTask *task = proposal(index)) {
        edit(*task);
        Q_EMIT proposalsChanged();
    }
}

void IntelligenceCreateState::setIncluded(int index, bool included)
{
    editProposal(index, [&](AIValidatedTask &task) { task.isIncluded = included; });
}

void IntelligenceCreateState::setTitle(int index, const QString &title)
{
    editProposal(index, [&](AIValidatedTask &task) { task.title = title; });
}

void IntelligenceCreateState::setSubject(int index, const QString &subject)
{
    editProposal(index, [&](AIValidatedTask &task) { task.subject = subject; });
}

void IntelligenceCreateState::setType(int index, const QString &type)
{
    if (!TaskType::fromRawValue(type))
        return;
    editProposal(index, [&](AIValidatedTask &task) {
        task.type = type;
        if (type != QLatin1String("custom"))
            task.customTypeName.reset();
        task.isReviewed = false;
    });
}

void IntelligenceCreateState::setCustomTypeName(int index, const QString &name)
{
    editProposal(index, [&](AIValidatedTask &task) {
        task.customTypeName = characterPrefix(name, customTypeLimit);
        task.needsReview = true;
        task.isReviewed = false;
    });
}

void IntelligenceCreateState::setPriority(int index, int priority)
{
    if (!TaskPriority::fromRawValue(priority))
        return;
    editProposal(index, [&](AIValidatedTask &task) {
        task.priority = priority;
        task.priorityWasSelected = true;
    });
}

void IntelligenceCreateState::setEstimatedMinutes(int index, int minutes)
{
    editProposal(index, [&](AIValidatedTask &task) { task.estimatedMinutes = std::clamp(minutes, 0, 1440); });
}

// Turned on, the deadline is the proposal's own: the one the student had before switching it off,
// else the notice's wording as read, else the end of the day the notice was read (a day the student
// picks anew), never the moment of the click.
void IntelligenceCreateState::setHasDeadline(int index, bool hasDeadline)
{
    editProposal(index, [&](AIValidatedTask &task) {
        if (!hasDeadline) {
            if (task.deadline)
                m_lastDeadlines.insert(task.id, *task.deadline);
            task.deadline.reset();
            return;
        }
        if (task.deadline)
            return;
        if (const auto last = m_lastDeadlines.constFind(task.id); last != m_lastDeadlines.cend())
            task.deadline = *last;
        else if (const std::optional<Date> read = m_readDeadlines.value(task.id))
            task.deadline = read;
        else if (m_services)
            task.deadline = m_services->calendar().dateBySetting(m_extractedAt, 23, 59, 0);
    });
}

void IntelligenceCreateState::setDeadline(int index, const QDateTime &deadline)
{
    if (!deadline.isValid())
        return;
    editProposal(index, [&](AIValidatedTask &task) { task.deadline = Date::fromDateTime(deadline); });
}

void IntelligenceCreateState::setRequirements(int index, const QString &requirements)
{
    editProposal(index, [&](AIValidatedTask &task) { task.requirements = requirements; });
}

void IntelligenceCreateState::setReviewed(int index, bool reviewed)
{
    editProposal(index, [&](AIValidatedTask &task) { task.isReviewed = reviewed; });
}

#include "moc_IntelligenceCreateState.cpp"
