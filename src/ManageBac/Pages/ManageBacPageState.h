#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class LiveQueryModel;
class ModelContext;
class TindrelScheduleEvent;
class AttendanceSummary;

/**
 * What every school page's state shares: the services, its own live queries over the main
 * context (rebuilt when the context comes or goes) and, for the pages that show it, the stored
 * connection, read once and again on every connection-changed notice. Any change emits `changed`.
 */
class ManageBacPageState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)

public:
    enum Query { events = 1, messages = 2, tasks = 4, units = 8, courses = 16, connection = 32 };

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);

    /** {hasRate, rate, rateText, counts: [{state, title, symbol, count}]} of a summary, for the metrics block. */
    [[nodiscard]] static QVariantMap metricsMap(const AttendanceSummary &summary);

Q_SIGNALS:
    void setupChanged();
    void changed();

protected:
    ManageBacPageState(int queries, QObject *parent);

    [[nodiscard]] LiveQueryModel *query(Query which) const;
    /** The stored lessons by start, ascending. */
    [[nodiscard]] QList<const TindrelScheduleEvent *> storedEvents() const;
    [[nodiscard]] const std::optional<ManageBacConnectionSnapshot> &storedConnection() const { return m_connection; }
    [[nodiscard]] ModelContext *context() const;
    [[nodiscard]] Date now() const;
    [[nodiscard]] Calendar calendar() const;

private:
    void followContext();
    void reloadConnection();

    int m_queries;
    QPointer<TaskServices> m_services;
    QPointer<ModelContext> m_context;
    QHash<int, LiveQueryModel *> m_models;
    std::optional<ManageBacConnectionSnapshot> m_connection;
};
