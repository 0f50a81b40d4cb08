#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QtGui/QWindow>

/**
 * Where a top-level window opens: its last size and place when they still fit the screen's
 * available area, otherwise its default size cut to that area and centred in it. The window
 * manager would place a new window where it likes, often with its bottom off a small screen.
 * The frame is remembered, under `key`, whenever the window moves or is resized.
 */
class WindowPlacement : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    /** The name the frame is remembered under. */
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY windowChanged)
    Q_PROPERTY(QSize defaultSize READ defaultSize WRITE setDefaultSize NOTIFY windowChanged)

public:
    explicit WindowPlacement(QObject *parent = nullptr);

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    [[nodiscard]] QString key() const { return m_key; }
    void setKey(const QString &key);
    [[nodiscard]] QSize defaultSize() const { return m_defaultSize; }
    void setDefaultSize(const QSize &size);

    /**
     * The client frame to open with: `saved` when it lies whole inside `available` (less the title
     * bar `titleBar`), else `defaultSize` bounded by the window's minimum and the available area,
     * centred. A window whose minimum exceeds the area keeps its minimum at the area's corner.
     */
    [[nodiscard]] static QRect fitted(const QRect &saved, QSize defaultSize, QSize minimum, QSize maximum,
                                      const QRect &available, int titleBar);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void windowChanged();

private:
    void place();
    void remember();

    QPointer<QWindow> m_window;
    QString m_key;
    QSize m_defaultSize;
    bool m_complete = false;
    bool m_placed = false;
};
