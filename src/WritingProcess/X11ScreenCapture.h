#pragma once

#include "WritingProcess/WritingScreenCapture.h"

#include <QtCore/QByteArray>

#include <memory>
#include <mutex>

struct xcb_connection_t;

/**
 * Screenshots through xcb: the RandR monitor's rectangle of the root window (MIT-SHM when the server
 * offers it), with the XFixes cursor drawn in. Its own connection, opened on first use, which
 * follows the root's size through RandR's screen-change notices.
 */
class X11ScreenCapture : public WritingScreenCapture
{
public:
    /** `displayName` as for XOpenDisplay; empty means $DISPLAY. */
    explicit X11ScreenCapture(QByteArray displayName = {});
    ~X11ScreenCapture() override;

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] Result<QList<WritingCaptureDisplay>> displays() override;
    [[nodiscard]] Result<QImage> screenshot(const WritingCaptureDisplay &display, QSize outputSize) override;

    /** The screens the toolkit lists, numbered by the RandR output of the same name. */
    [[nodiscard]] QList<WritingScreenInfo> screens();
    /** Whether the last screenshot went through shared memory (benchmarks report it). */
    [[nodiscard]] bool usedSharedMemory() const { return m_usedShm; }

private:
    bool connect();
    /** Reads the server's pending screen-change notices and then the root's new size. */
    void followScreenChanges();
    [[nodiscard]] Result<QImage> grab(const QRect &rect);

    QByteArray m_displayName;
    std::mutex m_mutex;
    xcb_connection_t *m_connection = nullptr;
    bool m_triedConnect = false;
    bool m_waylandSession = false;
    bool m_hasShm = false;
    bool m_usedShm = false;
    quint32 m_root = 0;
    QSize m_rootSize;
    quint8 m_randrEventBase = 0;
    quint8 m_rootDepth = 24;
};
