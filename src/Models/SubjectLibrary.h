#pragma once

#include "Models/Curriculum.h"
#include "Models/SubjectOption.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

/** The subject catalogues per curriculum and the rule that cleans a subject selection. Pure. */
namespace SubjectLibrary {

/** The IB catalogue, 74 titles in catalogue order. */
[[nodiscard]] const QStringList &ibSubjects();
/** The IGCSE catalogue, 66 titles in catalogue order. */
[[nodiscard]] const QStringList &igcseSubjects();
[[nodiscard]] const QStringList &requiredIBSubjects();
[[nodiscard]] const QStringList &requiredIGCSESubjects();
[[nodiscard]] const QStringList &defaultIBSubjects();
[[nodiscard]] const QSet<QString> &ibCoreSubjects();
[[nodiscard]] const QStringList &builtInExtraLearning();
/** The extra-learning keys: "补习", "竞赛", "语言学习", "其他". */
[[nodiscard]] const QStringList &extraLearning();
/** The label of the other-subject choice; never a subject. */
inline constexpr char16_t otherSubjectLabel[] = u"其他科目";
/** The stored key of the general subject. */
inline constexpr char16_t generalSubjectKey[] = u"通用";

/** Every title of both catalogues (rebuilt on each call). */
[[nodiscard]] QSet<QString> allKnownSubjects();

[[nodiscard]] QList<SubjectOption> subjects(Curriculum curriculum);
[[nodiscard]] QStringList defaultSubjects(Curriculum curriculum);
[[nodiscard]] QStringList requiredSubjects(Curriculum curriculum);
[[nodiscard]] bool isRequiredSubject(const QString &title, Curriculum curriculum);
[[nodiscard]] bool isCoreSubject(const QString &title, Curriculum curriculum);
/** A user-made subject: trimmed, non-empty, not the other-subject label, in neither catalogue. */
[[nodiscard]] bool isCustomSubject(const QString &title, Curriculum curriculum);
/**
 * Catalogue and custom titles kept, required ones added; the curriculum's defaults when nothing is
 * left. Titles in `kept` stay whatever catalogue they belong to: the names of the school's courses,
 * which the school, not the catalogue, decides ("Biology" under IB).
 */
[[nodiscard]] QSet<QString> normalizedSubjects(Curriculum curriculum, const QSet<QString> &subjects,
                                               const QSet<QString> &kept = {});

} // namespace SubjectLibrary
