#include "ManageBac/ManageBacCourseNormalizer.h"

#include "ManageBac/ManageBacTextFolding.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>

namespace {

QRegularExpression pattern(const char *expression)
{
    return QRegularExpression(QString::fromLatin1(expression), QRegularExpression::UseUnicodePropertiesOption);
}

struct SubjectAliases
{
    const char16_t *canonical;
    /** Unused places are null. */
    std::array<const char16_t *, 5> aliases;
};

// Tried in this order, aliases within a row too: the first alias found anywhere in the name
// decides, so "Business Economics" is Economics.
const std::array<SubjectAliases, 15> &subjectTable()
{
    static const std::array<SubjectAliases, 15> table{{
        {u"Mathematics", {u"mathematics", u"maths", u"math"}},
        {u"Physics", {u"physics"}},
        {u"Chemistry", {u"chemistry"}},
        {u"Biology", {u"biology"}},
        {u"Computer Science", {u"computer science", u"computing"}},
        {u"Economics", {u"economics"}},
        {u"Business", {u"business management", u"business studies", u"business"}},
        {u"Geography", {u"geography"}},
        {u"History", {u"history"}},
        {u"Global Perspectives", {u"global perspectives", u"global perspective", u"gptpd", u"gp pdp", u"gp"}},
        {u"English", {u"english"}},
        {u"Chinese", {u"chinese", u"mandarin"}},
        {u"TOK", {u"theory of knowledge", u"tok"}},
        {u"EE", {u"extended essay"}},
        {u"CAS", {u"creativity activity service", u"cas"}},
    }};
    return table;
}

} // namespace

ManageBacProgrammeDetection ManageBacProgrammeDetector::detect(const std::optional<QString> &programmeText,
                                                               const QList<ManageBacCourseRecord> &courses)
{
    QStringList texts;
    if (programmeText)
        texts.append(*programmeText);
    for (const ManageBacCourseRecord &course : courses)
        texts.append(course.name);
    for (const ManageBacCourseRecord &course : courses) {
        if (course.programmeText)
            texts.append(*course.programmeText);
    }
    // Width is not folded here: full-width letters are no evidence.
    const QString text = ManageBacTextFolding::folded(texts.join(u' '), false);

    static const QRegularExpression diploma = pattern(R"(\bib\s*(diploma|dp)\b|\bdp\s*[12]?\b)");
    static const QRegularExpression level = pattern(R"(\b(hl|sl)\b)");
    static const QRegularExpression igcse = pattern(R"(\bigcse\b|\binternational\s+gcse\b)");
    static const QRegularExpression pdp = pattern(R"(\bpdp\s*[-_]?\s*[12]?\b)");
    static const QRegularExpression perspectives = pattern(R"(\b(global\s+perspectives?|gp|gptpd)\b)");

    bool core = false;
    for (const char16_t *word : {u"theory of knowledge", u"tok", u"extended essay", u"cas"})
        core = core || text.contains(QStringView(word));
    const bool ib = diploma.match(text).hasMatch() || level.match(text).hasMatch() || core;
    const bool named = igcse.match(text).hasMatch();
    const bool other = pdp.match(text).hasMatch() || perspectives.match(text).hasMatch();

    if (ib && (named || other))
        return {std::nullopt, ManageBacDetectionConfidence::conflicting};
    if (ib)
        return {Curriculum::ib, ManageBacDetectionConfidence::high};
    if (named)
        return {Curriculum::igcse, ManageBacDetectionConfidence::high};
    if (other)
        return {Curriculum::igcse, ManageBacDetectionConfidence::medium};
    return {std::nullopt, ManageBacDetectionConfidence::low};
}

ManageBacNormalizedCourse ManageBacCourseNormalizer::normalize(const ManageBacCourseRecord &record,
                                                               Curriculum curriculum)
{
    const QString key = ManageBacTextFolding::folded(record.name, true);
    static const QRegularExpression higher = pattern(R"(\bhl\b)");
    static const QRegularExpression standard = pattern(R"(\bsl\b)");

    ManageBacNormalizedCourse result;
    result.curriculum = curriculum;
    if (higher.match(key).hasMatch())
        result.level = CourseLevel::hl;
    else if (standard.match(key).hasMatch())
        result.level = CourseLevel::sl;

    result.requiresReview = true;
    result.canonicalSubject = record.name.trimmed();
    for (const SubjectAliases &row : subjectTable()) {
        const bool found = std::any_of(row.aliases.begin(), row.aliases.end(), [&key](const char16_t *alias) {
            return alias && key.contains(QStringView(alias));
        });
        if (found) {
            result.canonicalSubject = QString::fromUtf16(row.canonical);
            result.requiresReview = false;
            break;
        }
    }
    result.displayName =
        result.level ? result.canonicalSubject + u' ' + result.level->title() : result.canonicalSubject;
    return result;
}
