#pragma once

#include "Desktop/Window/MacBackgroundServices.h"
#include "Platform/Clock.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class ModelContext;
class TypedDefaults;

/**
 * The main window's two loops while its content is shown: model upkeep (a download retry every
 * 45 s after the first refresh) and, in automatic priority mode, a smart-priority scan of every
 * task outside Recently Deleted, 20 s after the previous scan ended. Timers are the injected
 * clock's, so time asleep counts.
 */
class MacBackgroundWork : public QObject
{
    Q_OBJECT

public:
    static constexpr double upkeepInterval = 45;
    static constexpr double scanPause = 20;
    static inline const QString priorityModeKey = QStringLiteral("tindrel.priorityMode");

    /** The scan loop's identity: a change cancels the running loop and starts a new one. */
    struct PriorityScanKey
    {
        bool automatic = true;
        std::optional<QString> modelVersion;
        friend bool operator==(const PriorityScanKey &, const PriorityScanKey &) = default;
    };

    MacBackgroundWork(Clock *clock, std::shared_ptr<TypedDefaults> defaults, ModelContext *context,
                      MacLocalModelUpkeep *models, MacPriorityScanner *scanner, QObject *parent = nullptr);
    ~MacBackgroundWork() override;

    void start();
    void stop();
    /** Re-reads the stored mode and the model in use; restarts the scan loop when either changed. */
    void priorityScanKeyMayHaveChanged();
    [[nodiscard]] PriorityScanKey currentKey() const;
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    void startScanLoop();
    void scanCycle(quint64 generation);
    void cancelTimer(std::optional<Clock::TimerId> &timer);

    Clock *m_clock;
    std::shared_ptr<TypedDefaults> m_defaults;
    QPointer<ModelContext> m_context;
    MacLocalModelUpkeep *m_models;
    MacPriorityScanner *m_scanner;
    bool m_running = false;
    quint64 m_upkeepGeneration = 0;
    quint64 m_scanGeneration = 0;
    PriorityScanKey m_key;
    std::optional<Clock::TimerId> m_upkeepTimer;
    std::optional<Clock::TimerId> m_scanTimer;
};
