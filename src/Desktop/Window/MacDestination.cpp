#include "Desktop/Window/MacDestination.h"

#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>

namespace MacDestinations {

namespace {
struct Entry
{
    MacDestination destination;
    const char *raw;
    const char *symbol;
};
constexpr Entry entries[] = {
    {MacDestination::home, "home", "house"},
    {MacDestination::today, "today", "sun.max"},
    {MacDestination::week, "week", "calendar"},
    {MacDestination::tasks, "tasks", "checklist"},
    {MacDestination::courses, "courses", "books.vertical"},
    {MacDestination::attendance, "attendance", "person.badge.clock"},
    {MacDestination::messages, "messages", "envelope"},
    {MacDestination::intelligence, "intelligence", "sparkles"},
    {MacDestination::writingProcess, "writingProcess", "record.circle"},
    {MacDestination::profile, "profile", "person.crop.circle"},
};
const Entry &entry(MacDestination destination)
{
    return entries[int(destination)];
}
} // namespace

const QList<MacDestination> &allCases()
{
    static const QList<MacDestination> cases = [] {
        QList<MacDestination> list;
        for (const Entry &e : entries)
            list.append(e.destination);
        return list;
    }();
    return cases;
}

QString rawValue(MacDestination destination)
{
    return QString::fromLatin1(entry(destination).raw);
}

std::optional<MacDestination> fromRawValue(const QString &raw)
{
    for (const Entry &e : entries) {
        if (raw == QLatin1String(e.raw))
            return e.destination;
    }
    return std::nullopt;
}

QString title(MacDestination destination)
{
    switch (destination) {
    case MacDestination::home: return QCoreApplication::translate("MacDestination", "Home");
    case MacDestination::today: return QCoreApplication::translate("MacDestination", "Today");
    case MacDestination::week: return QCoreApplication::translate("MacDestination", "This Week");
    case MacDestination::tasks: return QCoreApplication::translate("MacDestination", "Tasks");
    case MacDestination::courses: return QCoreApplication::translate("MacDestination", "Courses");
    case MacDestination::attendance: return QCoreApplication::translate("MacDestination", "Attendance");
    case MacDestination::messages: return QCoreApplication::translate("MacDestination", "Messages");
    case MacDestination::intelligence: return QStringLiteral("Tindrel AI");
    case MacDestination::writingProcess:
        return TindrelBilingualText::pick(QStringLiteral("Writing Process"), QStringLiteral("写作过程"));
    case MacDestination::profile: return QCoreApplication::translate("MacDestination", "Profile");
    }
    return {};
}

QString symbol(MacDestination destination)
{
    return QString::fromLatin1(entry(destination).symbol);
}

} // namespace MacDestinations
