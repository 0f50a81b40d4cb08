#pragma once

#include "Platform/Calendar.h"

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
 * screen: the main model context, the app-wide store, the user defaults, the clock, the calendar
 * and locale of the user, the task persistence and the smart-priority record. Owns none of them.
 */
class TaskCreationEnvironment : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        ModelContext *context = nullptr;
        TindrelStore *store = nullptr;
        TypedDefaults *defaults = nullptr;
        Clock *clock = nullptr;
        TaskCreationPersistence *persistence = nullptr;
        SmartPriorityMarking *smartPriority = nullptr;
        Calendar calendar;
        QLocale locale;
    };

    explicit TaskCreationEnvironment(Parts parts, QObject *parent = nullptr) : QObject(parent), m_parts(std::move(parts)) {}

    [[nodiscard]] ModelContext &context() const { return *m_parts.context; }
    [[nodiscard]] TindrelStore &store() const { return *m_parts.store; }
    [[nodiscard]] TypedDefaults &defaults() const { return *m_parts.defaults; }
    [[nodiscard]] Clock &clock() const { return *m_parts.clock; }
    [[nodiscard]] TaskCreationPersistence &persistence() const { return *m_parts.persistence; }
    [[nodiscard]] SmartPriorityMarking &smartPriority() const { return *m_parts.smartPriority; }
    [[nodiscard]] const Calendar &calendar() const { return m_parts.calendar; }
    [[nodiscard]] const QLocale &locale() const { return m_parts.locale; }

private:
    Parts m_parts;
};
