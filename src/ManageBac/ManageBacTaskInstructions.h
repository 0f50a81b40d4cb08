#pragma once

#include "ManageBac/ManageBacSite.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "Platform/Date.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class Calendar;
class TindrelTask;
struct ManageBacTaskRecord;

/**
 * The rules every reader of a task page's teacher instructions shares: which addresses are task
 * pages of the connected school (one canonical address each), which text is kept, and which pages
 * a sync reads again.
 */
namespace ManageBacTaskInstructions {

/** The longest instruction text kept, in UTF-16 code units. */
inline constexpr qsizetype maximumLength = 12000;

/** The text trimmed of white space and line breaks, or nothing when it is absent, empty or too long. */
[[nodiscard]] inline std::optional<QString> normalized(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maximumLength)
        return std::nullopt;
    return trimmed;
}

/** When each task page (canonical address) had its instructions last checked. */
using CheckMap = QHash<QUrl, Date>;

/**
 * The canonical address of a student task page on the school's host: the site's scheme, the
 * home page's host exactly, no user or port, a path of a class task or an own task (one optional
 * trailing slash), without query, fragment or trailing slash.
 */
[[nodiscard]] std::optional<QUrl> destination(const std::optional<QString> &address,
                                              const std::optional<QString> &schoolHost,
                                              const ManageBacSite &site = ManageBacSite::standard());
/** Over the live school tasks with a check date and a task-page address; the later date wins. */
[[nodiscard]] CheckMap cachedChecks(const QList<TindrelTask *> &tasks, const QString &schoolHost,
                                    const ManageBacSite &site = ManageBacSite::standard());
/**
 * The task pages a sync reads, best first: not overdue before overdue, pages whose list entry has
 * no instructions before those that have, earlier deadlines, list order; each page once, at most
 * 8 (quick) or 16 (full), skipping pages checked within 6 or 24 hours and past or completed tasks.
 */
[[nodiscard]] QList<QUrl> syncURLs(const QList<ManageBacTaskRecord> &records, const QString &schoolHost,
                                   ManageBacSyncMode mode, const CheckMap &checked, Date now, const Calendar &calendar,
                                   const ManageBacSite &site = ManageBacSite::standard());

} // namespace ManageBacTaskInstructions
