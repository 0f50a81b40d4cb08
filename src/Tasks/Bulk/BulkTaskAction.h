#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** One action the bulk sheet applies to every selected task, in the order the sheet lists them. */
enum class BulkTaskAction { complete, archive, subject, priority, plannedDate, exportJSON, delete_ };

namespace BulkTaskActionInfo {
[[nodiscard]] const QList<BulkTaskAction> &allCases();
[[nodiscard]] QString rawValue(BulkTaskAction action);
/** No action for any other text. */
[[nodiscard]] std::optional<BulkTaskAction> fromRawValue(const QString &raw);
/** The text of the action picker. */
[[nodiscard]] QString title(BulkTaskAction action);
/** The option section's one-line note; empty for the actions that show controls instead. */
[[nodiscard]] QString note(BulkTaskAction action);
/** The confirm button: "Export JSON", "Delete" or "Apply". */
[[nodiscard]] QString confirmationButtonTitle(BulkTaskAction action);
} // namespace BulkTaskActionInfo
