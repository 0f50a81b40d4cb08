#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QWindow>
#include <QtQml/QQmlEngine>

class QScreen;

/**
 * The consent window's frame: the design size 1120 × 760 with margins of 36 and 32, shrunk in
 * proportion on small screens down to a quarter, kept fixed in size and refitted whenever its
 * screen changes or its screen's work area does. Also gives the main window a usable frame back.
 */
class TindrelWelcomeWindowFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    static constexpr QSize designSize{1120, 760};
    /** Used when there is no screen at all. */
    static constexpr QRect fallbackAvailableFrame{0, 0, 1440, 900};

    explicit TindrelWelcomeWindowFit(QObject *parent = nullptr);

    [[nodiscard]] static QRect preferredFrame(const QRect &availableFrame);
    /** The main window's frame on leaving the consent: kept unless narrower than 900 or lower than 600. */
    [[nodiscard]] static QRect restoredMainFrame(const QRect &frame, const QRect &availableFrame);
    /** The window's screen, else the primary one, else the first; its work area, or the fallback. */
    [[nodiscard]] static QRect availableFrame(const QWindow *window);

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    /** Sets the window's frame for its screen now; does nothing while there is no screen. */
    Q_INVOKABLE void fit();
    Q_INVOKABLE void restoreMainWindow(QWindow *mainWindow) const;

Q_SIGNALS:
    void windowChanged();

private:
    void watchScreen(QScreen *screen);

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_screenGeometry;
};
