#include "WritingProcess/X11ScreenCapture.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

namespace {

template<class T>
struct FreeDeleter
{
    void operator()(T *p) const { std::free(p); }
};
template<class T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

QString errorText(const char *what, xcb_generic_error_t *error)
{
    const QString text = error ? QStringLiteral("%1 failed (X error %2)").arg(QLatin1String(what)).arg(error->error_code)
                               : QStringLiteral("%1 failed").arg(QLatin1String(what));
    std::free(error);
    return text;
}

} // namespace

X11ScreenCapture::X11ScreenCapture(QByteArray displayName) : m_displayName(std::move(displayName)) {}

X11ScreenCapture::~X11ScreenCapture()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11ScreenCapture::connect()
{
    if (m_triedConnect)
        return m_connection != nullptr;
    m_triedConnect = true;
    // Under Wayland an X server (Xwayland) shows only its own clients: its root would be black.
    m_waylandSession = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && m_displayName.isEmpty());
    if (m_waylandSession)
        return false;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return false;
    }
    m_connection = c;
    m_root = it.data->root;
    m_rootSize = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    m_rootDepth = it.data->root_depth;

    Reply<xcb_shm_query_version_reply_t> shm(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    m_hasShm = shm != nullptr;
    Reply<xcb_xfixes_query_version_reply_t> fixes(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    Reply<xcb_randr_query_version_reply_t> randr(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    // A monitor plugged in or a new resolution resizes the root: its size is followed from the
    // server's screen-change notices instead of being read once.
    if (const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_randr_id); ext && ext->present) {
        m_randrEventBase = ext->first_event;
        xcb_randr_select_input(c, m_root, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
        xcb_flush(c);
    }
    return true;
}

void X11ScreenCapture::followScreenChanges()
{
    bool changed = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        if (m_randrEventBase && (event->response_type & 0x7f) == m_randrEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY)
            changed = true;
        std::free(event);
    }
    if (!changed)
        return;
    // The root's geometry, not the notice's fields: those give the size before rotation.
    Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    if (root)
        m_rootSize = QSize(root->width, root->height);
}

bool X11ScreenCapture::isAvailable()
{
    std::lock_guard lock(m_mutex);
    return connect();
}

Result<QList<WritingCaptureDisplay>> X11ScreenCapture::displays()
{
    std::lock_guard lock(m_mutex);
    if (!connect())
        return Failure{QStringLiteral("Screen capture is not available in this session.")};
    followScreenChanges();
    QList<WritingCaptureDisplay> result;
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_randr_get_monitors_reply_t> monitors(
        xcb_randr_get_monitors_reply(m_connection, xcb_randr_get_monitors(m_connection, m_root, 1), &error));
    if (monitors) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
            const xcb_randr_monitor_info_t *m = it.data;
            WritingCaptureDisplay d;
            d.pixelRect = QRect(m->x, m->y, m->width, m->height);
            d.isPrimary = m->primary;
            const int outputCount = xcb_randr_monitor_info_outputs_length(m);
            d.id = outputCount > 0 ? xcb_randr_monitor_info_outputs(m)[0] : m->name;
            Reply<xcb_get_atom_name_reply_t> name(
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, m->name), nullptr));
            if (name)
                d.outputName = QString::fromUtf8(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
            if (outputCount > 0) {
                Reply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
                    m_connection, xcb_randr_get_output_info(m_connection, d.id, XCB_CURRENT_TIME), nullptr));
                if (info && xcb_randr_get_output_info_name_length(info.get()) > 0)
                    d.outputName = QString::fromUtf8(reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
                                                     xcb_randr_get_output_info_name_length(info.get()));
            }
            result.append(d);
        }
    } else {
        std::free(error);
    }
    if (result.isEmpty() && !m_rootSize.isEmpty()) {
        // A server without RandR 1.5 monitors: the whole root is the one display.
        result.append({1, QStringLiteral("screen"), QRect(QPoint(0, 0), m_rootSize), true});
    }
    return result;
}

Result<QImage> X11ScreenCapture::grab(const QRect &rect)
{
    const qsizetype bytes = qsizetype(rect.width()) * rect.height() * 4;
    if (m_hasShm && bytes > 0) {
        const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
        if (id >= 0) {
            void *memory = shmat(id, nullptr, SHM_RDONLY);
            // The server writes the image into the segment, so it attaches it writable.
            // Marked for removal at once, so a crash leaves no segment behind.
            shmctl(id, IPC_RMID, nullptr);
            if (memory != reinterpret_cast<void *>(-1)) {
                const xcb_shm_seg_t seg = xcb_generate_id(m_connection);
                xcb_shm_attach(m_connection, seg, quint32(id), 0);
                xcb_generic_error_t *error = nullptr;
                Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
                    m_connection,
                    xcb_shm_get_image(m_connection, m_root, qint16(rect.x()), qint16(rect.y()), quint16(rect.width()),
                                      quint16(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, seg, 0),
                    &error));
                xcb_shm_detach(m_connection, seg);
                QImage image;
                if (reply) {
                    image = QImage(static_cast<const uchar *>(memory), rect.width(), rect.height(), rect.width() * 4,
                                   QImage::Format_RGB32)
                                .copy();
                } else {
                    std::free(error);
                }
                shmdt(memory);
                if (!image.isNull()) {
                    m_usedShm = true;
                    return image;
                }
            }
        }
    }
    m_usedShm = false;
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(rect.x()), qint16(rect.y()),
                      quint16(rect.width()), quint16(rect.height()), ~0u),
        &error));
    if (!reply)
        return Failure{errorText("Reading the screen", error)};
    const int length = xcb_get_image_data_length(reply.get());
    if (length < bytes)
        return Failure{QStringLiteral("The screen returned %1 bytes for a %2 × %3 image (depth %4).")
                           .arg(length)
                           .arg(rect.width())
                           .arg(rect.height())
                           .arg(m_rootDepth)};
    return QImage(xcb_get_image_data(reply.get()), rect.width(), rect.height(), rect.width() * 4, QImage::Format_RGB32)
        .copy();
}

Result<QImage> X11ScreenCapture::screenshot(const WritingCaptureDisplay &display, QSize outputSize)
{
    std::lock_guard lock(m_mutex);
    if (!connect())
        return Failure{QStringLiteral("Screen capture is not available in this session.")};
    followScreenChanges();
    const QRect rect = display.pixelRect.intersected(QRect(QPoint(0, 0), m_rootSize));
    if (rect.isEmpty())
        return Failure{QStringLiteral("The display lies outside the screen.")};
    auto grabbed = grab(rect);
    if (!grabbed)
        return grabbed;
    QImage image = std::move(*grabbed);

    Reply<xcb_xfixes_get_cursor_image_reply_t> cursor(
        xcb_xfixes_get_cursor_image_reply(m_connection, xcb_xfixes_get_cursor_image(m_connection), nullptr));
    if (cursor && cursor->width > 0 && cursor->height > 0) {
        const QImage pointer(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                             cursor->width, cursor->height, cursor->width * 4, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.drawImage(QPoint(cursor->x - cursor->xhot - rect.x(), cursor->y - cursor->yhot - rect.y()), pointer);
    }
    if (outputSize.isValid() && outputSize != image.size())
        image = image.scaled(outputSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QList<WritingScreenInfo> X11ScreenCapture::screens()
{
    QHash<QString, quint32> numbers;
    if (auto list = displays())
        for (const WritingCaptureDisplay &d : *list)
            numbers.insert(d.outputName, d.id);
    QList<WritingScreenInfo> result;
    if (!qGuiApp)
        return result;
    for (QScreen *screen : QGuiApplication::screens()) {
        WritingScreenInfo info;
        if (numbers.contains(screen->name()))
            info.number = numbers.value(screen->name());
        info.name = screen->name();
        info.size = screen->geometry().size();
        info.scale = screen->devicePixelRatio();
        info.isPrimary = screen == QGuiApplication::primaryScreen();
        result.append(info);
    }
    return result;
}
