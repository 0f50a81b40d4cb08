#pragma once

#include "ManageBac/Pages/ManageBacPageState.h"

/**
 * The home card's attendance of the last seven days, counted from those lessons alone. The window
 * is taken from the clock at every read, and the card is told to read again at the next moment the
 * window gains or loses a lesson.
 */
class HomeAttendanceState : public ManageBacPageState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasLessons READ hasLessons NOTIFY changed)
    Q_PROPERTY(QVariantMap metrics READ metrics NOTIFY changed)
    /** What the card says without a lesson in the window. */
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit HomeAttendanceState(QObject *parent = nullptr);

    [[nodiscard]] bool hasLessons() const;
    [[nodiscard]] QVariantMap metrics() const;
    [[nodiscard]] QString emptyText() const;

private:
    [[nodiscard]] QList<const TindrelScheduleEvent *> recentEvents() const;
    void scheduleNextChange();

    QObject *m_wake = nullptr;
};
