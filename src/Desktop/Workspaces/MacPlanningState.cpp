#include "Desktop/Workspaces/MacPlanningState.h"

#include "Desktop/Workspaces/MacCompactTaskRow.h"
#include "Models/LiveQueryModel.h"
#include "Tasks/Services/TaskServicesFollowing.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <utility>

MacPlanningState::MacPlanningState(QObject *parent) : QObject(parent) {}

void MacPlanningState::setServices(TaskServices *services)
{
    if (!TaskServicesFollowing::assign(m_services, services, this, &MacPlanningState::followContext))
        return;
    Q_EMIT setupChanged();
    followContext();
}

namespace {
// Past this many rows told at once (a bulk write, a batch) bucketing everything again is cheaper.
constexpr int manyPlanningRows = 64;
} // namespace

void MacPlanningState::followContext()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (context == m_context) {
        reload();
        return;
    }
    m_context = context;
    delete m_tasks;
    m_tasks = nullptr;
    m_pending.clear();
    m_moving.clear();
    m_rows.clear();
    m_rebucketPending = true;
    if (context) {
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            this);
        const auto task = [this](int row) { return static_cast<TindrelTask *>(m_tasks->recordAt(row)); };
        const auto everything = [this] {
            // Records may be gone and their addresses reused: no row built before is trusted.
            m_rows.clear();
            m_pending.clear();
            m_rebucketPending = true;
            schedule();
        };
        connect(m_tasks, &QAbstractItemModel::modelReset, this, everything);
        connect(m_tasks, &QAbstractItemModel::layoutChanged, this, everything);
        connect(m_tasks, &QAbstractItemModel::rowsInserted, this, [this, task](const QModelIndex &, int first, int last) {
            if (last - first >= manyPlanningRows)
                m_rebucketPending = true;
            else
                for (int row = first; row <= last; ++row)
                    m_pending.insert(task(row));
            schedule();
        });
        // Told before the query lets them go, so no bucket or row outlives its record.
        connect(m_tasks, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { forgetRows(first, last); });
        connect(m_tasks, &QAbstractItemModel::rowsAboutToBeMoved, this, [this, task](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_moving.append(task(row));
        });
        connect(m_tasks, &QAbstractItemModel::rowsMoved, this, [this] {
            for (TindrelTask *moved : std::exchange(m_moving, {}))
                m_pending.insert(moved);
            schedule();
        });
        // However many fields a save wrote, the page follows once per turn of the event loop.
        connect(m_tasks, &QAbstractItemModel::dataChanged, this,
                [this, task, everything](const QModelIndex &top, const QModelIndex &bottom) {
                    if (bottom.row() - top.row() >= manyPlanningRows) {
                        everything();
                        return;
                    }
                    for (int row = top.row(); row <= bottom.row(); ++row) {
                        m_rows.remove(task(row));
                        m_pending.insert(task(row));
                    }
                    schedule();
                });
    }
    reload();
}

void MacPlanningState::forgetRows(int first, int last)
{
    const bool many = last - first >= manyPlanningRows;
    for (int row = first; row <= last; ++row) {
        auto *task = static_cast<TindrelTask *>(m_tasks->recordAt(row));
        m_pending.remove(task);
        m_moving.removeAll(task);
        m_rows.remove(task);
        if (!many)
            take(task);
    }
    if (many)
        m_rebucketPending = true;
    schedule();
}

QString MacPlanningState::modeValue() const
{
    return m_mode == MacPlanningMode::week ? QStringLiteral("week") : QStringLiteral("today");
}

void MacPlanningState::setModeValue(const QString &mode)
{
    const MacPlanningMode next = mode == QLatin1String("week") ? MacPlanningMode::week : MacPlanningMode::today;
    if (next == m_mode)
        return;
    m_mode = next;
    // The rows stay: only the sections they are listed in differ.
    update();
}

QString MacPlanningState::emptyTitle() const
{
    return m_mode == MacPlanningMode::today ? QCoreApplication::translate("MacPlanningView", "Nothing Planned Today")
                                            : QCoreApplication::translate("MacPlanningView", "No tasks this week");
}

QString MacPlanningState::emptySymbol() const
{
    return m_mode == MacPlanningMode::today ? QStringLiteral("sun.max") : QStringLiteral("calendar");
}

void MacPlanningState::schedule()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_updatePending)
                update();
        },
        Qt::QueuedConnection);
}

void MacPlanningState::reload()
{
    m_rows.clear();
    m_rebucketPending = true;
    update();
}

void MacPlanningState::update()
{
    m_updatePending = false;
    m_rowFormat.reset(); // read again for this update's rows, as each row read it before
    const TaskServices *services = m_services;
    if (!m_tasks || !services || !services->clock()) {
        m_layout.reset();
        m_buckets.clear();
        m_counted.clear();
        m_pending.clear();
        m_rebucketPending = true;
        publish();
        return;
    }
    const MacPlanningLayout layout(m_mode, services->clock()->now(), services->calendar());
    if (m_rebucketPending || layout != m_layout) {
        m_layout = layout;
        rebucket();
    } else {
        if (m_pending.isEmpty())
            return;
        const QSet<TindrelTask *> pending = std::exchange(m_pending, {});
        m_sections.clear(); // so the buckets' row lists change in place rather than copied
        // All out first, so each goes back among tasks that are all in query order.
        for (const TindrelTask *task : pending)
            take(task);
        for (TindrelTask *task : pending)
            place(task);
    }
    publish();
}

void MacPlanningState::rebucket()
{
    m_rebucketPending = false;
    m_pending.clear();
    m_counted.clear();
    m_buckets = QList<Bucket>(m_layout->titles().size());
    // Rows of tasks no longer listed are let go; the others are reused.
    QHash<const TindrelTask *, QVariant> kept;
    for (int row = 0; row < m_tasks->count(); ++row) {
        const auto *task = static_cast<TindrelTask *>(m_tasks->recordAt(row));
        if (!MacPlanningSections::isActive(*task))
            continue;
        if (m_layout->counts(*task))
            m_counted.insert(task);
        const quint32 listed = m_layout->sectionsOf(*task);
        if (!listed)
            continue;
        const QVariant values = rowOf(task);
        kept.insert(task, values);
        for (qsizetype section = 0; section < m_buckets.size(); ++section) {
            if (!(listed & (1u << section)))
                continue;
            m_buckets[section].tasks.append(const_cast<TindrelTask *>(task));
            m_buckets[section].rows.append(values);
        }
    }
    m_rows = std::move(kept);
}

void MacPlanningState::take(const TindrelTask *task)
{
    m_counted.remove(task);
    for (Bucket &bucket : m_buckets) {
        const qsizetype at = bucket.tasks.indexOf(task);
        if (at < 0)
            continue;
        bucket.tasks.remove(at);
        bucket.rows.remove(at);
    }
}

void MacPlanningState::place(TindrelTask *task)
{
    const int queryRow = m_tasks->rowOf(task);
    if (queryRow < 0 || !MacPlanningSections::isActive(*task))
        return;
    if (m_layout->counts(*task))
        m_counted.insert(task);
    const quint32 listed = m_layout->sectionsOf(*task);
    if (!listed)
        return;
    const QVariant values = rowOf(task);
    for (qsizetype section = 0; section < m_buckets.size(); ++section) {
        if (!(listed & (1u << section)))
            continue;
        Bucket &bucket = m_buckets[section];
        const qsizetype at = std::lower_bound(bucket.tasks.cbegin(), bucket.tasks.cend(), queryRow,
                                              [this](const TindrelTask *listedTask, int row) {
                                                  return m_tasks->rowOf(listedTask) < row;
                                              })
            - bucket.tasks.cbegin();
        bucket.tasks.insert(at, task);
        bucket.rows.insert(at, values);
    }
}

QVariant MacPlanningState::rowOf(const TindrelTask *task)
{
    auto found = m_rows.find(task);
    if (found == m_rows.end()) {
        if (!m_rowFormat)
            m_rowFormat.emplace(QLocale(), QTimeZone::systemTimeZone());
        found = m_rows.insert(task, MacCompactTaskRow::values(*task, m_rowFormat->first, m_rowFormat->second));
    }
    return found.value();
}

void MacPlanningState::publish()
{
    m_sections.clear();
    for (qsizetype section = 0; section < m_buckets.size(); ++section) {
        const Bucket &bucket = m_buckets.at(section);
        if (!bucket.tasks.isEmpty())
            m_sections.append(QVariantMap{{QStringLiteral("title"), m_layout->titles().at(section)},
                                          {QStringLiteral("tasks"), bucket.rows}});
    }
    m_visibleTaskCount = int(m_counted.size());
    Q_EMIT changed();
}

#include "moc_MacPlanningState.cpp"
