#pragma once

#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

/**
 * Brings the one main window back on request from outside it (a second launch, the tray): makes
 * the application an ordinary windowed one again, activates it and shows the existing window,
 * calling the requester's open action only when no main window exists. A request made while the
 * application is inactive waits for activation, with a forced fallback so the window always shows.
 */
class MacMainWindowPresenter : public QObject
{
    Q_OBJECT

public:
    /** Posted on the centre by the composition root each time the application becomes active. */
    static inline const QString applicationDidBecomeActive = QStringLiteral("tindrel.application-did-become-active");
    /** The fallback delay of the application's own presenter. */
    static constexpr double defaultFallbackDelay = 0.25;

    struct Actions
    {
        std::function<void()> prepareApplication;
        std::function<bool()> isApplicationActive;
        std::function<void()> activateApplication;
        std::function<bool()> showExistingWindow;
    };

    /** Without `fallbackDelay` no fallback is armed and a request waits for activation. */
    MacMainWindowPresenter(NotificationCenter *center, std::shared_ptr<Clock> clock, Actions actions,
                           std::optional<double> fallbackDelay, QObject *parent = nullptr);
    ~MacMainWindowPresenter() override;

    /** Never blocks; `openWindow` is called at most once, and only when no main window exists. */
    void request(std::function<void()> openWindow);

    [[nodiscard]] bool isWaiting() const { return m_activationObserver != 0; }
    [[nodiscard]] bool hasPendingRequest() const { return bool(m_pendingOpenWindow); }

private:
    void presentPendingWindow(bool force);
    void removeObserver();

    NotificationCenter *m_center;
    std::shared_ptr<Clock> m_clock;
    Actions m_actions;
    std::optional<double> m_fallbackDelay;
    std::function<void()> m_pendingOpenWindow;
    NotificationCenter::ObserverToken m_activationObserver = 0;
    std::optional<Clock::TimerId> m_fallback;
};
