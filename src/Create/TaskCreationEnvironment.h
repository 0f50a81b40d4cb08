#pragma once

#include "Platform/Calendar.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>

class Clock;
class ModelContext;
class SmartPriorityMarking;
class TaskCreationPersistence;
class TindrelStore;
class TypedDefaults;

/**
 * Everything the creation screens work with, made once by the composition root and handed to each
 * screen: the task services (the main model context, the app-wide store, the clock, the user's
 * calendar and the smart-priority record), the user defaults, the task persistence and the locale.
 * Owns none of them. The calendar is asked for at each use, so a task made after the time zone
 * changed takes its deadline and day keys in the new zone.
 */
class TaskCreationEnvironment : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        TaskServices *services = nullptr;
        TypedDefaults *defaults = nullptr;
        TaskCreationPersistence *persistence = nullptr;
        QLocale locale;
    };

    explicit TaskCreationEnvironment(Parts parts, QObject *parent = nullptr) : QObject(parent), m_parts(std::move(parts)) {}

    /** True once the data is open: the screens may be made only then. */
    [[nodiscard]] bool isReady() const
    {
        return m_parts.services && m_parts.services->context() && m_parts.services->store() && m_parts.services->clock()
            && m_parts.services->priority() && m_parts.defaults && m_parts.persistence;
    }

    [[nodiscard]] TaskServices &services() const { return *m_parts.services; }
    [[nodiscard]] ModelContext &context() const { return *m_parts.services->context(); }
    [[nodiscard]] TindrelStore &store() const { return *m_parts.services->store(); }
    [[nodiscard]] TypedDefaults &defaults() const { return *m_parts.defaults; }
    [[nodiscard]] Clock &clock() const { return *m_parts.services->clock(); }
    [[nodiscard]] TaskCreationPersistence &persistence() const { return *m_parts.persistence; }
    [[nodiscard]] SmartPriorityMarking &smartPriority() const { return *m_parts.services->priority(); }
    /** The user's calendar as it is now. */
    [[nodiscard]] Calendar calendar() const { return m_parts.services->calendar(); }
    [[nodiscard]] const QLocale &locale() const { return m_parts.locale; }

private:
    Parts m_parts;
};
