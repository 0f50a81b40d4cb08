#include "Components/WindowPlacement.h"

#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include <algorithm>

namespace {

// Until the window manager has framed the window, its title bar is this tall on the desktops we know.
constexpr int assumedTitleBar = 32;
// A window at its default size keeps this much of the screen free around it: window managers that
// place the frame, not the client, at the position given would otherwise push its bottom off a
// small screen.
constexpr int defaultMargin = 24;

QSettings &windowFrames()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tindrel"),
                              QStringLiteral("Windows"));
    return settings;
}

} // namespace

WindowPlacement::WindowPlacement(QObject *parent) : QObject(parent) {}

void WindowPlacement::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    m_placed = false;
    Q_EMIT windowChanged();
    place();
}

void WindowPlacement::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    m_placed = false;
    Q_EMIT windowChanged();
    place();
}

void WindowPlacement::setDefaultSize(const QSize &size)
{
    if (m_defaultSize == size)
        return;
    m_defaultSize = size;
    Q_EMIT windowChanged();
}

void WindowPlacement::componentComplete()
{
    m_complete = true;
    place();
}

QRect WindowPlacement::fitted(const QRect &saved, QSize defaultSize, QSize minimum, QSize maximum, const QRect &available,
                              int titleBar)
{
    const QRect area = available.adjusted(0, titleBar, 0, 0);
    const auto bounded = [&](QSize size) {
        if (maximum.isValid())
            size = size.boundedTo(maximum);
        return size.boundedTo(area.size()).expandedTo(minimum);
    };
    if (saved.isValid() && area.contains(saved) && bounded(saved.size()) == saved.size())
        return saved;
    const QSize roomy = area.size() - QSize(2 * defaultMargin, 2 * defaultMargin);
    const QSize wanted = defaultSize.isValid() ? defaultSize : (saved.isValid() ? saved.size() : minimum);
    const QSize size = bounded(wanted.boundedTo(roomy));
    const int x = area.x() + std::max(0, (area.width() - size.width()) / 2);
    const int y = area.y() + std::max(0, (area.height() - size.height()) / 2);
    return {QPoint(x, y), size};
}

void WindowPlacement::place()
{
    if (!m_complete || !m_window || m_key.isEmpty() || m_placed)
        return;
    m_placed = true;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect saved = windowFrames().value(m_key + QStringLiteral("/frame")).toRect();
        const int titleBar = m_window->frameMargins().top() > 0 ? m_window->frameMargins().top() : assumedTitleBar;
        const QSize defaults = m_defaultSize.isValid() ? m_defaultSize : m_window->size();
        m_window->setGeometry(fitted(saved, defaults, m_window->minimumSize(), m_window->maximumSize(),
                                     screen->availableGeometry(), titleBar));
        // Shown maximised where it was left so; un-maximising returns to the frame kept before.
        // The window's own completion, after this one, sets its state again: the state follows it.
        if (windowFrames().value(m_key + QStringLiteral("/maximized")).toBool()) {
            const QPointer<QWindow> window = m_window;
            QTimer::singleShot(0, this, [window] {
                if (window)
                    window->setWindowStates(window->windowStates() | Qt::WindowMaximized);
            });
        }
    }
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(m_window, signal, this, &WindowPlacement::remember);
    connect(m_window, &QWindow::windowStateChanged, this, &WindowPlacement::remember);
}

void WindowPlacement::remember()
{
    // A hidden or minimised window reports no place worth opening at.
    if (!m_window || !m_window->isVisible() || (m_window->windowStates() & (Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const bool maximized = m_window->windowStates() & Qt::WindowMaximized;
    windowFrames().setValue(m_key + QStringLiteral("/maximized"), maximized);
    // A maximised window's frame is the screen's: the frame kept is the one it returns to.
    if (!maximized)
        windowFrames().setValue(m_key + QStringLiteral("/frame"), m_window->geometry());
}

#include "moc_WindowPlacement.cpp"
