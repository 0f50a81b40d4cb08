#pragma once

#include "Platform/Calendar.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Models/ModelContext.h"

#include <functional>

class Clock;
class RecurringTaskEngine;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/**
 * What the dashboard and the planning pages work with, made once by the composition root: the
 * clock, the user's calendar, the task saves and the series engine, and the main model context
 * once the data is open. Owns none of them.
 */
class DashboardServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        Clock *clock = nullptr;
        std::function<Calendar()> calendar;
        const TindrelTaskPersistence *persistence = nullptr;
        /** May be null: no series are extended then. */
        const RecurringTaskEngine *engine = nullptr;
        /** May be null: the curriculum cannot be switched then. */
        const TindrelTaskOperations *operations = nullptr;
    };

    explicit DashboardServices(Parts parts, QObject *parent = nullptr);
    ~DashboardServices() override;

    /** The services the views of this run use; set by the composition root (or a test). */
    static inline DashboardServices *instance = nullptr;

    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] Clock *clock() const { return m_parts.clock; }
    [[nodiscard]] Calendar calendar() const { return m_parts.calendar ? m_parts.calendar() : Calendar(); }
    [[nodiscard]] const TindrelTaskPersistence *persistence() const { return m_parts.persistence; }
    [[nodiscard]] const RecurringTaskEngine *engine() const { return m_parts.engine; }
    [[nodiscard]] const TindrelTaskOperations *operations() const { return m_parts.operations; }

Q_SIGNALS:
    void contextChanged();

private:
    Parts m_parts;
    QPointer<ModelContext> m_context;
};
