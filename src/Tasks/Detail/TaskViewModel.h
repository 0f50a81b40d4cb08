#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "Tasks/Services/TaskServices.h"

class ModelContext;
class TindrelTask;

/**
 * The common ground of the detail screen's view-models: the task they show, found by its id in the
 * services' context whenever it is read, and one `changed` signal for every change of the context,
 * so that every value follows the stored task at once.
 */
class TaskViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /** The task shown; empty or unknown: nothing. */
    Q_PROPERTY(QString taskID READ taskID WRITE setTaskID NOTIFY taskIDChanged)
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY changed)

public:
    explicit TaskViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString taskID() const { return m_taskID; }
    void setTaskID(const QString &taskID);
    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] ModelContext *context() const;
    [[nodiscard]] TindrelTask *task() const;
    [[nodiscard]] bool hasTask() const { return task() != nullptr; }
    /** The services' clock's moment, where a date picker needs a day to start from; invalid without one. */
    Q_INVOKABLE QDateTime now() const;

Q_SIGNALS:
    void taskIDChanged();
    void setupChanged();
    /** Anything shown may have changed. */
    void changed();

protected:
    /** A new task is shown (or none): view state of the old one is dropped here. */
    virtual void taskReplaced() {}

private:
    void watch();

    QString m_taskID;
    QPointer<TaskServices> m_services;
    QPointer<ModelContext> m_watched;
    QList<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_instanceConnection;
};
