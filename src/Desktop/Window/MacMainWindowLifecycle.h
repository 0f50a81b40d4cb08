#pragma once

#include "Desktop/Window/MacCloseBehavior.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QWindow>

#include <functional>
#include <memory>

class NotificationCenter;
class TypedDefaults;

/**
 * The main windows' registry and what closing the last of them does: ask, keep running in the
 * system tray without a window, or quit. Posts "tindrel.main-window-did-become-key" each time a
 * registered window becomes active. The close alert is shown by the view; this object holds its
 * texts and takes its answer.
 */
class MacMainWindowLifecycle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isShowingCloseAlert READ isShowingCloseAlert NOTIFY closeAlertChanged)
    Q_PROPERTY(bool closeAlertOffersBackground READ closeAlertOffersBackground NOTIFY closeAlertChanged)
    Q_PROPERTY(QString closeAlertTitle READ closeAlertTitle NOTIFY closeAlertChanged)
    Q_PROPERTY(QString closeAlertMessage READ closeAlertMessage NOTIFY closeAlertChanged)
    Q_PROPERTY(QString backgroundTitle READ backgroundTitle CONSTANT)
    Q_PROPERTY(QString quitTitle READ quitTitle CONSTANT)
    Q_PROPERTY(QString keepWindowTitle READ keepWindowTitle CONSTANT)
    Q_PROPERTY(bool isInBackground READ isInBackground NOTIFY isInBackgroundChanged)

public:
    /** The platform as this object sees it; every empty member takes the running application's. */
    struct Platform
    {
        std::function<bool()> isApplicationActive;
        std::function<QWindow *()> focusWindow;
        std::function<void()> terminate;
        std::function<bool()> isSystemTrayAvailable;
        /** Shows (true) or hides (false) the tray icon that stands for the application without a window. */
        std::function<void(bool)> setTrayIconVisible;
        /** Lets the deferred last-window test run after the close was processed. */
        std::function<void(QObject *context, std::function<void()>)> defer;
    };

    MacMainWindowLifecycle(NotificationCenter *center, std::shared_ptr<TypedDefaults> defaults, Platform platform,
                           QObject *parent = nullptr);
    ~MacMainWindowLifecycle() override;

    /** Set when the application is asked to quit or the consent is declined; windows closed then change nothing. */
    [[nodiscard]] static bool isTerminating();
    static void setTerminating();

    /** Registers a main window (once); it stays registered while the window object lives. */
    Q_INVOKABLE void registerWindow(QWindow *window);
    [[nodiscard]] bool hasKeyMainWindow() const;
    /** The application is active and a registered window is the key (focus) window. */
    [[nodiscard]] bool canPresentMainContent() const;
    /** Brings a registered window forward, restoring a minimised one; false when none exists. */
    bool showExistingWindow();
    [[nodiscard]] QList<QWindow *> windows() const;

    [[nodiscard]] bool isShowingCloseAlert() const { return m_isShowingCloseAlert; }
    [[nodiscard]] bool closeAlertOffersBackground() const;
    [[nodiscard]] QString closeAlertTitle() const;
    [[nodiscard]] QString closeAlertMessage() const;
    [[nodiscard]] QString backgroundTitle() const;
    [[nodiscard]] QString quitTitle() const;
    [[nodiscard]] QString keepWindowTitle() const;
    [[nodiscard]] bool isInBackground() const { return m_isInBackground; }

    /** The alert's default button: keep running in the tray (remembered). */
    Q_INVOKABLE void chooseBackground();
    /** The alert's quit button (remembered). */
    Q_INVOKABLE void chooseQuit();
    /** Escape: the close is cancelled, the window comes back and nothing is remembered. */
    Q_INVOKABLE void cancelClose();

    /**
     * The student closes `window`: false keeps it open while the question is asked (the last
     * visible main window, nothing chosen yet), true lets it close and the stored behaviour run.
     */
    Q_INVOKABLE bool requestClose(QWindow *window);

    /** Runs what the stored behaviour says; called once the last visible main window closed. */
    void handleLastWindowClosed();

Q_SIGNALS:
    void closeAlertChanged();
    void isInBackgroundChanged();

private:
    void windowVisibilityChanged(QWindow *window);
    void windowActiveChanged(QWindow *window);
    void enterBackground();
    void leaveBackground();
    void setShowingCloseAlert(bool showing);

    NotificationCenter *m_center;
    std::shared_ptr<TypedDefaults> m_defaults;
    Platform m_platform;
    QList<QPointer<QWindow>> m_windows;
    bool m_isShowingCloseAlert = false;
    bool m_isInBackground = false;
    /** The window kept open while the question is asked; an answer of background or quit closes it. */
    QPointer<QWindow> m_askingWindow;
};
