#include "ManageBac/ManageBacTaskInstructions.h"

#include "ManageBac/ManageBacModels.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace ManageBacTaskInstructions {

std::optional<QUrl> destination(const std::optional<QString> &address, const std::optional<QString> &schoolHost,
                                const ManageBacSite &site)
{
    if (!address || !schoolHost)
        return std::nullopt;
    const std::optional<QUrl> home = site.schoolHomeURL(*schoolHost);
    if (!home)
        return std::nullopt;
    QUrl url(*address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != site.scheme || url.host().toLower() != home->host())
        return std::nullopt;
    if (!url.userName().isEmpty() || !url.password().isEmpty() || url.port() != site.port)
        return std::nullopt;
    // An explicit default port is a port all the same.
    if (site.port < 0 && url.authority(QUrl::FullyEncoded).contains(u':'))
        return std::nullopt;
    static const QRegularExpression taskPath(
        QStringLiteral("\\A/student/(?:classes/[0-9]+/(?:core_tasks|tasks)|tasks)/[0-9]+/?\\z"));
    QString path = url.path(QUrl::FullyEncoded);
    if (!taskPath.match(path).hasMatch())
        return std::nullopt;
    if (path.endsWith(u'/'))
        path.chop(1);
    QUrl canonical;
    canonical.setScheme(site.scheme);
    canonical.setHost(home->host());
    if (site.port >= 0)
        canonical.setPort(site.port);
    canonical.setPath(path, QUrl::StrictMode);
    return canonical;
}

CheckMap cachedChecks(const QList<TindrelTask *> &tasks, const QString &schoolHost, const ManageBacSite &site)
{
    CheckMap checks;
    for (const TindrelTask *task : tasks) {
        if (!task || !task->isManageBacTask() || task->isDeleted() || !task->remoteInstructionsCheckedAt())
            continue;
        const std::optional<QUrl> page = destination(task->externalURLString(), schoolHost, site);
        if (!page)
            continue;
        const Date checked = *task->remoteInstructionsCheckedAt();
        auto found = checks.find(*page);
        if (found == checks.end())
            checks.insert(*page, checked);
        else if (checked > *found)
            *found = checked;
    }
    return checks;
}

QList<QUrl> syncURLs(const QList<ManageBacTaskRecord> &records, const QString &schoolHost, ManageBacSyncMode mode,
                     const CheckMap &checked, Date now, const Calendar &calendar, const ManageBacSite &site)
{
    const double window = mode == ManageBacSyncMode::quick ? 21600 : 86400;
    const qsizetype limit = mode == ManageBacSyncMode::quick ? 8 : 16;
    struct Candidate
    {
        QUrl page;
        int overdue;
        Date deadline;
        qsizetype index;
    };
    QSet<QUrl> listed;
    QList<Candidate> candidates;
    for (qsizetype index = 0; index < records.size(); ++index) {
        const ManageBacTaskRecord &record = records.at(index);
        const std::optional<QUrl> page = destination(record.detailURL, schoolHost, site);
        if (!page)
            continue;
        if (normalized(record.instructions))
            listed.insert(*page);
        if (const auto found = checked.constFind(*page); found != checked.cend() && now.secondsSince(*found) < window)
            continue;
        if (record.remoteStatus == ManageBacRemoteTaskStatus::past || record.remoteStatus == ManageBacRemoteTaskStatus::completed)
            continue;
        candidates.append({*page, record.remoteStatus == ManageBacRemoteTaskStatus::overdue ? 1 : 0,
                           record.deadline(calendar).value_or(Date(1e300)), index});
    }
    std::sort(candidates.begin(), candidates.end(), [&listed](const Candidate &a, const Candidate &b) {
        const bool aListed = listed.contains(a.page), bListed = listed.contains(b.page);
        return std::tie(a.overdue, aListed, a.deadline, a.index) < std::tie(b.overdue, bListed, b.deadline, b.index);
    });
    QList<QUrl> pages;
    QSet<QUrl> seen;
    for (const Candidate &candidate : candidates) {
        if (pages.size() >= limit)
            break;
        if (!seen.contains(candidate.page)) {
            seen.insert(candidate.page);
            pages.append(candidate.page);
        }
    }
    return pages;
}

} // namespace ManageBacTaskInstructions
