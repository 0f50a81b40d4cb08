#pragma once

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include "ManageBac/Connection/ManageBacConnectionFlowState.h"

#include <QtQuick/QQuickItem>
#include <QtWidgets/QWidget>

class QWidget;
class QWindow;

/**
 * Shows the sheet's own web session view in the item's place: the session's view stays a widget of
 * its own, embedded as a native child of the item's window and never a window of its own (whatever
 * native window Qt makes for it). While `interactive` is false it keeps running (shown, laid out at
 * the item's size) but out of sight, outside the window's area, which clips it whole; it then takes
 * no input and is hidden from accessibility, so a scan reads its pages as the sign-in left them.
 *
 * The keyboard stays with the item's window: the view's native window never takes the window
 * system's input focus (the window manager knows only the item's window, and a child window given
 * focus loses it to the manager's activation of the sheet). While in front the item takes the active
 * focus of its window instead, hands its focus changes to the page and passes the key and input
 * method events it receives to the widget the page reads its input from.
 */
class ManageBacWebViewItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ManageBacConnectionFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)

public:
    explicit ManageBacWebViewItem(QQuickItem *parent = nullptr);
    ~ManageBacWebViewItem() override;

    [[nodiscard]] ManageBacConnectionFlowState *flow() const { return m_flow; }
    void setFlow(ManageBacConnectionFlowState *flow);
    [[nodiscard]] bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);

    /** The embedded view, when there is one. */
    [[nodiscard]] QWidget *view() const { return m_view; }
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void flowChanged();
    void interactiveChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void adoptWindowHandle();
    void place();
    void release();
    /** Takes the window's active focus while in front and hands it back to the sheet when not. */
    void updateFocus();
    /** The widget the page takes its input through while it is in front, if there is one yet. */
    [[nodiscard]] QWidget *inputTarget() const;
    /** Sends the event to the page's input widget; false when there is none. */
    bool forward(QEvent *event);
    /** Gives the page's input widget the item's focus, or takes it back, as the item's focus stands. */
    void syncPageFocus(Qt::FocusReason reason);

    QPointer<ManageBacConnectionFlowState> m_flow;
    /** The session's view (a QWebEngineView), as a widget. */
    QPointer<QWidget> m_view;
    QPointer<QWindow> m_host;
    bool m_interactive = false;
    /** The input widget the page was last told it has the focus through. */
    QPointer<QWidget> m_focusedTarget;
    bool m_inFront = false;
};
