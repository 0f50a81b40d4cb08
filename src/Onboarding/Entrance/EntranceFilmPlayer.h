#pragma once

#include "Onboarding/Entrance/EntrancePlayback.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The film's player: ticks the clock while the window is shown, ends the film at its completion
 * time (0.4 s with reduced motion), on skip, or when reduced motion is switched on, and reports
 * completion exactly once.
 */
class EntranceFilmPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool hasCompleted READ hasCompleted NOTIFY hasCompletedChanged)
    /** True while the frame loop should run. */
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    explicit EntranceFilmPlayer(QObject *parent = nullptr);

    [[nodiscard]] double time() const { return m_playback.elapsed; }
    [[nodiscard]] bool isActive() const { return m_playback.isActive; }
    void setActive(bool active);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    [[nodiscard]] bool hasCompleted() const { return m_hasCompleted; }
    [[nodiscard]] bool isRunning() const { return m_playback.isActive && !m_hasCompleted; }
    [[nodiscard]] double completionTime() const { return m_reduceMotion ? 0.4 : m_playback.duration; }

    /** One frame of the loop with a monotonic uptime reading in seconds. */
    Q_INVOKABLE void tick(double uptime);
    /** One frame of the loop, read from the process's monotonic clock. */
    Q_INVOKABLE void advance();
    /** Skip: ends the film and reports completion, once. */
    Q_INVOKABLE void finish();
    /** The host removed the film: the clock stands at its end, completion is not reported. */
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void timeChanged();
    void activeChanged();
    void reduceMotionChanged();
    void hasCompletedChanged();
    void runningChanged();
    void completed();

private:
    EntrancePlayback m_playback;
    bool m_reduceMotion = false;
    bool m_hasCompleted = false;
    /** A tick has run: the film is on screen, so a switch to reduced motion is a change during it. */
    bool m_hasStarted = false;
    QElapsedTimer m_uptime;
};
