#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtGui/QWindow>

#include <functional>
#include <memory>
#include <optional>

class ColorSchemeWatcher;
class MacMenuBarState;
class ModelContext;
class QQmlEngine;
class QQuickWindow;
class QSystemTrayIcon;

/**
 * The tray item for the whole run, its panel and the floating Ask-AI panel. A click on the item
 * opens the panel near it (near the pointer where the tray host does not say where the item is);
 * a second click, Escape or a click anywhere outside closes it again. Where the desktop has no
 * tray, nothing is shown and the main window stays the only way in.
 */
class MacMenuBarController : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        QQmlEngine *engine = nullptr;
        /** The panel content's view-model; owned by the caller. */
        MacMenuBarState *state = nullptr;
        /** The application delegate's reopen handling, told whether main windows show. */
        std::function<void(bool hasVisibleWindows)> handleReopen;
        /** The registered main windows. */
        std::function<QList<QWindow *>()> mainWindows;
        std::function<QString()> userName;
        /** Whether the desktop has a tray; the running session's answer when empty. */
        std::function<bool()> isTrayAvailable;
        /** The desktop's light or dark preference, which a drawn item follows; unknown without one. */
        ColorSchemeWatcher *colorScheme = nullptr;
        /**
         * Whether the tray host shows icons by their theme name and tints them (a StatusNotifierItem
         * host); the session bus's answer when empty.
         */
        std::function<bool()> hostTintsNamedIcons;
    };

    explicit MacMenuBarController(Services services, QObject *parent = nullptr);
    ~MacMenuBarController() override;

    /** Makes the tray item the first time, shows it again afterwards; safe to call for every main window. */
    void install(ModelContext *context);
    [[nodiscard]] QSystemTrayIcon *statusItem() const { return m_status.get(); }
    /** True when the desktop has a tray the item shows in. */
    [[nodiscard]] bool hasStatusItem() const;

    /** Closes the open panel, else opens it under `anchor` (screen coordinates). */
    void toggleMenu(const QRectF &anchor);
    [[nodiscard]] bool menuIsOpen() const;
    [[nodiscard]] QQuickWindow *menuWindow() const;

    /** A second launch and the panel's open button: through the delegate, then front the shown windows. */
    void reopenMainWindow();

    /** Opens the floating Ask-AI panel, or fronts the open one as it is. */
    void showChat();
    [[nodiscard]] QQuickWindow *chatWindow() const;
    [[nodiscard]] bool isChatExpanded() const;

public Q_SLOTS:
    void closeMenu();
    /** The panel's open button and task rows: the panel closes before the window is asked for. */
    void openMainFromMenu();
    void toggleExpandChat();
    void closeChat();
    void openMainFromChat();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void positionMenu();

private:
    void toggleStatusMenu();
    QQuickWindow *makeWindow(const QString &file, const QVariantMap &properties);
    [[nodiscard]] QRectF statusAnchor() const;
    void paintStatusIcon();
    [[nodiscard]] std::optional<QRectF> visibleFrame(const QRectF &around) const;

    Services m_services;
    std::unique_ptr<QSystemTrayIcon> m_status;
    QPointer<QWindow> m_menu;
    QRectF m_menuAnchor;
    bool m_menuOpen = false;
    QElapsedTimer m_closedByFocusLoss;
    QPointer<QWindow> m_chat;
    std::optional<QRectF> m_compactChatFrame;
};
