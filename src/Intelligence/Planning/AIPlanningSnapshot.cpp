#include "Intelligence/Planning/AIPlanningSnapshot.h"

#include "Intelligence/Planning/AIPlanningText.h"
#include "Models/TindrelTask.h"

#include <algorithm>
#include <cmath>

QList<AIPlanningTask> AIPlanningSnapshot::tasks(const QList<TindrelTask *> &tasks, bool includeNotes)
{
    QList<AIPlanningTask> out;
    out.reserve(tasks.size());
    for (const TindrelTask *task : tasks) {
        if (task->isDeleted() || task->isArchived() || task->isCompleted())
            continue;
        AIPlanningTask s;
        s.id = task->id();
        s.title = task->title();
        s.subject = task->subject();
        s.type = task->typeRawValue();
        if (task->hasDeadline())
            s.deadline = task->deadline();
        s.plannedDate = task->plannedDate();
        s.priority = task->importance();
        s.estimatedMinutes = std::clamp<qint64>(task->estimatedMinutes(), 0, 1440);
        const double progress = task->progressFraction();
        s.progress = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
        if (includeNotes) {
            const QString scope = task->examScope().trimmed();
            const QString instructions = task->remoteInstructions().value_or(QString()).trimmed();
            const QString detail = task->detailText();
            const QString own = task->notes().trimmed();
            QStringList pieces;
            for (const QString *piece : {&scope, &instructions, &detail, &own})
                if (!piece->isEmpty())
                    pieces.append(AIPlanningText::graphemePrefix(*piece, 4000));
            if (!pieces.isEmpty())
                s.notes = pieces.join(QStringLiteral("\n\n"));
            if (!detail.isEmpty())
                s.detail = AIPlanningText::graphemePrefix(detail, 4000);
            if (!instructions.isEmpty())
                s.remoteInstructions = AIPlanningText::graphemePrefix(instructions, 4000);
            if (!scope.isEmpty())
                s.examScope = AIPlanningText::graphemePrefix(scope, 2000);
        }
        out.append(std::move(s));
    }
    return out;
}
