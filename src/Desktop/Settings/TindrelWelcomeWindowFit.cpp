#include "TindrelWelcomeWindowFit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>

TindrelWelcomeWindowFit::TindrelWelcomeWindowFit(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QGuiApplication::screenAdded, this, &TindrelWelcomeWindowFit::fit);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TindrelWelcomeWindowFit::fit);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TindrelWelcomeWindowFit::fit);
}

QRect TindrelWelcomeWindowFit::preferredFrame(const QRect &available)
{
    const double widthScale = (available.width() - 72.0) / designSize.width();
    const double heightScale = (available.height() - 64.0) / designSize.height();
    const double scale = widthScale >= 1 && heightScale >= 1 ? 1.0 : std::max(std::min(widthScale, heightScale), 0.25);
    // The nudge keeps a scale of exactly 728 / 1120 from flooring to 727.
    const int width = int(std::floor(scale * designSize.width() + 1e-9));
    const int height = int(std::floor(scale * designSize.height() + 1e-9));
    // The middle of the work area in the frame's own coordinates: x + w/2, halves rounded away from zero.
    const double midX = available.x() + available.width() / 2.0;
    const double midY = available.y() + available.height() / 2.0;
    return {int(std::round(midX - width / 2.0)), int(std::round(midY - height / 2.0)), width, height};
}

QRect TindrelWelcomeWindowFit::restoredMainFrame(const QRect &frame, const QRect &available)
{
    if (frame.width() >= 900 && frame.height() >= 600)
        return frame;
    const int width = std::min(available.width() - 40, 1180);
    const int height = std::min(available.height() - 40, 760);
    const double midX = available.x() + available.width() / 2.0;
    const double midY = available.y() + available.height() / 2.0;
    return {int(std::round(midX - width / 2.0)), int(std::round(midY - height / 2.0)), width, height};
}

QRect TindrelWelcomeWindowFit::availableFrame(const QWindow *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    return screen ? screen->availableGeometry() : fallbackAvailableFrame;
}

void TindrelWelcomeWindowFit::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &QWindow::screenChanged, this, [this](QScreen *screen) {
            watchScreen(screen);
            fit();
        });
        watchScreen(m_window->screen());
    }
    fit();
    Q_EMIT windowChanged();
}

void TindrelWelcomeWindowFit::watchScreen(QScreen *screen)
{
    disconnect(m_screenGeometry);
    if (screen)
        m_screenGeometry = connect(screen, &QScreen::availableGeometryChanged, this, &TindrelWelcomeWindowFit::fit);
}

void TindrelWelcomeWindowFit::fit()
{
    // Without any screen the window keeps the frame it has.
    if (!m_window || QGuiApplication::screens().isEmpty())
        return;
    const QRect frame = preferredFrame(availableFrame(m_window));
    m_window->setMinimumSize(frame.size());
    m_window->setMaximumSize(frame.size());
    m_window->setGeometry(frame);
}

void TindrelWelcomeWindowFit::restoreMainWindow(QWindow *mainWindow) const
{
    if (!mainWindow)
        return;
    const QRect frame = mainWindow->geometry();
    const QRect restored = restoredMainFrame(frame, availableFrame(mainWindow));
    if (restored != frame)
        mainWindow->setGeometry(restored);
}

#include "moc_TindrelWelcomeWindowFit.cpp"
