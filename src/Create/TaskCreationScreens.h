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
 * The fixed option lists and texts the creation and edit screens show (the `TaskCreation`
 * singleton), and the creation clock of the task services the composition root handed the engine
 * (`TindrelQml::provide`). The screens declare their own states.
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

    /** {title, symbol, tintLight, tintDark, titlePlaceholder, stageOptions} of a type. */
    Q_INVOKABLE QVariantMap typeInfo(const QString &type) const;
    Q_INVOKABLE QString subjectDisplayName(const QString &subject) const;
    Q_INVOKABLE QString percentText(double fraction) const;
    /** The creation clock's moment; invalid until the data is open. */
    Q_INVOKABLE QDateTime now() const;

private:
    [[nodiscard]] TaskServices *services() const;

    QPointer<TaskServices> m_services;
};
