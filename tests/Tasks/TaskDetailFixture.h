#pragma once

#include "StoredTaskFixture.h"

#include "Models/TindrelSubtask.h"
#include "Tasks/Detail/TaskDetailServices.h"

#include <sqlite3.h>

/** A stored task with the detail screen's services over its store file. */
struct TaskDetailFixture : StoredTaskFixture
{
    TaskDetailServices services{{&clock, [] { return Calendar(); }, &persistence, nullptr, &posts, {}}};

    explicit TaskDetailFixture(const QString &title = QStringLiteral("Lab report"))
        : StoredTaskFixture(title, QStringLiteral("Chemistry"), 0.25)
    {
        services.setContext(&context());
    }

    QString taskID() const { return task->id().toString(QUuid::WithoutBraces); }

    TindrelSubtask *addSubtask(const QString &title, bool completed)
    {
        TindrelSubtask::Init init;
        init.title = title;
        init.isCompleted = completed;
        init.createdDate = clock.now();
        init.task = task;
        TindrelSubtask *made = context().insert(std::make_unique<TindrelSubtask>(init));
        if (!persistence.save(context()))
            qFatal("fixture not saved");
        return made;
    }

    /** Every later write of a task row fails, as a full disk would. */
    void refuseTaskWrites()
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        const int made = sqlite3_exec(db,
                                      "CREATE TRIGGER refuseTask BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT "
                                      "RAISE(ABORT, 'locked'); END;",
                                      nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (made != SQLITE_OK)
            qFatal("trigger not made");
    }
};
