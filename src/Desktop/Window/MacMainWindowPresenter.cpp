#include "Desktop/Window/MacMainWindowPresenter.h"

MacMainWindowPresenter::MacMainWindowPresenter(NotificationCenter *center, std::shared_ptr<Clock> clock,
                                               Actions actions, std::optional<double> fallbackDelay, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_clock(std::move(clock))
    , m_actions(std::move(actions))
    , m_fallbackDelay(fallbackDelay)
{
    if (!m_actions.prepareApplication)
        m_actions.prepareApplication = [] {};
    if (!m_actions.isApplicationActive)
        m_actions.isApplicationActive = [] { return false; };
    if (!m_actions.activateApplication)
        m_actions.activateApplication = [] {};
    if (!m_actions.showExistingWindow)
        m_actions.showExistingWindow = [] { return false; };
}

MacMainWindowPresenter::~MacMainWindowPresenter()
{
    if (m_fallback)
        m_clock->cancel(*m_fallback);
    removeObserver();
}

void MacMainWindowPresenter::request(std::function<void()> openWindow)
{
    m_pendingOpenWindow = std::move(openWindow);
    m_actions.prepareApplication();
    if (m_actions.isApplicationActive()) {
        presentPendingWindow(false);
        return;
    }
    // An earlier request is already waiting: it now carries this action, and keeps its deadline.
    if (m_activationObserver)
        return;
    m_activationObserver = m_center->addObserver(applicationDidBecomeActive, this,
                                                 [this](const QString &, const QVariantMap &) { presentPendingWindow(false); });
    m_actions.activateApplication();
    if (!m_fallbackDelay)
        return;
    if (m_fallback)
        m_clock->cancel(*m_fallback);
    m_fallback = m_clock->callAfter(*m_fallbackDelay, this, [this] {
        m_fallback.reset();
        presentPendingWindow(true);
    });
}

void MacMainWindowPresenter::presentPendingWindow(bool force)
{
    if (!force && !m_actions.isApplicationActive())
        return;
    if (!m_pendingOpenWindow)
        return;
    const std::function<void()> open = std::exchange(m_pendingOpenWindow, {});
    if (m_fallback) {
        m_clock->cancel(*m_fallback);
        m_fallback.reset();
    }
    removeObserver();
    if (!m_actions.showExistingWindow())
        open();
}

void MacMainWindowPresenter::removeObserver()
{
    if (m_activationObserver && m_center)
        m_center->removeObserver(m_activationObserver);
    m_activationObserver = 0;
}

#include "moc_MacMainWindowPresenter.cpp"
