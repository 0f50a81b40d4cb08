#pragma once

#include "Models/TaskType.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

/**
 * The chooser's cards: the task types the student's curriculum and subjects allow, following the
 * given app-wide store, or the services' store while they are ready for creation when none is given.
 */
class CreateTaskChooserState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY setupChanged)
    /** One entry per offered type: {type, title, symbol, tintLight, tintDark}. */
    Q_PROPERTY(QVariantList taskTypes READ taskTypeEntries NOTIFY taskTypesChanged)
    Q_PROPERTY(QString intelligenceTitle READ intelligenceTitle CONSTANT)

public:
    explicit CreateTaskChooserState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);

    [[nodiscard]] QList<TaskType> taskTypes() const;
    [[nodiscard]] QVariantList taskTypeEntries() const;
    /** "Add with Intelligence", or "智能添加" in a Chinese interface. */
    [[nodiscard]] static QString intelligenceTitle();

Q_SIGNALS:
    void setupChanged();
    void taskTypesChanged();

private:
    /** The store the cards follow: the given one, else the ready services' one. */
    [[nodiscard]] TindrelStore *followedStore() const;
    void follow();

    QPointer<TaskServices> m_services;
    QPointer<TindrelStore> m_store;
    QPointer<TindrelStore> m_followed;
};
