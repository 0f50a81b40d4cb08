#include "Models/TindrelTask.h"

#include <algorithm>

QList<AcademicMilestone> TindrelTask::timeline() const
{
    if (timelineData()) {
        if (auto stored = AcademicMilestone::decodeList(*timelineData()))
            return *stored;
    }
    return AcademicMilestone::defaults(type(), createdDate(), deadline());
}

void TindrelTask::setTimeline(const QList<AcademicMilestone> &milestones)
{
    setTimelineData(AcademicMilestone::encodeList(milestones));
}

void TindrelTask::replaceTimeline(const QList<AcademicMilestone> &milestones)
{
    if (milestones.isEmpty())
        return;
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

void TindrelTask::synchronizeProgress(const QList<AcademicMilestone> &milestones)
{
    if (milestones.isEmpty())
        return;
    const auto done = std::count_if(milestones.cbegin(), milestones.cend(), [](const auto &m) { return m.isCompleted; });
    const bool allDone = done == milestones.size();
    if (allDone != isCompleted())
        setCompletedDate(allDone ? std::optional<Date>(now()) : std::nullopt);
    setIsCompleted(allDone);
    const auto open = std::find_if(milestones.cbegin(), milestones.cend(), [](const auto &m) { return !m.isCompleted; });
    setStageName(open != milestones.cend() ? open->title : milestones.last().title);
    setPercentageProgress(double(done) / double(milestones.size()));
}

void TindrelTask::ensureTimeline()
{
    // Present but unreadable data stays untouched until the next write replaces it.
    if (!tracksProgress() || !progressState().isStage() || timelineData())
        return;
    QList<AcademicMilestone> milestones = AcademicMilestone::defaults(type(), createdDate(), deadline());
    if (isCompleted()) {
        for (AcademicMilestone &milestone : milestones)
            milestone.isCompleted = true;
    } else {
        const auto current = std::find_if(milestones.begin(), milestones.end(),
                                          [this](const auto &m) { return m.title == stageName(); });
        if (current != milestones.end()) {
            for (auto it = milestones.begin(); it != current; ++it)
                it->isCompleted = true;
        }
    }
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

void TindrelTask::toggleMilestone(const QUuid &id)
{
    QList<AcademicMilestone> milestones = timeline();
    const auto found = std::find_if(milestones.cbegin(), milestones.cend(), [&id](const auto &m) { return m.id == id; });
    if (found == milestones.cend())
        return;
    const qsizetype index = found - milestones.cbegin();
    if (milestones[index].isCompleted) {
        for (qsizetype i = index; i < milestones.size(); ++i)
            milestones[i].isCompleted = false;
    } else {
        for (qsizetype i = 0; i <= index; ++i)
            milestones[i].isCompleted = true;
    }
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

void TindrelTask::setCurrentStage(const QString &name)
{
    QList<AcademicMilestone> milestones = timeline();
    const auto found = std::find_if(milestones.cbegin(), milestones.cend(), [&name](const auto &m) {
        return m.title == name;
    });
    if (found == milestones.cend()) {
        setStageName(name);
        return;
    }
    const qsizetype index = found - milestones.cbegin();
    for (qsizetype i = 0; i < milestones.size(); ++i)
        milestones[i].isCompleted = i < index;
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

void TindrelTask::rebuildTimeline(bool preservingCompletion)
{
    QSet<QString> doneTitles;
    if (preservingCompletion) {
        for (const AcademicMilestone &milestone : timeline()) {
            if (milestone.isCompleted)
                doneTitles.insert(milestone.title);
        }
    }
    QList<AcademicMilestone> milestones = AcademicMilestone::defaults(type(), createdDate(), deadline());
    for (AcademicMilestone &milestone : milestones)
        milestone.isCompleted = doneTitles.contains(milestone.title);
    setTimeline(milestones);
    synchronizeProgress(milestones);
}

void TindrelTask::clampTimelineDatesToDeadline()
{
    if (!hasDeadline() || !deadline())
        return;
    const Date first = std::min(createdDate(), *deadline());
    const Date last = std::max(createdDate(), *deadline());
    QList<AcademicMilestone> milestones = timeline();
    for (AcademicMilestone &milestone : milestones) {
        if (milestone.targetDate)
            milestone.targetDate = std::clamp(*milestone.targetDate, first, last);
    }
    setTimeline(milestones);
}
