#pragma once

#include <QtCore/QThread>

#include <memory>

class QOpenGLContext;

/**
 * The process's shared OpenGL context, which the school sync's web view needs every window's
 * context to share with. Qt makes it inside the application object when asked to; on the software
 * renderer that is the graphics driver's first load, about 45 ms, while the main thread could be
 * reading the QML. This one is made on a thread of its own from the moment it is constructed and
 * becomes the process's share context when `install` is called, which must happen before the first
 * window is shown (each window's context is made sharing with it, and a context's sharing cannot
 * change once it is made).
 */
class SharedOpenGLContext
{
public:
    /** Starts making the context; after the application object. */
    SharedOpenGLContext();
    /** An installed context stays with the application object, which lets it go after the web engine. */
    ~SharedOpenGLContext();

    SharedOpenGLContext(const SharedOpenGLContext &) = delete;
    SharedOpenGLContext &operator=(const SharedOpenGLContext &) = delete;

    /** Waits for the context and makes it the process's share context; later calls do nothing. */
    void install();

private:
    std::unique_ptr<QThread> m_maker;
    std::unique_ptr<QOpenGLContext> m_context;
    bool m_installed = false;
};
