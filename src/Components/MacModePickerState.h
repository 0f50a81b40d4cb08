#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The state of the glass segmented picker: which segment is selected, where the lens sits, and
 * whether it wears its glass look (while dragged, and for a settle phase after every change).
 * The owner keeps the chosen value: the picker reports a choice through `activated` and follows
 * `selection` when the owner writes it back.
 */
class MacModePickerState : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ModePickerState)
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariant selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged)
    Q_PROPERTY(bool showsLabels READ showsLabels WRITE setShowsLabels NOTIFY labelsChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal trackWidth READ trackWidth WRITE setTrackWidth NOTIFY geometryChanged)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedIndexChanged)
    Q_PROPERTY(qreal preferredWidth READ preferredWidth NOTIFY labelsChanged)
    Q_PROPERTY(qreal segmentWidth READ segmentWidth NOTIFY geometryChanged)
    Q_PROPERTY(bool tracking READ isTracking NOTIFY lookChanged)
    Q_PROPERTY(bool settling READ isSettling NOTIFY lookChanged)
    Q_PROPERTY(bool glassActive READ isGlassActive NOTIFY lookChanged)
    Q_PROPERTY(qreal lensX READ lensX NOTIFY lensChanged)
    Q_PROPERTY(qreal lensWidth READ lensWidth NOTIFY lensChanged)
    Q_PROPERTY(qreal lensHeight READ lensHeight NOTIFY lensChanged)

public:
    explicit MacModePickerState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList values() const { return m_values; }
    void setValues(const QVariantList &values);
    [[nodiscard]] QVariant selection() const { return m_selection; }
    void setSelection(const QVariant &selection);
    [[nodiscard]] QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    [[nodiscard]] bool showsLabels() const { return m_showsLabels; }
    void setShowsLabels(bool showsLabels);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] qreal trackWidth() const { return m_trackWidth; }
    void setTrackWidth(qreal width);

    [[nodiscard]] int count() const { return int(m_values.size()); }
    /** The selection's position, or 0 when it is not among the values (shown, never repaired). */
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QString selectedLabel() const;
    /** Every segment as wide as the widest label needs, times the number of values. */
    [[nodiscard]] qreal preferredWidth() const;
    [[nodiscard]] qreal segmentWidth() const;
    [[nodiscard]] bool isTracking() const { return m_pointerX.has_value(); }
    [[nodiscard]] bool isSettling() const { return m_settling; }
    [[nodiscard]] bool isGlassActive() const { return isTracking() || m_settling; }
    [[nodiscard]] qreal lensX() const;
    [[nodiscard]] qreal lensWidth() const;
    [[nodiscard]] qreal lensHeight() const;
    [[nodiscard]] bool hasAppeared() const { return m_hasAppeared; }
    [[nodiscard]] std::optional<qreal> pointerX() const { return m_pointerX; }
    [[nodiscard]] const QTimer &settleTimer() const { return m_settleTimer; }

    /** The picker was shown: the first time marks it appeared; a later showing settles once. */
    Q_INVOKABLE void appeared();
    /** Chooses the segment at `index`; ignored when disabled, out of range or already selected. */
    Q_INVOKABLE void select(int index);
    /** Arrow keys and the adjust action: the neighbouring segment. Always handled. */
    Q_INVOKABLE bool stepBy(int delta);
    /** A drag (a press counts as one) moved to x, having started at startX. */
    Q_INVOKABLE void dragMoved(qreal startX, qreal x);
    /** The drag ended at x: the segment under the lens's centre is chosen. */
    Q_INVOKABLE void dragEnded(qreal x);
    /** The settle phase's wait completed. */
    Q_INVOKABLE void settleElapsed();

Q_SIGNALS:
    void activated(const QVariant &value, int index);
    void valuesChanged();
    void selectionChanged();
    void labelsChanged();
    void enabledChanged();
    void geometryChanged();
    void selectedIndexChanged();
    void lookChanged();
    void lensChanged();

private:
    void startSettle();
    void setSettling(bool settling);
    void setPointerX(std::optional<qreal> pointerX);

    QVariantList m_values;
    QVariant m_selection;
    QStringList m_labels;
    bool m_showsLabels = false;
    bool m_enabled = true;
    qreal m_trackWidth = 0;
    std::optional<qreal> m_pointerX;
    qreal m_dragOffset = 0;
    bool m_settling = false;
    bool m_hasAppeared = false;
    QTimer m_settleTimer;
};
