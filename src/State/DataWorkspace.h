#pragma once

#include "Models/ModelContainer.h"
#include "State/TindrelStore.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

/**
 * The data workspace of one run: the app-wide store, then the model container over the store file
 * (or the error that opening it gave). Created at most once, when the privacy gate is open; a
 * failed container is kept for the rest of the run and nothing is deleted or retried.
 */
class DataWorkspace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription NOTIFY statusChanged)
    Q_PROPERTY(TindrelStore *store READ store NOTIFY statusChanged)

public:
    enum class Status { pending, ready, failed };
    Q_ENUM(Status)

    /** The container opener's outcome: the container, or the error's description. */
    struct ContainerOutcome
    {
        std::unique_ptr<ModelContainer> container;
        QString errorDescription;
    };
    using StoreFactory = std::function<std::unique_ptr<TindrelStore>()>;
    using ContainerFactory = std::function<ContainerOutcome()>;

    DataWorkspace(StoreFactory makeStore, ContainerFactory makeContainer, std::function<void()> startUpdater,
                  QObject *parent = nullptr);
    ~DataWorkspace() override;

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString errorDescription() const { return m_errorDescription; }
    /** Present once the workspace exists, also when its container failed. */
    [[nodiscard]] TindrelStore *store() const { return m_store.get(); }
    /** The open store, once ready. */
    [[nodiscard]] ModelContainer *container() const { return m_container.get(); }

    /** One run of the start-up task: nothing while consent is due; else create once, then start the updater. */
    void runStartUp(bool consentDue);

Q_SIGNALS:
    void statusChanged();

private:
    StoreFactory m_makeStore;
    ContainerFactory m_makeContainer;
    std::function<void()> m_startUpdater;
    std::unique_ptr<TindrelStore> m_store;
    std::unique_ptr<ModelContainer> m_container;
    QString m_errorDescription;
    Status m_status = Status::pending;
    bool m_created = false;
};
