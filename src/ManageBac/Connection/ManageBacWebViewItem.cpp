#include "ManageBac/Connection/ManageBacWebViewItem.h"

#include "ManageBac/Connection/ManageBacConnectionFlowState.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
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
        // A click into the page would otherwise move the window system's focus to the child
        // window, where the window manager does not let it stay; the item takes it instead.
        view->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        // Qt makes the view's window again (a top-level one) once the page's renderer, which draws
        // through a texture, joins it; the filter puts each new window back inside the host before
        // it is shown, so the view never becomes a window of its own under a window manager.
        view->installEventFilter(this);
        for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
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
    if (inFront != m_inFront) {
        m_inFront = inFront;
        updateFocus();
    }
}

void ManageBacWebViewItem::updateFocus()
{
    setFlag(ItemAcceptsInputMethod, m_inFront);
    if (m_inFront)
        forceActiveFocus(Qt::OtherFocusReason);
    else if (hasFocus())
        setFocus(false); // The enclosing scope, the sheet, keeps the active focus.
    syncPageFocus(Qt::OtherFocusReason);
}

QWidget *ManageBacWebViewItem::inputTarget() const
{
    if (!m_view)
        return nullptr;
    QWidget *proxy = m_view->focusProxy();
    return proxy ? proxy : m_view.data();
}

void ManageBacWebViewItem::syncPageFocus(Qt::FocusReason reason)
{
    QWidget *target = m_inFront && hasActiveFocus() ? inputTarget() : nullptr;
    if (target == m_focusedTarget)
        return;
    if (m_focusedTarget) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(m_focusedTarget, &out);
    }
    m_focusedTarget = target;
    if (target) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(target, &in);
    }
}

namespace {

/** Escape belongs to the sheet around the page: it closes it, as it does every other sheet. */
bool isSheetKey(const QEvent *event)
{
    return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

} // namespace

bool ManageBacWebViewItem::forward(QEvent *event)
{
    syncPageFocus(Qt::OtherFocusReason);
    if (!m_focusedTarget)
        return false;
    QCoreApplication::sendEvent(m_focusedTarget, event);
    return true;
}

bool ManageBacWebViewItem::event(QEvent *event)
{
    // Shortcuts of the window stay usable unless the page wants the key itself.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        if (m_inFront && !isSheetKey(event))
            forward(event);
        return true;
    }
    return QQuickItem::event(event);
}

void ManageBacWebViewItem::keyPressEvent(QKeyEvent *event)
{
    // Accepted even where the page lets it pass: Tab and Backtab move through the page's fields,
    // not through the sheet's controls behind it.
    if (!m_inFront || isSheetKey(event) || !forward(event))
        return QQuickItem::keyPressEvent(event);
    event->accept();
}

void ManageBacWebViewItem::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_inFront || isSheetKey(event) || !forward(event))
        return QQuickItem::keyReleaseEvent(event);
    event->accept();
}

void ManageBacWebViewItem::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_inFront || !forward(event))
        return QQuickItem::inputMethodEvent(event);
    event->accept();
}

QVariant ManageBacWebViewItem::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The view lies exactly in the item's place, so the page's rectangles are the item's.
    if (m_inFront && m_focusedTarget)
        return m_focusedTarget->inputMethodQuery(query);
    return QQuickItem::inputMethodQuery(query);
}

void ManageBacWebViewItem::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    syncPageFocus(event->reason());
}

void ManageBacWebViewItem::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    syncPageFocus(event->reason());
}

bool ManageBacWebViewItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::WinIdChange)
        adoptWindowHandle();
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        // The page draws and reads its input through a widget of its own, made anew for each
        // renderer; a click into it brings the keyboard back to the page.
        if (auto *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { syncPageFocus(Qt::OtherFocusReason); });
    }
    if (m_view && watched != m_view && watched->parent() == m_view && event->type() == QEvent::MouseButtonPress
        && m_inFront && !hasActiveFocus())
        forceActiveFocus(Qt::MouseFocusReason);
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
        if (m_focusedTarget) {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(m_focusedTarget, &out);
        }
        m_focusedTarget = nullptr;
        m_view->removeEventFilter(this);
        for (QObject *child : m_view->children())
            child->removeEventFilter(this);
        if (m_host)
            disconnect(m_host, nullptr, this, nullptr);
        m_view->hide();
        if (QWindow *handle = m_view->windowHandle())
            handle->setParent(nullptr);
    }
    m_view = nullptr;
    m_host = nullptr;
    m_inFront = false;
}

#include "moc_ManageBacWebViewItem.cpp"
