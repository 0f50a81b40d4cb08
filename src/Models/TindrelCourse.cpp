#include "Models/TindrelCourse.h"

#include "Models/RecordJson.h"
#include "Models/StoreFields.h"

#include <QtCore/QSet>

#include <algorithm>

TindrelCourse::TindrelCourse(const QUuid &id, const QString &displayName, const std::optional<QString> &originalName,
                             const std::optional<QString> &canonicalSubject, std::optional<CourseLevel> level,
                             Curriculum curriculum, const QStringList &teacherNames,
                             std::optional<ExternalTaskSource> externalSource,
                             const std::optional<QString> &externalIdentifier,
                             const std::optional<QString> &externalURLString, bool isArchived, bool needsRemoteReview,
                             std::optional<Date> lastSyncDate)
{
    m_values.id = id;
    m_values.displayName = displayName;
    m_values.originalName = originalName.value_or(displayName);
    m_values.canonicalSubject = canonicalSubject.value_or(displayName);
    m_values.levelRawValue = level ? std::optional<QString>(level->rawValue()) : std::nullopt;
    m_values.curriculumRawValue = curriculum.rawValue();
    m_values.teacherNamesData = encodeNames(teacherNames);
    m_values.externalSourceRawValue = ExternalTaskSource::rawValue(externalSource);
    m_values.externalIdentifier = externalIdentifier;
    m_values.externalURLString = externalURLString;
    m_values.isArchived = isArchived;
    m_values.needsRemoteReview = needsRemoteReview;
    m_values.lastSyncDate = lastSyncDate;
}

Curriculum TindrelCourse::curriculum() const
{
    return Curriculum::fromRawValue(m_values.curriculumRawValue).value_or(Curriculum::ib);
}

std::optional<CourseLevel> TindrelCourse::level() const
{
    return m_values.levelRawValue ? CourseLevel::fromRawValue(*m_values.levelRawValue) : std::nullopt;
}

void TindrelCourse::setLevel(std::optional<CourseLevel> level)
{
    setLevelRawValue(level ? std::optional<QString>(level->rawValue()) : std::nullopt);
}

TindrelCourse *TindrelCourse::forSubject(const QList<TindrelCourse *> &courses, const QString &subject)
{
    TindrelCourse *found = nullptr;
    for (TindrelCourse *course : courses) {
        if (course->isArchived() || (course->displayName() != subject && course->originalName() != subject))
            continue;
        // Strictly before: of two courses with one name, the earlier in the list stays.
        if (!found || course->displayName() < found->displayName())
            found = course;
    }
    return found;
}

std::optional<QByteArray> TindrelCourse::encodeNames(const QStringList &names)
{
    // Equal means canonically equivalent, so duplicates are found and sorted on the composed form.
    struct Entry
    {
        QList<uint> scalars;
        QString text;
    };
    QList<Entry> entries;
    QSet<QString> seen;
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString composed = trimmed.normalized(QString::NormalizationForm_C);
        if (seen.contains(composed))
            continue;
        seen.insert(composed);
        entries.append({composed.toUcs4(), trimmed});
    }
    if (entries.isEmpty())
        return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.scalars < b.scalars; });
    QStringList sorted;
    for (const Entry &entry : std::as_const(entries))
        sorted.append(entry.text);
    return RecordJson::stringArray(sorted);
}

QStringList TindrelCourse::teacherNames() const
{
    return RecordJson::decodeStringArray(m_values.teacherNamesData).value_or(QStringList());
}

QList<ParsedTeacher> TindrelCourse::teachers() const
{
    QList<ParsedTeacher> parsed;
    for (const QString &text : teacherNames())
        parsed.append(ParsedTeacher::fromRawValue(text));
    return parsed;
}

void TindrelCourse::applyImportedValues(const TindrelCourse &source)
{
    const Values values = source.values();
    setDisplayName(values.displayName);
    setOriginalName(values.originalName);
    setCanonicalSubject(values.canonicalSubject);
    setLevelRawValue(values.levelRawValue);
    setCurriculumRawValue(values.curriculumRawValue);
    setTeacherNames(source.teacherNames());
    setExternalSourceRawValue(values.externalSourceRawValue);
    setExternalIdentifier(values.externalIdentifier);
    setExternalURLString(values.externalURLString);
    setIsArchived(values.isArchived);
    setNeedsRemoteReview(values.needsRemoteReview);
    setLastSyncDate(values.lastSyncDate);
}

const EntityDescriptor &TindrelCourse::entityDescriptor()
{
    using Values = TindrelCourseValues;
    static const EntityDescriptor descriptor{
        "TindrelCourse", storeColumnName("TindrelCourse"), TINDREL_RECORD_FIELD_DESCRIPTORS(TINDREL_COURSE_FIELDS),
        [] { return std::unique_ptr<PersistentModel>(new TindrelCourse); }, std::nullopt};
    return descriptor;
}
