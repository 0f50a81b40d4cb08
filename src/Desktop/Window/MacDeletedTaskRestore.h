#pragma once

#include "Platform/Result.h"

#include <QtCore/QList>

#include <functional>

class ModelContext;
class TaskServices;
class TindrelStore;
class TindrelTask;
struct DeletedTaskUndo;

/** Brings back the tasks of a pending deletion undo, as the student left them. */
class MacDeletedTaskRestore
{
public:
    /** Every stored task; a failure is reported, never turned into an empty list. */
    using FetchTasks = std::function<Result<QList<TindrelTask *>>()>;

    /**
     * `fetch` defaults to the context's own fetch of all tasks. Without the services' operations,
     * restored occurrences keep the rule they have.
     */
    MacDeletedTaskRestore(ModelContext *context, TindrelStore *store, const TaskServices *services, FetchTasks fetch = {});

    enum class Outcome { restored, undecodable, fetchFailed, saveFailed };
    /**
     * Stored tasks leave Recently Deleted, missing ones are inserted from the text (one record per
     * id). A failed fetch inserts nothing and keeps the undo; a failed save keeps it too.
     */
    Outcome restore(const DeletedTaskUndo &undo);

private:
    ModelContext *m_context;
    TindrelStore *m_store;
    const TaskServices *m_services;
    FetchTasks m_fetch;
};
