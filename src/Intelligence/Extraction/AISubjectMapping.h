#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

/**
 * Whether two subject names mean the same subject ("Maths AA HL" and "Mathematics AA HL",
 * "数学" and "Mathematics"), from the IB and IGCSE families in English and Chinese and the level
 * and variant suffixes that may follow them. An ambiguous name stands for nothing.
 */
namespace AISubjectMapping {
/** Case, accents and width folded; only letters, marks and digits kept. */
[[nodiscard]] QString key(const QString &name);
/** A bare family name matches every level of it; otherwise family and qualifier must agree. */
[[nodiscard]] bool matches(const QString &subject, const QString &candidate);
/** The one listed name the subject stands for, exactly as listed. */
[[nodiscard]] std::optional<QString> resolve(const QString &subject, const QStringList &options);
} // namespace AISubjectMapping
