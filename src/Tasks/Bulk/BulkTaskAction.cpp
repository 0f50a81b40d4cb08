#include "Tasks/Bulk/BulkTaskAction.h"

#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>

namespace {
QString exportTitle() { return TindrelBilingualText::pick(QStringLiteral("Export JSON"), QStringLiteral("导出 JSON")); }
} // namespace

const QList<BulkTaskAction> &BulkTaskActionInfo::allCases()
{
    static const QList<BulkTaskAction> cases{BulkTaskAction::complete,    BulkTaskAction::archive,
                                             BulkTaskAction::subject,     BulkTaskAction::priority,
                                             BulkTaskAction::plannedDate, BulkTaskAction::exportJSON,
                                             BulkTaskAction::delete_};
    return cases;
}

QString BulkTaskActionInfo::rawValue(BulkTaskAction action)
{
    switch (action) {
    case BulkTaskAction::complete: return QStringLiteral("complete");
    case BulkTaskAction::archive: return QStringLiteral("archive");
    case BulkTaskAction::subject: return QStringLiteral("subject");
    case BulkTaskAction::priority: return QStringLiteral("priority");
    case BulkTaskAction::plannedDate: return QStringLiteral("plannedDate");
    case BulkTaskAction::exportJSON: return QStringLiteral("exportJSON");
    case BulkTaskAction::delete_: return QStringLiteral("delete");
    }
    return {};
}

std::optional<BulkTaskAction> BulkTaskActionInfo::fromRawValue(const QString &raw)
{
    for (BulkTaskAction action : allCases())
        if (rawValue(action) == raw)
            return action;
    return std::nullopt;
}

QString BulkTaskActionInfo::title(BulkTaskAction action)
{
    switch (action) {
    case BulkTaskAction::complete: return QCoreApplication::translate("BulkTaskActionsView", "Mark Complete");
    case BulkTaskAction::archive: return QCoreApplication::translate("BulkTaskActionsView", "Archive");
    case BulkTaskAction::subject: return QCoreApplication::translate("BulkTaskActionsView", "Change Subject");
    case BulkTaskAction::priority: return QCoreApplication::translate("BulkTaskActionsView", "Change Priority");
    case BulkTaskAction::plannedDate: return QCoreApplication::translate("BulkTaskActionsView", "Change Planned Date");
    case BulkTaskAction::exportJSON: return exportTitle();
    case BulkTaskAction::delete_: return QCoreApplication::translate("BulkTaskActionsView", "Delete");
    }
    return {};
}

QString BulkTaskActionInfo::note(BulkTaskAction action)
{
    switch (action) {
    case BulkTaskAction::complete: return QCoreApplication::translate("BulkTaskActionsView", "Completing a task also completes its remaining subtasks.");
    case BulkTaskAction::archive: return QCoreApplication::translate("BulkTaskActionsView", "Archived tasks remain available in task history.");
    case BulkTaskAction::exportJSON:
        return TindrelBilingualText::pick(
            QStringLiteral("Export the selected tasks, deadlines, details, and teacher instructions as a Tindrel JSON file."),
            QStringLiteral("将所选任务及截止时间、详情和老师原文导出为 Tindrel JSON 文件。"));
    case BulkTaskAction::delete_: return QCoreApplication::translate("BulkTaskActionsView", "Deleted tasks remain in Recently Deleted until permanently removed.");
    case BulkTaskAction::subject:
    case BulkTaskAction::priority:
    case BulkTaskAction::plannedDate: return {};
    }
    return {};
}

QString BulkTaskActionInfo::confirmationButtonTitle(BulkTaskAction action)
{
    if (action == BulkTaskAction::exportJSON)
        return exportTitle();
    return action == BulkTaskAction::delete_ ? QCoreApplication::translate("BulkTaskActionsView", "Delete") : QCoreApplication::translate("BulkTaskActionsView", "Apply");
}
