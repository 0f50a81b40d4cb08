#include "SharedOpenGLContext.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtGui/QSurfaceFormat>

// QtGui's own hook for the process-wide share context (QtWebEngine reads it back with
// qt_gl_global_share_context); exported by QtGui, though not in a public header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

std::unique_ptr<QOpenGLContext> makeContext()
{
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    return context;
}

} // namespace

SharedOpenGLContext::SharedOpenGLContext()
{
    // One made before the application object (the attribute set early, as tests do) stays.
    if (qt_gl_global_share_context())
        return;
    // X11 makes contexts on any thread (Qt Quick's render thread does); elsewhere it is made on
    // this thread when installed, as Qt would make it.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Made and handed to the main thread while never current: a context moves only then.
    QThread *const mainThread = QThread::currentThread();
    m_maker.reset(QThread::create([this, mainThread] {
        std::unique_ptr<QOpenGLContext> context = makeContext();
        context->moveToThread(mainThread);
        m_context = std::move(context);
    }));
    m_maker->start();
}

SharedOpenGLContext::~SharedOpenGLContext()
{
    // Never installed (a launch that hands over to the running instance): it goes with this.
    if (m_maker)
        m_maker->wait();
}

void SharedOpenGLContext::install()
{
    if (std::exchange(m_installed, true))
        return;
    if (m_maker) {
        m_maker->wait();
        m_maker.reset();
    }
    if (qt_gl_global_share_context())
        return;
    if (!m_context)
        m_context = makeContext();
    QOpenGLContext *const context = m_context.release();
    qt_gl_set_global_share_context(context);
    // It lives as long as the application object, as the one Qt makes does: the web engine's own
    // contexts are made in its group until the engine shuts down with the application.
    context->setParent(QCoreApplication::instance());
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}
