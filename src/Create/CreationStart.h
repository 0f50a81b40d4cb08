#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class TaskServices;
class TindrelStore;

/**
 * The services a creation screen's state started over, and the hooks it placed on their data
 * then. A state starts once its services are ready for creation (CreateRecords::canCreateTasks)
 * and starts again when they are replaced; until it has started, and after the data closed,
 * `ready()` is null and the state offers and saves nothing.
 */
class CreationStart
{
public:
    /** Lets go of the last start's hooks; starts over `services` and returns them when they are ready, else null. */
    TaskServices *begin(TaskServices *services);
    /** Keeps a hook of this start, let go of at the next. */
    void hold(QMetaObject::Connection hook) { m_hooks.append(hook); }
    /** Hooks `onChange` to the student's curriculum, subjects and extra learning in `store`. */
    template<class Receiver, class Slot>
    void followChoices(TindrelStore *store, Receiver *receiver, Slot onChange);
    /**
     * Points a state's `held` services at `next` (TaskServices::follow) and has the state start
     * over them (`setUp`) whenever their data opens before it has started; false when `next` is
     * the one held.
     */
    template<class State>
    bool follow(QPointer<TaskServices> &held, TaskServices *next, State *state, void (State::*setUp)());

    [[nodiscard]] bool started() const { return m_over; }
    /** The services started over while they are ready for creation, else null. */
    [[nodiscard]] TaskServices *ready() const;

private:
    QPointer<TaskServices> m_over;
    QList<QMetaObject::Connection> m_hooks;
};

#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"

template<class Receiver, class Slot>
void CreationStart::followChoices(TindrelStore *store, Receiver *receiver, Slot onChange)
{
    for (auto signal : {&TindrelStore::curriculumChanged, &TindrelStore::selectedSubjectsChanged,
                        &TindrelStore::selectedExtraLearningChanged})
        hold(QObject::connect(store, signal, receiver, onChange));
}

template<class State>
bool CreationStart::follow(QPointer<TaskServices> &held, TaskServices *next, State *state, void (State::*setUp)())
{
    return TaskServices::follow(held, next, state, [this, state, setUp] {
        if (!started())
            (state->*setUp)();
    });
}
