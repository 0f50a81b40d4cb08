#include "State/DataWorkspace.h"

#include "Platform/Log.h"

Q_LOGGING_CATEGORY(lcDataWorkspace, "tindrel.state.workspace")

DataWorkspace::DataWorkspace(StoreFactory makeStore, ContainerFactory makeContainer, std::function<void()> startUpdater,
                             QObject *parent)
    : QObject(parent)
    , m_makeStore(std::move(makeStore))
    , m_makeContainer(std::move(makeContainer))
    , m_startUpdater(std::move(startUpdater))
{
}

DataWorkspace::~DataWorkspace() = default;

void DataWorkspace::runStartUp(bool consentDue)
{
    if (consentDue)
        return;
    if (!m_created) {
        m_created = true;
        // The store first: it reads the saved profile before the container opens the store file.
        m_store = m_makeStore();
        ContainerOutcome outcome = m_makeContainer();
        if (outcome.container) {
            m_container = std::move(outcome.container);
            m_status = Status::ready;
        } else {
            m_errorDescription = outcome.errorDescription;
            m_status = Status::failed;
            // The panel says only that the data did not open; the reason is for whoever reads the log.
            logFailure(lcDataWorkspace(), QStringLiteral("open the local data"), m_errorDescription);
        }
        Q_EMIT statusChanged();
    }
    if (m_startUpdater)
        m_startUpdater();
}

#include "moc_DataWorkspace.cpp"
