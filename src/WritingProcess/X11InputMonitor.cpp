#include "WritingProcess/X11InputMonitor.h"

#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

X11InputMonitor::X11InputMonitor(QByteArray displayName, QObject *parent)
    : WritingInputMonitor(parent), m_displayName(std::move(displayName))
{
}

X11InputMonitor::~X11InputMonitor() { stop(); }

bool X11InputMonitor::start(bool includeKeys)
{
    stop();
    xcb_connection_t *c = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_input_id);
    auto *version = xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
    const bool hasXi2 = ext && ext->present && version && version->major_version >= 2;
    std::free(version);
    if (!hasXi2) {
        xcb_disconnect(c);
        return false;
    }
    m_opcode = ext->major_opcode;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    quint32 mask = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (includeKeys)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    struct
    {
        xcb_input_event_mask_t head;
        quint32 mask;
    } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(c, m_root, 1, &select.head);
    if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
        std::free(error);
        xcb_disconnect(c);
        return false;
    }
    m_connection = c;
    m_heldKeys.clear();
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11InputMonitor::drain);
    // Only relative motion makes raw events: a position that changed without one is a movement too,
    // and the recorder measures it from the last position it read, whatever moved the pointer.
    m_polledPointer = pointerLocation();
    m_pointerPoll = new QTimer(this);
    m_pointerPoll->setInterval(500);
    connect(m_pointerPoll, &QTimer::timeout, this, [this] {
        const auto now = pointerLocation();
        if (now && now != m_polledPointer) {
            m_polledPointer = now;
            Q_EMIT event(WritingInputEvent{WritingInputEvent::Type::moved});
        }
    });
    m_pointerPoll->start();
    return true;
}

void X11InputMonitor::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    delete m_pointerPoll;
    m_pointerPoll = nullptr;
    m_polledPointer.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
    m_heldKeys.clear();
}

std::optional<QPointF> X11InputMonitor::pointerLocation()
{
    if (!m_connection)
        return std::nullopt;
    auto *reply = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
    if (!reply)
        return std::nullopt;
    const QPointF point(reply->root_x, reply->root_y);
    std::free(reply);
    return point;
}

void X11InputMonitor::drain()
{
    bool moved = false;
    while (m_connection) {
        xcb_generic_event_t *raw = xcb_poll_for_event(m_connection);
        if (!raw)
            break;
        if ((raw->response_type & 0x7f) == XCB_GE_GENERIC) {
            auto *ge = reinterpret_cast<xcb_ge_generic_event_t *>(raw);
            if (ge->extension == m_opcode) {
                switch (ge->event_type) {
                case XCB_INPUT_RAW_KEY_PRESS: {
                    const quint32 key = reinterpret_cast<xcb_input_raw_key_press_event_t *>(raw)->detail;
                    WritingInputEvent e{WritingInputEvent::Type::keyDown};
                    e.isRepeat = m_heldKeys.contains(key);
                    m_heldKeys.insert(key);
                    Q_EMIT event(e);
                    break;
                }
                case XCB_INPUT_RAW_KEY_RELEASE:
                    m_heldKeys.remove(reinterpret_cast<xcb_input_raw_key_release_event_t *>(raw)->detail);
                    break;
                case XCB_INPUT_RAW_BUTTON_PRESS: {
                    const quint32 button = reinterpret_cast<xcb_input_raw_button_press_event_t *>(raw)->detail;
                    if (button >= 4 && button <= 7) {
                        WritingInputEvent e{WritingInputEvent::Type::scrollWheel};
                        (button <= 5 ? e.scrollingDeltaY : e.scrollingDeltaX) = (button % 2 == 0) ? 1 : -1;
                        Q_EMIT event(e);
                    } else if (button != 0) {
                        Q_EMIT event(WritingInputEvent{WritingInputEvent::Type::mouseDown});
                    }
                    break;
                }
                case XCB_INPUT_RAW_MOTION:
                    moved = true;
                    break;
                default:
                    break;
                }
            }
        }
        std::free(raw);
    }
    // One movement per batch: the recorder reads the pointer's position, not the event's, so a
    // burst of raw motion costs one round trip instead of one each.
    if (moved) {
        m_polledPointer = pointerLocation();
        Q_EMIT event(WritingInputEvent{WritingInputEvent::Type::moved});
    }
    if (m_connection && xcb_connection_has_error(m_connection))
        stop();
}

#include "moc_X11InputMonitor.cpp"
