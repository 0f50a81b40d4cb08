#include "Components/MacModePickerState.h"

#include "Components/MacModePickerGeometry.h"

#include <algorithm>

namespace Geometry = MacModePickerGeometry;

MacModePickerState::MacModePickerState(QObject *parent) : QObject(parent)
{
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setTimerType(Qt::PreciseTimer);
    m_settleTimer.setInterval(Geometry::settleMilliseconds);
    connect(&m_settleTimer, &QTimer::timeout, this, &MacModePickerState::settleElapsed);
    connect(this, &MacModePickerState::selectedIndexChanged, this, &MacModePickerState::lensChanged);
    connect(this, &MacModePickerState::geometryChanged, this, &MacModePickerState::lensChanged);
    connect(this, &MacModePickerState::lookChanged, this, &MacModePickerState::lensChanged);
}

void MacModePickerState::setValues(const QVariantList &values)
{
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT valuesChanged();
    Q_EMIT geometryChanged();
    Q_EMIT selectedIndexChanged();
}

void MacModePickerState::setSelection(const QVariant &selection)
{
    if (selection == m_selection && selection.metaType() == m_selection.metaType())
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
    Q_EMIT selectedIndexChanged();
    // Whoever changed the value, the lens settles in its glass look once the picker is on screen.
    if (m_hasAppeared)
        startSettle();
}

void MacModePickerState::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    Q_EMIT labelsChanged();
    Q_EMIT selectedIndexChanged();
}

void MacModePickerState::setShowsLabels(bool showsLabels)
{
    if (showsLabels == m_showsLabels)
        return;
    m_showsLabels = showsLabels;
    Q_EMIT labelsChanged();
}

void MacModePickerState::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void MacModePickerState::setTrackWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_trackWidth + 1))
        return;
    m_trackWidth = width;
    Q_EMIT geometryChanged();
}

int MacModePickerState::selectedIndex() const
{
    const qsizetype position = m_values.indexOf(m_selection);
    return position < 0 ? 0 : int(position);
}

QString MacModePickerState::selectedLabel() const
{
    const int position = selectedIndex();
    return position < m_labels.size() ? m_labels.at(position) : QString();
}

qreal MacModePickerState::preferredWidth() const
{
    return count() * Geometry::segmentWidth(m_labels, m_showsLabels);
}

qreal MacModePickerState::segmentWidth() const
{
    return m_trackWidth / std::max(count(), 1);
}

qreal MacModePickerState::lensX() const
{
    return Geometry::lensOffset(segmentWidth(), m_trackWidth, selectedIndex(), m_pointerX);
}

qreal MacModePickerState::lensWidth() const
{
    return std::max(segmentWidth() - 2 * Geometry::lensInset, qreal(0));
}

qreal MacModePickerState::lensHeight() const
{
    return isGlassActive() ? Geometry::activeLensHeight : Geometry::restingLensHeight;
}

void MacModePickerState::appeared()
{
    if (!m_hasAppeared) {
        m_hasAppeared = true;
        return;
    }
    startSettle();
}

void MacModePickerState::select(int index)
{
    if (!m_enabled || index < 0 || index >= count())
        return;
    const QVariant value = m_values.at(index);
    if (value == m_selection)
        return;
    // Settles even when the owner declines the value and the selection never changes.
    startSettle();
    Q_EMIT activated(value, index);
}

bool MacModePickerState::stepBy(int delta)
{
    select(selectedIndex() + delta);
    return true;
}

void MacModePickerState::dragMoved(qreal startX, qreal x)
{
    if (!m_enabled)
        return;
    if (!m_pointerX) {
        const auto start = Geometry::index(startX, m_trackWidth, count());
        // Grabbing the lens itself carries it by the pointer's movement; elsewhere it jumps under the pointer.
        m_dragOffset = start && *start == selectedIndex() ? segmentWidth() * (selectedIndex() + 0.5) - startX : 0;
    }
    setPointerX(x + m_dragOffset);
}

void MacModePickerState::dragEnded(qreal x)
{
    if (m_enabled) {
        if (const auto target = Geometry::index(x + m_dragOffset, m_trackWidth, count()))
            select(*target);
    }
    setPointerX(std::nullopt);
}

void MacModePickerState::settleElapsed()
{
    m_settleTimer.stop();
    setSettling(false);
}

void MacModePickerState::startSettle()
{
    setSettling(true);
    m_settleTimer.start();
}

void MacModePickerState::setSettling(bool settling)
{
    if (settling == m_settling)
        return;
    m_settling = settling;
    Q_EMIT lookChanged();
}

void MacModePickerState::setPointerX(std::optional<qreal> pointerX)
{
    if (pointerX == m_pointerX)
        return;
    const bool wasTracking = isTracking();
    m_pointerX = pointerX;
    if (wasTracking != isTracking())
        Q_EMIT lookChanged();
    else
        Q_EMIT lensChanged();
}

#include "moc_MacModePickerState.cpp"
