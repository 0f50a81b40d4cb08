#pragma once

#include "StoredTaskFixture.h"

#include "Tasks/Services/TaskSchoolConnection.h"
#include "Models/TindrelSubtask.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"

#include <sqlite3.h>

/** A stored task with the detail screen's services over its store file. */
struct TaskDetailFixture : StoredTaskFixture
{
    RecurringTaskEngine engine{&clock, [] { return Calendar(); }, &persistence};
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    AutomaticTaskBackup backup{folder.path(), &posts, defaults, &clock};
    TindrelTaskOperations operations{&clock, &persistence, &engine, &backup};
    std::optional<TaskSchoolConnection> connection;
    TaskServices services{{&clock, nullptr, &persistence, &operations, &engine, &posts, nullptr, nullptr,
                           [this] { return connection; }}};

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

    /** Every later change of a row of the table fails, as a full disk would. */
    void refuseTaskWrites() { refuseWrites(); }
    void refuseWrites(const char *table = "ZTINDRELTASK")
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        const QByteArray trigger = QByteArrayLiteral("CREATE TRIGGER refuse%1 BEFORE UPDATE ON %1 BEGIN SELECT "
                                                     "RAISE(ABORT, 'locked'); END;")
                                       .replace("%1", table);
        const int made = sqlite3_exec(db, trigger.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (made != SQLITE_OK)
            qFatal("trigger not made");
    }
};
