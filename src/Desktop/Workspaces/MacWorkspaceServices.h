#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Platform/Calendar.h"
#include "Platform/Clock.h"

#include <functional>

class ModelContext;
class NotificationCenter;
class TindrelTaskOperations;
class TindrelTaskPersistence;
class SmartPriorityMarking;

/**
 * What the composition root gives the workspace pages: the data context once the data is open,
 * the clock, the calendar, the notification centre and the task services. The pages are made by
 * QML, so they find these here.
 */
class MacWorkspaceServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *context READ contextObject NOTIFY contextChanged)
    Q_PROPERTY(Clock *clock READ clock CONSTANT)

public:
    MacWorkspaceServices(Clock *clock, const TindrelTaskOperations *operations, const TindrelTaskPersistence *persistence,
                         std::function<Calendar()> calendar = {}, NotificationCenter *center = nullptr,
                         QObject *parent = nullptr);

    [[nodiscard]] QObject *contextObject() const;
    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] Clock *clock() const { return m_clock; }
    /** The user's calendar as it is now; the system's when none was given. */
    [[nodiscard]] Calendar calendar() const { return m_calendar ? m_calendar() : Calendar(); }
    [[nodiscard]] NotificationCenter *notificationCenter() const { return m_center; }
    [[nodiscard]] const TindrelTaskOperations *operations() const { return m_operations; }
    [[nodiscard]] const TindrelTaskPersistence *persistence() const { return m_persistence; }
    /** Where a hand-picked priority is recorded as manual; none leaves it unrecorded. */
    [[nodiscard]] SmartPriorityMarking *priority() const { return m_priority; }
    void setPriority(SmartPriorityMarking *priority) { m_priority = priority; }

    /** The instance the pages use; set by the composition root (or a test) before any page exists. */
    static inline MacWorkspaceServices *shared = nullptr;

Q_SIGNALS:
    void contextChanged();

private:
    SmartPriorityMarking *m_priority = nullptr;
    Clock *m_clock;
    const TindrelTaskOperations *m_operations;
    const TindrelTaskPersistence *m_persistence;
    std::function<Calendar()> m_calendar;
    NotificationCenter *m_center;
    QPointer<ModelContext> m_context;
};
