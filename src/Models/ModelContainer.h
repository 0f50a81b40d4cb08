#pragma once

#include "Models/ModelContext.h"
#include "Models/PersistentModel.h"
#include "Models/StoreError.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

struct sqlite3;

/** An open store file with its schema in place and the main context over it. */
class ModelContainer
{
public:
    /**
     * Opens (or creates) the SQLite file at `path`, refuses a damaged one, and runs the schema
     * steps the file has not taken yet (`PRAGMA user_version`): missing tables and columns are
     * added, columns we do not know are left alone. Nothing is ever deleted; a failure names the path.
     */
    [[nodiscard]] static StoreResult<std::unique_ptr<ModelContainer>> open(const QString &path,
                                                                           const QList<const EntityDescriptor *> &entities,
                                                                           std::shared_ptr<Clock> clock = {});

    /**
     * A store file as `open` leaves it before the container is made: opened, checked and its
     * schema in place. Opening one may run on any thread (at 10,000 tasks the check reads the
     * file's every page for about 10 ms); the container is then made on the thread that uses it.
     * Closed unless adopted.
     */
    class File
    {
    public:
        File(File &&other) noexcept;
        File &operator=(File &&other) = delete;
        File(const File &) = delete;
        ~File();
        [[nodiscard]] const QString &path() const { return m_path; }

    private:
        friend class ModelContainer;
        File(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)) {}
        sqlite3 *m_db;
        QString m_path;
    };
    /** What `open` does before it makes the container. */
    [[nodiscard]] static StoreResult<File> openFile(const QString &path, const QList<const EntityDescriptor *> &entities);
    /** The container over `file`, made on the calling thread, which then owns it. */
    [[nodiscard]] static std::unique_ptr<ModelContainer> adopt(File file, const QList<const EntityDescriptor *> &entities,
                                                               std::shared_ptr<Clock> clock = {});
    ~ModelContainer();
    ModelContainer(const ModelContainer &) = delete;
    ModelContainer &operator=(const ModelContainer &) = delete;

    /** The context the views and services share; main thread only. */
    [[nodiscard]] ModelContext *mainContext() const { return m_context.get(); }
    [[nodiscard]] QString path() const { return m_path; }

private:
    ModelContainer(sqlite3 *db, const QString &path, const QList<const EntityDescriptor *> &entities,
                   std::shared_ptr<Clock> clock);

    sqlite3 *m_db;
    QString m_path;
    std::unique_ptr<ModelContext> m_context;
};
