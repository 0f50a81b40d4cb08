#include "ManageBac/Connection/ManageBacSettingsState.h"

#include "ManageBac/Connection/ManageBacConnectionFlowState.h"
#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"

#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QTimeZone>

namespace {

const QString messagesKey = QStringLiteral("tindrel.full-sync.messages");
const QString timetableKey = QStringLiteral("tindrel.full-sync.timetable");

QString dateText(Date date)
{
    // The abbreviated date with the short time, in the student's language.
    return TindrelFormat::skeleton(date, "yMMMdjm", TindrelLocalization::preferredLocale(), QTimeZone::systemTimeZone());
}

QVariantMap row(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

ManageBacSettingsState::ManageBacSettingsState(QObject *parent) : QObject(parent) {}

ManageBacSettingsState::~ManageBacSettingsState()
{
    if (m_services && m_services->parts().center && m_observer)
        m_services->parts().center->removeObserver(m_observer);
}

void ManageBacSettingsState::setServices(ManageBacConnectionServices *services)
{
    if (m_services == services)
        return;
    if (m_services && m_services->parts().center && m_observer)
        m_services->parts().center->removeObserver(m_observer);
    m_observer = 0;
    m_services = services;
    if (m_services && m_services->parts().center)
        m_observer = m_services->parts().center->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                                             [this](const QString &, const QVariantMap &) { reload(); });
    reload();
    Q_EMIT setupChanged();
    Q_EMIT optionsChanged();
}

void ManageBacSettingsState::reload()
{
    const ManageBacConnectionStorage *storage = m_services ? m_services->parts().storage : nullptr;
    setSnapshot(storage ? storage->load() : std::nullopt);
}

void ManageBacSettingsState::setSnapshot(std::optional<ManageBacConnectionSnapshot> snapshot)
{
    if (m_snapshot == snapshot)
        return;
    const bool connectedBefore = isConnected();
    m_snapshot = std::move(snapshot);
    Q_EMIT snapshotChanged();
    if (connectedBefore != isConnected())
        Q_EMIT syncModeChanged();
}

QVariantList ManageBacSettingsState::lastSyncRows() const
{
    if (!m_snapshot)
        return {};
    QVariantList rows{row(tr("Updated"), dateText(m_snapshot->lastSyncDate)),
                      row(tr("Sync Mode"), m_snapshot->lastSyncMode.value_or(ManageBacSyncMode::full).title())};
    if (m_snapshot->lastFullSyncDate)
        rows.append(row(tr("Last Full Sync"), dateText(*m_snapshot->lastFullSyncDate)));
    rows.append(row(tr("Stored Courses"), QString::number(m_snapshot->courseCount)));
    rows.append(row(tr("Tasks Read"), QString::number(m_snapshot->taskCount)));
    if (m_snapshot->skippedItems && !m_snapshot->skippedItems->isEmpty())
        rows.append(row(tr("Skipped Items"), m_snapshot->skippedItems->join(QStringLiteral(", "))));
    return rows;
}

void ManageBacSettingsState::setSyncModeRaw(const QString &raw)
{
    const ManageBacSyncMode mode = ManageBacSyncMode::fromRawValue(raw).value_or(ManageBacSyncMode::quick);
    if (m_syncMode == mode)
        return;
    m_syncMode = mode;
    Q_EMIT syncModeChanged();
}

QStringList ManageBacSettingsState::syncModeTitles() const
{
    return {ManageBacSyncMode(ManageBacSyncMode::quick).title(), ManageBacSyncMode(ManageBacSyncMode::full).title()};
}

bool ManageBacSettingsState::syncMessages() const
{
    const auto &defaults = m_services ? m_services->parts().defaults : nullptr;
    return !defaults || defaults->boolean(messagesKey).value.value_or(true);
}

void ManageBacSettingsState::setSyncMessages(bool on)
{
    if (!m_services || !m_services->parts().defaults || (syncMessages() == on && m_services->parts().defaults->boolean(messagesKey).value))
        return;
    m_services->parts().defaults->setBoolean(messagesKey, on);
    Q_EMIT optionsChanged();
}

bool ManageBacSettingsState::syncTimetable() const
{
    const auto &defaults = m_services ? m_services->parts().defaults : nullptr;
    return !defaults || defaults->boolean(timetableKey).value.value_or(true);
}

void ManageBacSettingsState::setSyncTimetable(bool on)
{
    if (!m_services || !m_services->parts().defaults || (syncTimetable() == on && m_services->parts().defaults->boolean(timetableKey).value))
        return;
    m_services->parts().defaults->setBoolean(timetableKey, on);
    Q_EMIT optionsChanged();
}

void ManageBacSettingsState::setFlow(const QString &kind)
{
    m_flowKind = kind;
    m_flowMode = kind == u"sync" ? m_syncMode : ManageBacSyncMode(ManageBacSyncMode::full);
    Q_EMIT flowChanged();
}

void ManageBacSettingsState::connectAccount()
{
    setFlow(QStringLiteral("connect"));
}

void ManageBacSettingsState::syncNow()
{
    if (m_snapshot)
        setFlow(QStringLiteral("sync"));
}

void ManageBacSettingsState::prepare(ManageBacConnectionFlowState *sheet) const
{
    if (!sheet)
        return;
    sheet->setFlowKind(m_flowKind);
    sheet->setSyncModeRaw(m_flowMode.rawValue());
    sheet->setExpectedConnection(m_flowKind == u"sync" ? m_snapshot : std::nullopt);
}

void ManageBacSettingsState::completeFlow(ManageBacConnectionFlowState *sheet)
{
    if (sheet && sheet->completedConnection())
        setSnapshot(sheet->completedConnection());
    setFlow({});
}

void ManageBacSettingsState::cancelFlow()
{
    setFlow({});
}

void ManageBacSettingsState::requestDisconnect()
{
    m_confirming = true;
    Q_EMIT confirmationChanged();
}

void ManageBacSettingsState::dismissDisconnect()
{
    m_confirming = false;
    Q_EMIT confirmationChanged();
}

void ManageBacSettingsState::disconnect()
{
    dismissDisconnect();
    if (m_services && m_services->parts().makeSession) {
        // A session of its own, made only to clear: it forgets the stored connection and the site's sign-in.
        std::unique_ptr<ManageBacWebSession> session = m_services->parts().makeSession();
        session->clearWebsiteData();
        session->teardown();
    } else if (m_services && m_services->parts().storage) {
        m_services->parts().storage->clear();
    }
    setSnapshot(std::nullopt);
}

#include "moc_ManageBacSettingsState.cpp"
