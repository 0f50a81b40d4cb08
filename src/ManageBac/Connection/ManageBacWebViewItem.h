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

Q_SIGNALS:
    void flowChanged();
    void interactiveChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adoptWindowHandle();
    void place();
    void release();

    QPointer<ManageBacConnectionFlowState> m_flow;
    /** The session's view (a QWebEngineView), as a widget. */
    QPointer<QWidget> m_view;
    QPointer<QWindow> m_host;
    bool m_interactive = false;
};
