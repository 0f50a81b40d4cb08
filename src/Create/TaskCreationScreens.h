#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class TaskServices;

/**
 * QML's door to task creation (the `TaskCreation` singleton): makes the state of each creation
 * screen over the task services the composition root handed the engine (`TindrelQml::provide`),
 * once the data is open, and serves the fixed option lists the screens show.
 */
class TaskCreationScreens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TaskCreation)
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
    /** {value, title, symbol} for low, medium and high. */
    Q_PROPERTY(QVariantList priorities READ priorities CONSTANT)
    /** {minutes, text} for the nine estimated times, "Not Set" first. */
    Q_PROPERTY(QVariantList estimatedTimes READ estimatedTimes CONSTANT)
    /** {value, title} for percentage and stage. */
    Q_PROPERTY(QVariantList progressKinds READ progressKinds CONSTANT)
    Q_PROPERTY(QString descriptionTitle READ descriptionTitle CONSTANT)

public:
    explicit TaskCreationScreens(TaskServices *services, QObject *parent = nullptr);

    static TaskCreationScreens *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] bool available() const { return services() != nullptr; }
    [[nodiscard]] static QVariantList priorities();
    [[nodiscard]] static QVariantList estimatedTimes();
    [[nodiscard]] static QVariantList progressKinds();
    [[nodiscard]] static QString descriptionTitle();

    /** A new chooser state over the given app-wide store (the services' when null), owned by the caller's script. */
    Q_INVOKABLE QObject *chooser(QObject *store = nullptr);
    /** A new full-form state for a type's raw value; null for an unknown type. */
    Q_INVOKABLE QObject *form(const QString &type);
    Q_INVOKABLE QObject *quickEntry();
    /** The reminder page over a form's reminders, written back on every change; null without a form. */
    Q_INVOKABLE QObject *reminderEditor(QObject *form);
    /** The repeat page over a form's rule, its series starting at the form's deadline. */
    Q_INVOKABLE QObject *recurrenceEditor(QObject *form);
    /** {title, symbol, tintLight, tintDark, titlePlaceholder, stageOptions} of a type. */
    Q_INVOKABLE QVariantMap typeInfo(const QString &type) const;
    Q_INVOKABLE QString subjectDisplayName(const QString &subject) const;
    Q_INVOKABLE QString percentText(double fraction) const;
    /** The creation clock's moment; invalid until the data is open. */
    Q_INVOKABLE QDateTime now() const;

private:
    [[nodiscard]] TaskServices *services() const;
    QObject *handOver(QObject *state);

    QPointer<TaskServices> m_services;
};
