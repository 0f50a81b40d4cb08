#include "Desktop/Tray/MacMenuBarController.h"

#include "Desktop/Tray/MacMenuBarState.h"
#include "Desktop/Tray/MacMenuPlacement.h"
#include "Desktop/Tray/TindrelMenuBarIcon.h"
#include "Desktop/Tray/X11AllDesktops.h"
#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusInterface>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QSystemTrayIcon>

Q_LOGGING_CATEGORY(lcTray, "tindrel.tray")

namespace {

// A click on the tray item takes the focus from the open panel before the item reports the click:
// a click that close arrives within this long is the click that closed the panel, not a new open.
constexpr qint64 toggleGraceMs = 400;
// A window manager hands the focus round when the panel maps again (out of the panel it still
// holds from its last opening, then back in): only a loss that lasts this long closes it.
constexpr int focusSettleMs = 150;

} // namespace

MacMenuBarController::MacMenuBarController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (!m_services.isTrayAvailable)
        m_services.isTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    if (!m_services.mainWindows)
        m_services.mainWindows = [] { return QList<QWindow *>(); };
    if (!m_services.userName)
        m_services.userName = [] { return QString(); };
    if (!m_services.hostTintsNamedIcons) {
        // The check Qt itself makes before it gives the item to a StatusNotifierItem host.
        m_services.hostTintsNamedIcons = [] {
            QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                                   QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus());
            return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
        };
    }
}

MacMenuBarController::~MacMenuBarController()
{
    qApp->removeEventFilter(this);
    delete m_menu;
    delete m_chat;
}

QQuickWindow *MacMenuBarController::menuWindow() const
{
    return qobject_cast<QQuickWindow *>(m_menu.data());
}

QQuickWindow *MacMenuBarController::chatWindow() const
{
    return qobject_cast<QQuickWindow *>(m_chat.data());
}

bool MacMenuBarController::hasStatusItem() const
{
    return m_status && m_status->isVisible() && m_services.isTrayAvailable();
}

void MacMenuBarController::install(ModelContext *context)
{
    if (m_services.state)
        m_services.state->setContext(context);
    if (!m_status) {
        m_status = std::make_unique<QSystemTrayIcon>();
        paintStatusIcon();
        // The application palette says nothing of the panel (Qt's generic theme keeps it black on
        // every desktop): the desktop's own light or dark preference decides, again when it changes.
        if (m_services.colorScheme)
            connect(m_services.colorScheme, &ColorSchemeWatcher::preferenceChanged, m_status.get(), [this] { paintStatusIcon(); });
        m_status->setToolTip(QStringLiteral("Tindrel"));
        connect(m_status.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                toggleStatusMenu();
            else if (reason == QSystemTrayIcon::Context)
                closeMenu(); // a right click only closes an open panel
        });
    }
    m_status->setVisible(true);
}

void MacMenuBarController::paintStatusIcon()
{
    if (!m_status)
        return;
    using Preference = ColorSchemeWatcher::Preference;
    const Preference preference = m_services.colorScheme ? m_services.colorScheme->preference() : Preference::Unknown;
    const TindrelMenuBarIcon::Panel panel = preference == Preference::PreferDark    ? TindrelMenuBarIcon::Panel::dark
                                            : preference == Preference::PreferLight ? TindrelMenuBarIcon::Panel::light
                                                                                    : TindrelMenuBarIcon::Panel::unknown;
    m_status->setIcon(TindrelMenuBarIcon::trayIcon(panel, m_services.hostTintsNamedIcons()));
}

void MacMenuBarController::toggleStatusMenu()
{
    if (!m_status)
        return;
    if (!m_menuOpen && m_closedByFocusLoss.isValid() && m_closedByFocusLoss.elapsed() < toggleGraceMs) {
        m_closedByFocusLoss.invalidate();
        return;
    }
    toggleMenu(statusAnchor());
}

QRectF MacMenuBarController::statusAnchor() const
{
    // A StatusNotifierItem host keeps the item's place to itself, and an embedding tray reports it
    // relative to its own window: only a rectangle under the pointer that just clicked is believed.
    const QPoint pointer = QCursor::pos();
    const QRect item = m_status ? m_status->geometry() : QRect();
    if (item.isValid() && item.contains(pointer))
        return item;
    return QRectF(pointer, QSizeF(1, 1));
}

std::optional<QRectF> MacMenuBarController::visibleFrame(const QRectF &around) const
{
    QScreen *screen = QGuiApplication::screenAt(around.center().toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QRectF(screen->availableGeometry());
}

QQuickWindow *MacMenuBarController::makeWindow(const QString &file, const QVariantMap &properties)
{
    if (!m_services.engine)
        return nullptr;
    QQmlComponent component(m_services.engine,
                            QUrl(QStringLiteral("qrc:/Tindrel/Desktop/Tray/qml/") + file));
    if (component.isError()) {
        qCWarning(lcTray).noquote() << "the tray panel could not be made:" << component.errorString();
        return nullptr;
    }
    QObject *object = component.createWithInitialProperties(properties);
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        qCWarning(lcTray).noquote() << "the tray panel could not be made:" << component.errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return window;
}

void MacMenuBarController::toggleMenu(const QRectF &anchor)
{
    if (menuIsOpen()) {
        closeMenu();
        return;
    }
    if (!m_menu) {
        m_menu = makeWindow(QStringLiteral("MacMenuPanelWindow.qml"),
                            {{QStringLiteral("menuState"), QVariant::fromValue<QObject *>(m_services.state)}});
        if (!m_menu)
            return;
        connect(m_menu, SIGNAL(dismissed()), this, SLOT(closeMenu()));
        QQmlProperty(m_menu, QStringLiteral("contentHeight")).connectNotifySignal(this, SLOT(positionMenu()));
        connect(m_menu, &QWindow::activeChanged, this, [this] {
            if (!m_menuOpen || !m_menu || m_menu->isActive())
                return;
            QTimer::singleShot(focusSettleMs, this, [this] {
                if (m_menuOpen && m_menu && !m_menu->isActive()) {
                    m_closedByFocusLoss.start();
                    closeMenu();
                }
            });
        });
    }
    if (m_services.state)
        m_services.state->refresh();
    m_menuAnchor = anchor;
    m_menuOpen = true;
    positionMenu();
    m_menu->show();
    m_menu->raise();
    m_menu->requestActivate();
    qApp->installEventFilter(this);
}

void MacMenuBarController::positionMenu()
{
    if (!m_menu || !m_menuOpen)
        return;
    const QSizeF content(QQmlProperty::read(m_menu, QStringLiteral("contentWidth")).toReal(),
                         QQmlProperty::read(m_menu, QStringLiteral("contentHeight")).toReal());
    const std::optional<QRectF> visible = visibleFrame(m_menuAnchor);
    if (!visible)
        return;
    if (const auto frame = MacMenuPlacement::menuFrame(m_menuAnchor, *visible, content))
        m_menu->setGeometry(frame->toAlignedRect());
}

void MacMenuBarController::closeMenu()
{
    qApp->removeEventFilter(this);
    m_menuOpen = false;
    if (m_menu)
        m_menu->hide();
}

bool MacMenuBarController::menuIsOpen() const
{
    return m_menuOpen && m_menu && m_menu->isVisible();
}

bool MacMenuBarController::eventFilter(QObject *watched, QEvent *event)
{
    // Never swallows the click: a press in any other window of the application closes the panel
    // and still reaches that window. Clicks in other applications take the focus, which closes it too.
    if (event->type() == QEvent::MouseButtonPress && menuIsOpen()) {
        if (auto *window = qobject_cast<QWindow *>(watched); window && window != m_menu.data())
            QMetaObject::invokeMethod(this, &MacMenuBarController::closeMenu, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void MacMenuBarController::reopenMainWindow()
{
    QList<QWindow *> shown;
    for (QWindow *window : m_services.mainWindows()) {
        if (window->isVisible() && !(window->windowState() & Qt::WindowMinimized))
            shown.append(window);
    }
    // The delegate brings the window up when none shows; shown ones are fronted as the desktop
    // would front a running application.
    if (m_services.handleReopen)
        m_services.handleReopen(!shown.isEmpty());
    for (QWindow *window : std::as_const(shown)) {
        window->raise();
        window->requestActivate();
    }
}

void MacMenuBarController::showChat()
{
    closeMenu();
    if (m_chat && m_chat->isVisible()) {
        m_chat->raise();
        m_chat->requestActivate();
        return;
    }
    delete m_chat;
    const QRectF anchor = statusAnchor();
    const std::optional<QRectF> visible = visibleFrame(anchor);
    // Without an item (no tray) the panel goes to the right edge; else under the item or pointer.
    const std::optional<double> anchorX = m_status && m_status->isVisible() && m_services.isTrayAvailable()
                                              ? std::optional<double>(anchor.center().x())
                                              : std::nullopt;
    const QRectF frame = MacMenuPlacement::chatCompactFrame(visible, anchorX);
    m_chat = makeWindow(QStringLiteral("MacFloatingChatWindow.qml"),
                        {{QStringLiteral("userName"), m_services.userName()},
                         {QStringLiteral("title"), TindrelBilingualText::pick(QStringLiteral("Ask AI"), QStringLiteral("问问 AI"))}});
    if (!m_chat)
        return;
    connect(m_chat, SIGNAL(expandRequested()), this, SLOT(toggleExpandChat()));
    connect(m_chat, SIGNAL(closeRequested()), this, SLOT(closeChat()));
    connect(m_chat, SIGNAL(openMainRequested()), this, SLOT(openMainFromChat()));
    m_compactChatFrame = frame;
    m_chat->setMinimumSize(MacMenuPlacement::chatMinimumSize(frame).toSize());
    m_chat->setGeometry(frame.toAlignedRect());
    // The panel follows the student from desktop to desktop, where the window manager allows it.
    X11AllDesktops::apply(m_chat);
    m_chat->show();
    X11AllDesktops::apply(m_chat);
    m_chat->raise();
    m_chat->requestActivate();
}

bool MacMenuBarController::isChatExpanded() const
{
    return m_chat && QQmlProperty::read(m_chat, QStringLiteral("expanded")).toBool();
}

void MacMenuBarController::toggleExpandChat()
{
    if (!m_chat)
        return;
    const std::optional<QRectF> visible = visibleFrame(m_chat->geometry());
    if (isChatExpanded()) {
        m_chat->setGeometry(MacMenuPlacement::chatRestoredFrame(m_compactChatFrame, visible).toAlignedRect());
        QQmlProperty::write(m_chat, QStringLiteral("expanded"), false);
        return;
    }
    const std::optional<QRectF> expanded = MacMenuPlacement::chatExpandedFrame(visible);
    if (!expanded)
        return;
    // Where the student moved or resized the compact panel is where it comes back to.
    m_compactChatFrame = QRectF(m_chat->geometry());
    m_chat->setGeometry(expanded->toAlignedRect());
    QQmlProperty::write(m_chat, QStringLiteral("expanded"), true);
}

void MacMenuBarController::closeChat()
{
    if (m_chat)
        m_chat->hide();
}

void MacMenuBarController::openMainFromChat()
{
    closeChat();
    reopenMainWindow();
}

void MacMenuBarController::openMainFromMenu()
{
    closeMenu();
    reopenMainWindow();
}

#include "moc_MacMenuBarController.cpp"
