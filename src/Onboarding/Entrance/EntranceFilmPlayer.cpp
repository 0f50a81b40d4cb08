#include "Onboarding/Entrance/EntranceFilmPlayer.h"

EntranceFilmPlayer::EntranceFilmPlayer(QObject *parent) : QObject(parent)
{
    m_uptime.start();
}

void EntranceFilmPlayer::setActive(bool active)
{
    const bool wasRunning = isRunning();
    const bool changed = active != m_playback.isActive;
    m_playback.setActive(active);
    if (changed)
        Q_EMIT activeChanged();
    if (wasRunning != isRunning())
        Q_EMIT runningChanged();
}

void EntranceFilmPlayer::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
    // Switching reduced motion on ends the film at once, also during its first frame (when no
    // time has passed yet); switching it off changes nothing.
    if (reduce && m_hasStarted)
        finish();
}

void EntranceFilmPlayer::tick(double uptime)
{
    if (m_hasCompleted)
        return;
    m_hasStarted = true;
    const double before = m_playback.elapsed;
    m_playback.tick(uptime);
    if (m_playback.elapsed != before)
        Q_EMIT timeChanged();
    if (m_playback.elapsed >= completionTime())
        finish();
}

void EntranceFilmPlayer::advance()
{
    tick(double(m_uptime.nsecsElapsed()) / 1e9);
}

void EntranceFilmPlayer::finish()
{
    if (m_hasCompleted)
        return;
    m_hasCompleted = true;
    const double before = m_playback.elapsed;
    m_playback.finish();
    if (m_playback.elapsed != before)
        Q_EMIT timeChanged();
    Q_EMIT hasCompletedChanged();
    Q_EMIT runningChanged();
    Q_EMIT completed();
}

void EntranceFilmPlayer::stop()
{
    const double before = m_playback.elapsed;
    m_playback.finish();
    if (m_playback.elapsed != before)
        Q_EMIT timeChanged();
}

#include "moc_EntranceFilmPlayer.cpp"
