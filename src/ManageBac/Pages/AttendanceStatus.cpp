#include "ManageBac/Pages/AttendanceStatus.h"

#include <QtCore/QCoreApplication>

AttendanceStatus AttendanceStatus::fromStoredValue(const std::optional<QString> &stored)
{
    // Only the case is folded: a mark with stray spaces or punctuation is not one the site uses.
    return fromRawValue(stored.value_or(QString()).toLower()).value_or(unrecorded);
}

std::optional<AttendanceStatus> AttendanceStatus::fromRawValue(const QString &rawValue)
{
    for (Value value : allCases)
        if (AttendanceStatus(value).rawValue() == rawValue)
            return AttendanceStatus(value);
    return std::nullopt;
}

QString AttendanceStatus::rawValue() const
{
    switch (m_value) {
    case present: return QStringLiteral("present");
    case late: return QStringLiteral("late");
    case absent: return QStringLiteral("absent");
    case unrecorded: break;
    }
    return QStringLiteral("unrecorded");
}

QString AttendanceStatus::title() const
{
    switch (m_value) {
    case present: return QCoreApplication::translate("AttendanceStatus", "Present");
    case late: return QCoreApplication::translate("AttendanceStatus", "Late");
    case absent: return QCoreApplication::translate("AttendanceStatus", "Absent");
    case unrecorded: break;
    }
    return QCoreApplication::translate("AttendanceStatus", "Attendance Not Recorded");
}

QString AttendanceStatus::symbol() const
{
    switch (m_value) {
    case present: return QStringLiteral("checkmark.circle.fill");
    case late: return QStringLiteral("clock.fill");
    case absent: return QStringLiteral("xmark.circle.fill");
    case unrecorded: break;
    }
    return QStringLiteral("minus.circle");
}
