#include "ManageBac/Connection/ManageBacWebViewItem.h"

#include "ManageBac/Connection/ManageBacConnectionFlowState.h"

#include <QtCore/QEvent>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

ManageBacWebViewItem::ManageBacWebViewItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

ManageBacWebViewItem::~ManageBacWebViewItem()
{
    release();
}

void ManageBacWebViewItem::setFlow(ManageBacConnectionFlowState *flow)
{
    if (m_flow == flow)
        return;
    release();
    if (m_flow)
        disconnect(m_flow, nullptr, this, nullptr);
    m_flow = flow;
    if (m_flow)
        connect(m_flow, &QObject::destroyed, this, [this] { release(); });
    place();
    Q_EMIT flowChanged();
}

void ManageBacWebViewItem::setInteractive(bool interactive)
{
    if (m_interactive == interactive)
        return;
    m_interactive = interactive;
    place();
    Q_EMIT interactiveChanged();
}

void ManageBacWebViewItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    place();
}

void ManageBacWebViewItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        release();
        place();
    } else if (change == ItemVisibleHasChanged) {
        place();
    }
}

void ManageBacWebViewItem::place()
{
    QQuickWindow *host = window();
    QWidget *view = m_flow ? m_flow->webView() : nullptr;
    if (!host || !view || width() < 1 || height() < 1)
        return;
    if (m_view != view || m_host != host) {
        release();
        m_view = view;
        m_host = host;
        view->setAttribute(Qt::WA_NativeWindow);
        view->setAttribute(Qt::WA_DontShowOnScreen, false);
        // Qt makes the view's window again (a top-level one) once the page's renderer, which draws
        // through a texture, joins it; the filter puts each new window back inside the host before
        // it is shown, so the view never becomes a window of its own under a window manager.
        view->installEventFilter(this);
        (void)view->winId();
        adoptWindowHandle();
        // The window may go before the item: take the view back first, or it would go with it.
        connect(host, &QObject::destroyed, this, [this] { release(); });
    }
    const QRectF scene = mapRectToScene(boundingRect());
    QRect rect = scene.toAlignedRect();
    const bool inFront = m_interactive && isVisible();
    // Out of sight rather than hidden: the page stays visible to the engine and keeps running.
    if (!inFront)
        rect.moveTo(-rect.width() - 64, -rect.height() - 64);
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !inFront);
    view->setGeometry(rect);
    view->setAccessibleName(inFront ? tr("Official Sign In") : QString());
    view->show();
    if (inFront)
        view->windowHandle()->raise();
}

bool ManageBacWebViewItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::WinIdChange)
        adoptWindowHandle();
    return QQuickItem::eventFilter(watched, event);
}

void ManageBacWebViewItem::adoptWindowHandle()
{
    if (!m_view || !m_host)
        return;
    if (QWindow *handle = m_view->windowHandle(); handle && handle->parent() != m_host)
        handle->setParent(m_host);
}

void ManageBacWebViewItem::release()
{
    if (m_view) {
        m_view->removeEventFilter(this);
        if (m_host)
            disconnect(m_host, nullptr, this, nullptr);
        m_view->hide();
        if (QWindow *handle = m_view->windowHandle())
            handle->setParent(nullptr);
    }
    m_view = nullptr;
    m_host = nullptr;
}

#include "moc_ManageBacWebViewItem.cpp"
