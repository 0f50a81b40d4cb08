#pragma once

#include "WritingProcess/WritingInputMonitor.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>

class QSocketNotifier;
class QTimer;
struct xcb_connection_t;

/**
 * XInput2 raw events on a connection of its own, so the recorder counts what goes to every window.
 * Only counts leave this class: the held keys' codes are kept in memory to tell a repeat from a
 * press and are never stored or logged. Buttons 4 to 7 are scrolling. A pointer moved without
 * raw events (a warp, an XTest absolute move) is caught by reading its position twice a second.
 */
class X11InputMonitor : public WritingInputMonitor
{
    Q_OBJECT

public:
    explicit X11InputMonitor(QByteArray displayName = {}, QObject *parent = nullptr);
    ~X11InputMonitor() override;

    bool start(bool includeKeys) override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override { return m_connection != nullptr; }
    [[nodiscard]] std::optional<QPointF> pointerLocation() override;

    /** Processes whatever has arrived; the socket notifier calls it, tests may too. */
    void drain();

private:
    QByteArray m_displayName;
    xcb_connection_t *m_connection = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_pointerPoll = nullptr;
    std::optional<QPointF> m_polledPointer;
    quint32 m_root = 0;
    quint8 m_opcode = 0;
    QSet<quint32> m_heldKeys;
};
