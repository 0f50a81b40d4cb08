#include "Intelligence/Planning/AIPlanningStateStore.h"

#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/Planning/AIPlanningEngine.h"
#include "Intelligence/Planning/AIStateFiles.h"
#include "Platform/Clock.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {
const QString fileName = QStringLiteral("study-sessions.json");
}

AIPlanningStateStore::AIPlanningStateStore(QString root, Clock *clock) : m_root(std::move(root)), m_clock(clock) {}

QString AIPlanningStateStore::defaultRoot()
{
    return QDir(LocalAIStorage::defaultRoot()).filePath(QStringLiteral("State"));
}

Result<QList<AIStudySession>, AIFailure> AIPlanningStateStore::sessions() const
{
    const auto path = AIStateFiles::file(m_root, fileName, true);
    if (!path)
        return Failure{path.error()};
    const auto bytes = AIStateFiles::read(*path, fileLimit, AIOutputError::invalidPlan);
    if (!bytes)
        return Failure{bytes.error()};
    if (!*bytes)
        return QList<AIStudySession>();
    const AIFailure unreadable = AIFailure::storage(TindrelBilingualText::pick(
        QStringLiteral("The data couldn’t be read because it isn’t in the correct format."), QString::fromUtf8("数据格式不正确，无法读取。")));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(**bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return Failure{unreadable};
    QList<AIStudySession> out;
    QSet<QUuid> ids;
    for (const QJsonValue &value : doc.array()) {
        const auto session = AIStudySession::fromJson(value.toObject());
        if (!value.isObject() || !session)
            return Failure{unreadable};
        out.append(*session);
        ids.insert(session->id);
    }
    if (out.size() > sessionLimit || ids.size() < out.size())
        return Failure{AIFailure::of(AIOutputError::invalidPlan)};
    for (const AIStudySession &s : out)
        if (s.minutes < 1 || s.minutes > 1440)
            return Failure{AIFailure::of(AIOutputError::invalidPlan)};
    return out;
}

Result<void, AIFailure> AIPlanningStateStore::apply(const AIPlanProposal &proposal, const QList<AIPlanningTask> &currentTasks,
                                                    const Calendar &calendar, const std::optional<QSet<QUuid>> &existingTaskIDs)
{
    if (auto valid = AIPlanningEngine::validate(proposal, currentTasks, calendar); !valid)
        return Failure{valid.error()};
    const auto stored = sessions();
    if (!stored)
        return Failure{stored.error()};
    if (*stored != proposal.priorAISessions)
        return Failure{AIFailure::of(AIOutputError::stalePlan)};
    for (const AIStudySession &s : proposal.sessions)
        if (s.start < m_clock->now().addingSeconds(-300))
            return Failure{AIFailure::of(AIOutputError::stalePlan)};
    QSet<QUuid> replanned;
    for (const AIPlanningTask &t : proposal.sourceTasks)
        if (!t.plannedDate)
            replanned.insert(t.id);
    const Date now = m_clock->now();
    QList<AIStudySession> result;
    for (const AIStudySession &s : *stored) {
        if (AIPlanProposal::replaces(s, replanned, proposal.referenceDate, proposal.replacementEnd))
            continue;
        // Sessions that ended earlier today stay: the day's list still shows them.
        if (s.end() < calendar.startOfDay(now) || (existingTaskIDs && !existingTaskIDs->contains(s.taskID)))
            continue;
        result.append(s);
    }
    result += proposal.sessions;
    if (result.size() > sessionLimit)
        return Failure{AIFailure::of(AIOutputError::invalidPlan)};
    QJsonArray array;
    for (const AIStudySession &s : result)
        array.append(s.toJson());
    const auto path = AIStateFiles::file(m_root, fileName, true);
    if (!path)
        return Failure{path.error()};
    return AIStateFiles::write(*path, QJsonDocument(array).toJson(QJsonDocument::Compact));
}
