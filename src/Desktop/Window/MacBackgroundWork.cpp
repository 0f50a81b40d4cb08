#include "Desktop/Window/MacBackgroundWork.h"

#include "Desktop/Window/MacTaskToolbarQuery.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/TypedDefaults.h"

MacBackgroundWork::MacBackgroundWork(Clock *clock, std::shared_ptr<TypedDefaults> defaults,
                                     ModelContext *context, MacLocalModelUpkeep *models, MacPriorityScanner *scanner,
                                     QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_defaults(std::move(defaults))
    , m_context(context)
    , m_models(models)
    , m_scanner(scanner)
{
}

MacBackgroundWork::~MacBackgroundWork()
{
    stop();
}

MacBackgroundWork::PriorityScanKey MacBackgroundWork::currentKey() const
{
    const QString mode = m_defaults->text(priorityModeKey).valueOr(QStringLiteral("automatic"));
    return {mode != QLatin1String("manual"), m_models->modelVersionForRequest()};
}

void MacBackgroundWork::start()
{
    if (m_running)
        return;
    m_running = true;
    const quint64 generation = ++m_upkeepGeneration;
    QPointer<MacBackgroundWork> self(this);
    m_models->restoreDownloads([self, generation] {
        if (!self || !self->m_running || self->m_upkeepGeneration != generation)
            return;
        self->m_upkeepTimer = self->m_clock->callEvery(upkeepInterval, self, [self] {
            if (self && self->m_running)
                self->m_models->retryInterruptedDownloads();
        });
    });
    m_key = currentKey();
    startScanLoop();
}

void MacBackgroundWork::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_upkeepGeneration;
    ++m_scanGeneration;
    cancelTimer(m_upkeepTimer);
    cancelTimer(m_scanTimer);
    if (m_scanner)
        m_scanner->cancel();
}

void MacBackgroundWork::priorityScanKeyMayHaveChanged()
{
    const PriorityScanKey key = currentKey();
    if (!m_running || key == m_key)
        return;
    m_key = key;
    startScanLoop();
}

void MacBackgroundWork::startScanLoop()
{
    cancelTimer(m_scanTimer);
    if (m_scanner)
        m_scanner->cancel();
    const quint64 generation = ++m_scanGeneration;
    if (!m_key.automatic || !m_scanner)
        return;
    scanCycle(generation);
}

void MacBackgroundWork::scanCycle(quint64 generation)
{
    if (!m_running || generation != m_scanGeneration || !m_context)
        return;
    QPointer<MacBackgroundWork> self(this);
    auto pause = [self, generation] {
        if (!self || !self->m_running || generation != self->m_scanGeneration)
            return;
        // The pause runs from the end of one scan, so a slow scan lengthens the cycle.
        self->m_scanTimer = self->m_clock->callAfter(scanPause, self, [self, generation] {
            if (!self)
                return;
            self->m_scanTimer.reset();
            self->scanCycle(generation);
        });
    };
    // A failed read is dropped: the next attempt comes after the pause.
    const auto tasks = m_context->fetch<TindrelTask>(&MacTaskToolbarQuery::editableTasks);
    if (!tasks) {
        pause();
        return;
    }
    m_scanner->scan(tasks.value(), *m_context, pause);
}

void MacBackgroundWork::cancelTimer(std::optional<Clock::TimerId> &timer)
{
    if (timer)
        m_clock->cancel(*timer);
    timer.reset();
}

#include "moc_MacBackgroundWork.cpp"
