#include "Desktop/Window/MacMainWindowLifecycle.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "State/MainWindowTermination.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

MacMainWindowLifecycle::MacMainWindowLifecycle(NotificationCenter *center, std::shared_ptr<TypedDefaults> defaults,
                                               Platform platform, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_defaults(std::move(defaults))
    , m_platform(std::move(platform))
{
    if (!m_platform.isApplicationActive)
        m_platform.isApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    if (!m_platform.focusWindow)
        m_platform.focusWindow = [] { return QGuiApplication::focusWindow(); };
    if (!m_platform.terminate)
        m_platform.terminate = [] { QCoreApplication::quit(); };
    if (!m_platform.isSystemTrayAvailable)
        m_platform.isSystemTrayAvailable = [] { return false; };
    if (!m_platform.setTrayIconVisible)
        m_platform.setTrayIconVisible = [](bool) {};
    if (!m_platform.defer)
        m_platform.defer = [](QObject *context, std::function<void()> job) {
            QTimer::singleShot(0, context, std::move(job));
        };
}

MacMainWindowLifecycle::~MacMainWindowLifecycle() = default;

bool MacMainWindowLifecycle::isTerminating()
{
    return MainWindowTermination::isTerminating();
}

void MacMainWindowLifecycle::setTerminating()
{
    MainWindowTermination::setTerminating(true);
}

void MacMainWindowLifecycle::registerWindow(QWindow *window)
{
    if (!window)
        return;
    for (const QPointer<QWindow> &known : std::as_const(m_windows)) {
        if (known == window)
            return;
    }
    m_windows.append(window);
    connect(window, &QWindow::visibleChanged, this, [this, window] { windowVisibilityChanged(window); });
    connect(window, &QWindow::activeChanged, this, [this, window] { windowActiveChanged(window); });
}

QList<QWindow *> MacMainWindowLifecycle::windows() const
{
    QList<QWindow *> result;
    for (const QPointer<QWindow> &window : m_windows) {
        if (window)
            result.append(window);
    }
    return result;
}

bool MacMainWindowLifecycle::hasKeyMainWindow() const
{
    QWindow *focus = m_platform.focusWindow();
    return focus && windows().contains(focus);
}

bool MacMainWindowLifecycle::canPresentMainContent() const
{
    return m_platform.isApplicationActive() && hasKeyMainWindow();
}

bool MacMainWindowLifecycle::showExistingWindow()
{
    const QList<QWindow *> registered = windows();
    if (registered.isEmpty())
        return false;
    QList<QWindow *> candidates;
    for (QWindow *window : registered) {
        if (window->isVisible() || window->windowState() & Qt::WindowMinimized)
            candidates.append(window);
    }
    QWindow *chosen = nullptr;
    for (QWindow *window : std::as_const(candidates)) {
        if (window == m_platform.focusWindow()) {
            chosen = window;
            break;
        }
    }
    if (!chosen)
        chosen = candidates.isEmpty() ? registered.first() : candidates.first();
    chosen->setOpacity(1);
    if (chosen->windowState() & Qt::WindowMinimized)
        chosen->showNormal();
    else
        chosen->show();
    chosen->raise();
    chosen->requestActivate();
    return true;
}

void MacMainWindowLifecycle::windowVisibilityChanged(QWindow *window)
{
    if (window->isVisible())
        return;
    QPointer<QWindow> closing(window);
    // The test runs after the close has been processed, so it sees the other windows' final state.
    m_platform.defer(this, [this, closing] {
        for (QWindow *other : windows()) {
            if (other != closing && other->isVisible() && !(other->windowState() & Qt::WindowMinimized))
                return;
        }
        handleLastWindowClosed();
    });
}

void MacMainWindowLifecycle::windowActiveChanged(QWindow *window)
{
    if (!window->isActive())
        return;
    leaveBackground();
    if (m_center)
        m_center->post(NotificationNames::mainWindowDidBecomeKey);
}

bool MacMainWindowLifecycle::requestClose(QWindow *window)
{
    if (isTerminating() || !window)
        return true;
    if (m_isShowingCloseAlert)
        return false;
    for (QWindow *other : windows()) {
        if (other != window && other->isVisible() && !(other->windowState() & Qt::WindowMinimized))
            return true;
    }
    const MacCloseBehavior behavior = MacCloseBehaviors::stored(*m_defaults);
    if (behavior == MacCloseBehavior::quit || (behavior == MacCloseBehavior::background && m_platform.isSystemTrayAvailable()))
        return true;
    // The window stays while the student answers: hiding it first would leave nothing on screen
    // but the question, and a cancel would have to bring it back.
    m_askingWindow = window;
    setShowingCloseAlert(true);
    return false;
}

void MacMainWindowLifecycle::handleLastWindowClosed()
{
    if (isTerminating() || m_isShowingCloseAlert)
        return;
    const MacCloseBehavior behavior = MacCloseBehaviors::stored(*m_defaults);
    if (behavior == MacCloseBehavior::quit) {
        setTerminating();
        m_platform.terminate();
        return;
    }
    // Without a tray the application could not be reached again, so "background" falls back to asking.
    if (behavior == MacCloseBehavior::background && m_platform.isSystemTrayAvailable()) {
        enterBackground();
        return;
    }
    setShowingCloseAlert(true);
}

bool MacMainWindowLifecycle::closeAlertOffersBackground() const
{
    return m_platform.isSystemTrayAvailable();
}

QString MacMainWindowLifecycle::closeAlertTitle() const
{
    return TindrelBilingualText::pick(QStringLiteral("Keep Tindrel running after closing the window?"),
                                      QStringLiteral("关闭窗口后，Tindrel 要继续运行吗？"));
}

QString MacMainWindowLifecycle::closeAlertMessage() const
{
    if (!closeAlertOffersBackground())
        return TindrelBilingualText::pick(
            QStringLiteral("This desktop has no system tray, so Tindrel cannot keep running without its window. "
                           "Quit Tindrel, or keep the window open."),
            QStringLiteral("此桌面没有系统托盘，关闭窗口后 Tindrel 无法继续在后台运行。你可以退出 Tindrel，或保留窗口。"));
    return TindrelBilingualText::pick(
        QStringLiteral("Background mode closes the window and keeps Tindrel in the system tray. "
                       "You can change this in Settings."),
        QStringLiteral("后台运行会关闭窗口，并在系统托盘中保留 Tindrel。你可以稍后在设置中更改。"));
}

QString MacMainWindowLifecycle::backgroundTitle() const
{
    return MacCloseBehaviors::title(MacCloseBehavior::background);
}

QString MacMainWindowLifecycle::quitTitle() const
{
    return MacCloseBehaviors::title(MacCloseBehavior::quit);
}

QString MacMainWindowLifecycle::keepWindowTitle() const
{
    return TindrelBilingualText::pick(QStringLiteral("Keep Window Open"), QStringLiteral("保留窗口"));
}

void MacMainWindowLifecycle::chooseBackground()
{
    if (!m_isShowingCloseAlert || !closeAlertOffersBackground())
        return;
    setShowingCloseAlert(false);
    MacCloseBehaviors::store(*m_defaults, MacCloseBehavior::background);
    if (m_center)
        m_center->post(MacCloseBehaviors::changedNotification);
    enterBackground();
    if (QWindow *window = std::exchange(m_askingWindow, nullptr))
        window->close();
}

void MacMainWindowLifecycle::chooseQuit()
{
    if (!m_isShowingCloseAlert)
        return;
    setShowingCloseAlert(false);
    MacCloseBehaviors::store(*m_defaults, MacCloseBehavior::quit);
    if (m_center)
        m_center->post(MacCloseBehaviors::changedNotification);
    setTerminating();
    m_platform.terminate();
}

void MacMainWindowLifecycle::cancelClose()
{
    if (!m_isShowingCloseAlert)
        return;
    setShowingCloseAlert(false);
    m_askingWindow = nullptr;
    showExistingWindow();
}

void MacMainWindowLifecycle::enterBackground()
{
    m_platform.setTrayIconVisible(true);
    if (!m_isInBackground) {
        m_isInBackground = true;
        Q_EMIT isInBackgroundChanged();
    }
}

void MacMainWindowLifecycle::leaveBackground()
{
    if (!m_isInBackground)
        return;
    m_isInBackground = false;
    m_platform.setTrayIconVisible(false);
    Q_EMIT isInBackgroundChanged();
}

void MacMainWindowLifecycle::setShowingCloseAlert(bool showing)
{
    if (m_isShowingCloseAlert == showing)
        return;
    m_isShowingCloseAlert = showing;
    Q_EMIT closeAlertChanged();
}

#include "moc_MacMainWindowLifecycle.cpp"
