#include "Tasks/Edit/TaskAcademicPlanning.h"

#include "Models/TindrelTopic.h"

#include <QtCore/QSet>

#include <algorithm>

namespace TaskAcademicPlanning {

QList<TindrelTopic *> availableTopics(const QList<TindrelTopic *> &topics, const QString &subject,
                                      const std::optional<QUuid> &courseID)
{
    QList<TindrelTopic *> result;
    for (TindrelTopic *topic : topics) {
        if (topic->subject() == subject || (courseID && topic->courseID() == courseID))
            result.append(topic);
    }
    return result;
}

QList<TindrelTopic *> linkedTopics(const QList<TindrelTopic *> &topics, const QList<QUuid> &topicIDs)
{
    QSet<QUuid> wanted(topicIDs.begin(), topicIDs.end());
    QList<TindrelTopic *> result;
    for (TindrelTopic *topic : topics) {
        if (wanted.remove(topic->id()))
            result.append(topic);
    }
    return result;
}

qint64 completedLimit(qint64 pastPaperTarget)
{
    return std::max<qint64>(0, pastPaperTarget);
}

} // namespace TaskAcademicPlanning
