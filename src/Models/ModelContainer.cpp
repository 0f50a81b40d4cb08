#include "Models/ModelContainer.h"

#include "Models/SqliteStatement.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const char *columnTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
        return "INTEGER";
    case ColumnType::Real:
        return "REAL";
    case ColumnType::Text:
        return "TEXT";
    case ColumnType::Blob:
        return "BLOB";
    }
    return "BLOB";
}

bool exec(sqlite3 *db, const QByteArray &sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

/** Creates what is missing of one record type's table; an adopted file may have more columns than we use. */
bool ensureTable(sqlite3 *db, const EntityDescriptor &entity)
{
    struct Column
    {
        QByteArray name;
        const char *type;
    };
    QList<Column> columns;
    for (const FieldDescriptor &field : entity.fields)
        columns.append({field.column, columnTypeName(field.columnType)});
    if (entity.parent)
        columns.append({entity.parent->column, "INTEGER"});

    const QByteArray table = sqlName(entity.table);
    QByteArray create = "CREATE TABLE IF NOT EXISTS " + table + " (Z_PK INTEGER PRIMARY KEY";
    for (const Column &column : std::as_const(columns))
        create += ',' + sqlName(column.name) + ' ' + column.type;
    create += ')';
    if (!exec(db, create))
        return false;

    SqliteStatement info(db, "SELECT name FROM pragma_table_info(?)");
    if (!info.isValid())
        return false;
    sqlite3_bind_text(info.get(), 1, entity.table.constData(), int(entity.table.size()), SQLITE_TRANSIENT);
    QSet<QByteArray> present;
    int result;
    while ((result = info.step()) == SQLITE_ROW)
        present.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0))).toUpper());
    if (result != SQLITE_DONE)
        return false;
    for (const Column &column : std::as_const(columns)) {
        if (!present.contains(column.name.toUpper())
            && !exec(db, "ALTER TABLE " + table + " ADD COLUMN " + sqlName(column.name) + ' ' + column.type))
            return false;
    }
    if (!exec(db, "CREATE UNIQUE INDEX IF NOT EXISTS " + sqlName(entity.table + "_ZID") + " ON " + table + " (ZID)"))
        return false;
    if (entity.parent
        && !exec(db, "CREATE INDEX IF NOT EXISTS " + sqlName(entity.table + "_" + entity.parent->column) + " ON " + table
                         + " (" + sqlName(entity.parent->column) + ")"))
        return false;
    return true;
}

struct Migration
{
    bool (*run)(sqlite3 *db, const QList<const EntityDescriptor *> &entities);
    /** Only indexes for faster reads: a store file we may not write works without them. */
    bool onlyIndexes = false;
};

/**
 * The schema steps in order; `PRAGMA user_version` counts the steps a store has taken, so each
 * runs once. A new field or record type adds a step (ensureAllTables again does for either).
 */
const std::array<Migration, 2> migrations{
    // 1: the tables, columns and indexes of every record type; an adopted file keeps its extra columns.
    Migration{[](sqlite3 *db, const QList<const EntityDescriptor *> &entities) {
        return std::all_of(entities.cbegin(), entities.cend(),
                           [db](const EntityDescriptor *entity) { return ensureTable(db, *entity); });
    }},
    // 2: the indexes the store's own ordered reads use.
    Migration{[](sqlite3 *db, const QList<const EntityDescriptor *> &entities) {
                  for (const EntityDescriptor *entity : entities) {
                      if (!entity->readIndexes)
                          continue;
                      for (const QByteArray &index : entity->readIndexes())
                          if (!exec(db, index))
                              return false;
                  }
                  return true;
              },
              true},
};

/** The store's `user_version`, or -1 when it cannot be read. */
int schemaVersion(sqlite3 *db)
{
    SqliteStatement pragma(db, "PRAGMA user_version");
    if (!pragma.isValid() || pragma.step() != SQLITE_ROW)
        return -1;
    return sqlite3_column_int(pragma.get(), 0);
}

/** Empty when the file's pages are sound, else the first problem that `quick_check` names. */
QString firstDamage(sqlite3 *db)
{
    SqliteStatement check(db, "PRAGMA quick_check(1)");
    if (!check.isValid())
        return sqliteMessage(db);
    const int result = check.step();
    if (result != SQLITE_ROW)
        return sqliteMessage(db);
    const QString verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
    return verdict == QLatin1StringView("ok") ? QString() : verdict;
}

} // namespace

ModelContainer::ModelContainer(sqlite3 *db, const QString &path, const QList<const EntityDescriptor *> &entities,
                               std::shared_ptr<Clock> clock)
    : m_db(db), m_path(path), m_context(std::make_unique<ModelContext>(db, path, entities, std::move(clock)))
{
}

ModelContainer::~ModelContainer()
{
    m_context.reset();
    sqlite3_close_v2(m_db);
}

ModelContainer::File::File(File &&other) noexcept : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path))
{
}

ModelContainer::File::~File()
{
    sqlite3_close_v2(m_db);
}

StoreResult<std::unique_ptr<ModelContainer>> ModelContainer::open(const QString &path,
                                                                  const QList<const EntityDescriptor *> &entities,
                                                                  std::shared_ptr<Clock> clock)
{
    StoreResult<File> file = openFile(path, entities);
    if (!file)
        return Failure{file.error()};
    return adopt(std::move(file.value()), entities, std::move(clock));
}

std::unique_ptr<ModelContainer> ModelContainer::adopt(File file, const QList<const EntityDescriptor *> &entities,
                                                      std::shared_ptr<Clock> clock)
{
    sqlite3 *const db = std::exchange(file.m_db, nullptr);
    return std::unique_ptr<ModelContainer>(new ModelContainer(db, file.m_path, entities, std::move(clock)));
}

StoreResult<ModelContainer::File> ModelContainer::openFile(const QString &path, const QList<const EntityDescriptor *> &entities)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    // Tindrel makes its store itself and writes the schema at once, so a store file that exists
    // and is empty lost its contents: opening it would take it for a new store and show nothing.
    if (existed && info.isFile() && info.size() == 0)
        return Failure{StoreError{StoreError::Code::database,
                                  QStringLiteral("Could not open the store “%1”: the file is damaged (it is empty).").arg(path)}};
    sqlite3 *db = nullptr;
    const QByteArray nativePath = QFile::encodeName(path);
    // Only the thread that owns the container and its context uses the connection (the one that
    // opened it hands it over whole), so SQLite's lock around every call on it (each step, each
    // column read) would guard nothing.
    const int opened = sqlite3_open_v2(nativePath.constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const QString &action) {
        Failure<StoreError> error{StoreError{StoreError::Code::database,
                         QStringLiteral("Could not %1 “%2”: %3")
                             .arg(action, path, db ? sqliteMessage(db) : QString::fromUtf8(sqlite3_errstr(opened)))}};
        sqlite3_close_v2(db);
        return error;
    };
    if (opened != SQLITE_OK)
        return fail(QStringLiteral("open the store"));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Reading the schema is the first touch of the file: a file that is no database fails here, untouched.
    if (!exec(db, "SELECT count(*) FROM sqlite_master"))
        return fail(QStringLiteral("open the store"));
    // A damaged page would otherwise read as fewer rows, and the next save or backup would make
    // the loss permanent. The check reads every page once (about 75 ms at 100,000 tasks).
    if (existed) {
        if (const QString damage = firstDamage(db); !damage.isEmpty()) {
            Failure<StoreError> error{StoreError{StoreError::Code::database,
                                                 QStringLiteral("Could not open the store “%1”: the file is damaged (%2).")
                                                     .arg(path, damage)}};
            sqlite3_close_v2(db);
            return error;
        }
    }
    const int version = schemaVersion(db);
    if (version < 0)
        return fail(QStringLiteral("open the store"));
    const bool onlyIndexesDue = std::all_of(migrations.cbegin() + std::min<qsizetype>(std::max(version, 0), qsizetype(migrations.size())),
                                            migrations.cend(), [](const Migration &step) { return step.onlyIndexes; });
    if (version < int(migrations.size()) && !(onlyIndexesDue && sqlite3_db_readonly(db, "main") == 1)) {
        if (!exec(db, "BEGIN IMMEDIATE"))
            return fail(QStringLiteral("open the store"));
        for (size_t step = size_t(version); step < migrations.size(); ++step)
            if (!migrations[step].run(db, entities))
                return fail(QStringLiteral("prepare the tables of")); // closing rolls the transaction back
        if (!exec(db, "PRAGMA user_version=" + QByteArray::number(qsizetype(migrations.size()))) || !exec(db, "COMMIT"))
            return fail(QStringLiteral("prepare the tables of"));
    }
    if (!existed)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return File(db, path);
}
