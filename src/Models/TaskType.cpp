#include "Models/TaskType.h"

#include "Models/ModelText.h"
#include "Models/SubjectLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <span>

namespace {

struct StageName
{
    const char *english;
    const char16_t *alias; // nullptr when the stage has none
};

// Every stage any type offers, plus older names that stored tasks may still carry.
constexpr StageName stageNames[] = {
    {QT_TRANSLATE_NOOP("Tindrel", "Research Question"), u"研究问题"},
    {QT_TRANSLATE_NOOP("Tindrel", "Method"), u"方法"},
    {QT_TRANSLATE_NOOP("Tindrel", "Methodology"), u"方法设计"},
    {QT_TRANSLATE_NOOP("Tindrel", "Data Collection"), u"数据收集"},
    {QT_TRANSLATE_NOOP("Tindrel", "Analysis"), u"分析"},
    {QT_TRANSLATE_NOOP("Tindrel", "Evaluation"), u"评估"},
    {QT_TRANSLATE_NOOP("Tindrel", "Final Submission"), u"最终提交"},
    {QT_TRANSLATE_NOOP("Tindrel", "Final"), u"最终版"},
    {QT_TRANSLATE_NOOP("Tindrel", "Topic"), u"选题"},
    {QT_TRANSLATE_NOOP("Tindrel", "Research"), u"研究"},
    {QT_TRANSLATE_NOOP("Tindrel", "Outline"), u"大纲"},
    {QT_TRANSLATE_NOOP("Tindrel", "Draft"), u"草稿"},
    {QT_TRANSLATE_NOOP("Tindrel", "Reflection"), u"反思"},
    {QT_TRANSLATE_NOOP("Tindrel", "Supervisor Feedback"), u"导师反馈"},
    {QT_TRANSLATE_NOOP("Tindrel", "Final Reflection"), u"最终反思"},
    {QT_TRANSLATE_NOOP("Tindrel", "Prompt"), u"题目"},
    {QT_TRANSLATE_NOOP("Tindrel", "Objects"), u"对象"},
    {QT_TRANSLATE_NOOP("Tindrel", "Commentary"), u"评述"},
    {QT_TRANSLATE_NOOP("Tindrel", "Submission"), u"提交"},
    {QT_TRANSLATE_NOOP("Tindrel", "Plan"), u"计划"},
    {QT_TRANSLATE_NOOP("Tindrel", "Experience"), u"体验"},
    {QT_TRANSLATE_NOOP("Tindrel", "Evidence"), u"证据"},
    {QT_TRANSLATE_NOOP("Tindrel", "Complete"), u"完成"},
    {QT_TRANSLATE_NOOP("Tindrel", "Not started"), u"未开始"},
    {QT_TRANSLATE_NOOP("Tindrel", "In progress"), u"进行中"},
    {QT_TRANSLATE_NOOP("Tindrel", "Review"), u"检查"},
    {QT_TRANSLATE_NOOP("Tindrel", "Submitted"), u"已提交"},
    {QT_TRANSLATE_NOOP("Tindrel", "Planning"), nullptr},
    {QT_TRANSLATE_NOOP("Tindrel", "Revision"), u"复习"},
    {QT_TRANSLATE_NOOP("Tindrel", "Practice"), u"练习"},
    {QT_TRANSLATE_NOOP("Tindrel", "Ready"), u"准备好"},
    {QT_TRANSLATE_NOOP("Tindrel", "Planned"), u"已计划"},
    {QT_TRANSLATE_NOOP("Tindrel", "Prepared"), u"已准备"},
    {QT_TRANSLATE_NOOP("Tindrel", "Brief"), u"任务要求"},
    {QT_TRANSLATE_NOOP("Tindrel", "Feedback"), u"反馈"},
    {QT_TRANSLATE_NOOP("Tindrel", "Preparation"), u"准备"},
    {QT_TRANSLATE_NOOP("Tindrel", "Practical"), u"实验实践"},
    {QT_TRANSLATE_NOOP("Tindrel", "Results"), u"结果"},
    {QT_TRANSLATE_NOOP("Tindrel", "Content Review"), u"知识复习"},
    {QT_TRANSLATE_NOOP("Tindrel", "Past Papers"), u"历年真题"},
    {QT_TRANSLATE_NOOP("Tindrel", "Weak Areas"), u"薄弱环节"},
};

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

std::optional<TaskType> TaskType::fromRawValue(QStringView raw)
{
    for (TaskType type : allCases()) {
        if (type.rawValue() == raw)
            return type;
    }
    return std::nullopt;
}

QString TaskType::rawValue() const
{
    switch (m_value) {
    case assignment: return QStringLiteral("assignment");
    case practical: return QStringLiteral("practical");
    case revision: return QStringLiteral("revision");
    case ia: return QStringLiteral("ia");
    case ee: return QStringLiteral("ee");
    case tok: return QStringLiteral("tok");
    case cas: return QStringLiteral("cas");
    case exam: return QStringLiteral("exam");
    case event: return QStringLiteral("event");
    case custom: return QStringLiteral("custom");
    }
    return QStringLiteral("custom");
}

QString TaskType::title() const
{
    switch (m_value) {
    case assignment: return ModelText::text("Assignment");
    case practical: return ModelText::text("Practical");
    case revision: return ModelText::text("Revision");
    case ia: return QStringLiteral("IA");
    case ee: return QStringLiteral("EE");
    case tok: return QStringLiteral("TOK");
    case cas: return QStringLiteral("CAS");
    case exam: return ModelText::text("Exam");
    case event: return ModelText::text("Event");
    case custom: return ModelText::text("Custom");
    }
    return {};
}

QString TaskType::symbol() const
{
    switch (m_value) {
    case assignment: return QStringLiteral("doc.richtext.fill");
    case practical: return QStringLiteral("testtube.2");
    case revision: return QStringLiteral("books.vertical.fill");
    case ia: return QStringLiteral("flask.fill");
    case ee: return QStringLiteral("book.pages.fill");
    case tok: return QStringLiteral("lightbulb.max.fill");
    case cas: return QStringLiteral("heart.text.square.fill");
    case exam: return QStringLiteral("checkmark.seal.fill");
    case event: return QStringLiteral("calendar");
    case custom: return QStringLiteral("square.and.pencil");
    }
    return {};
}

ModelColor TaskType::tint() const
{
    switch (m_value) {
    case assignment:
    case ia: return ModelColors::blue();
    case practical:
    case ee: return ModelColors::green();
    case revision:
    case tok: return ModelColors::amber();
    case cas: return ModelColors::systemPink();
    case exam: return ModelColors::systemPurple();
    case event: return ModelColors::systemTeal();
    case custom: return ModelColors::ink();
    }
    return ModelColors::ink();
}

QString TaskType::titlePlaceholder() const
{
    switch (m_value) {
    case assignment: return ModelText::text("Physics Assignment");
    case practical: return ModelText::text("Physics Practical");
    case revision: return ModelText::text("Math Revision");
    case ia: return QStringLiteral("Physics IA");
    case ee: return QStringLiteral("EE");
    case tok: return ModelText::text("TOK Exhibition");
    case cas: return ModelText::text("CAS Reflection");
    case exam: return ModelText::text("Math Mock Exam");
    case event: return ModelText::text("University Talk");
    case custom: return ModelText::text("Read Chapter 5");
    }
    return {};
}

ProgressState TaskType::defaultProgressState() const
{
    switch (m_value) {
    case practical:
    case revision:
    case ia:
    case ee:
    case tok:
    case cas: return ProgressState::stage(defaultStage());
    case assignment:
    case exam:
    case event:
    case custom: break;
    }
    return ProgressState::percentage(0.0);
}

bool TaskType::usesDeadlineByDefault() const
{
    return m_value != revision && m_value != cas && m_value != custom;
}

int TaskType::recommendedDeadlineOffset() const
{
    switch (m_value) {
    case assignment: return 7;
    case practical: return 14;
    case ia: return 30;
    case ee: return 90;
    case tok: return 30;
    case exam: return 21;
    case event: return 14;
    case revision:
    case cas:
    case custom: return 0;
    }
    return 0;
}

bool TaskType::tracksProgressByDefault() const
{
    return m_value != exam && m_value != event && m_value != custom;
}

namespace {

/** The English stage names of a type, in order; the first is where a new task starts. */
std::span<const char *const> typeStages(TaskType type)
{
    static constexpr const char *assignmentStages[] = {"Not started", "In progress", "Review", "Submitted"};
    static constexpr const char *practicalStages[] = {"Plan", "Preparation", "Practical", "Results", "Evaluation"};
    static constexpr const char *revisionStages[] = {"Plan", "Content Review", "Past Papers", "Weak Areas", "Ready"};
    static constexpr const char *iaStages[] = {"Research Question", "Methodology", "Data Collection", "Analysis",
                                               "Evaluation", "Final Submission"};
    static constexpr const char *eeStages[] = {"Topic", "Research Question", "Outline", "Draft", "Supervisor Feedback",
                                               "Final Reflection"};
    static constexpr const char *tokStages[] = {"Prompt", "Objects", "Commentary", "Final Submission"};
    static constexpr const char *casStages[] = {"Plan", "Experience", "Evidence", "Reflection", "Complete"};
    static constexpr const char *examStages[] = {"Planning", "Revision", "Practice", "Ready"};
    static constexpr const char *eventStages[] = {"Planned", "Prepared", "Complete"};
    static constexpr const char *customStages[] = {"Not started", "In progress", "Review", "Complete"};
    switch (type) {
    case TaskType::assignment: return assignmentStages;
    case TaskType::practical: return practicalStages;
    case TaskType::revision: return revisionStages;
    case TaskType::ia: return iaStages;
    case TaskType::ee: return eeStages;
    case TaskType::tok: return tokStages;
    case TaskType::cas: return casStages;
    case TaskType::exam: return examStages;
    case TaskType::event: return eventStages;
    case TaskType::custom: return customStages;
    }
    return {};
}

} // namespace

QStringList TaskType::stageOptions() const
{
    QStringList names;
    for (const char *name : typeStages(*this))
        names.append(ModelText::text(name));
    return names;
}

QString TaskType::defaultStage() const
{
    // Every new and every imported task asks for it: only the first name is translated.
    return ModelText::text(typeStages(*this).front());
}

QString TaskType::defaultTitle(const QString &subject) const
{
    if (subject.isEmpty() || subject == QStringView(SubjectLibrary::generalSubjectKey) || subject == u"General")
        return titlePlaceholder();
    switch (m_value) {
    case assignment: return ModelText::format("default_assignment_title_format", {subject});
    case practical: return ModelText::format("default_practical_title_format", {subject});
    case revision: return ModelText::format("default_revision_title_format", {subject});
    case exam: return ModelText::format("default_exam_title_format", {subject});
    case ia: return subject + QStringLiteral(" IA");
    case ee: return QStringLiteral("EE");
    case tok: return ModelText::text("TOK Exhibition");
    case cas: return ModelText::text("CAS Reflection");
    case event:
    case custom: return titlePlaceholder();
    }
    return titlePlaceholder();
}

QStringList TaskType::subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                     const QStringList &selectedExtraLearning) const
{
    const auto only = [&](const QString &core) {
        return selectedSubjects.contains(core) ? QStringList{core} : QStringList{};
    };
    switch (m_value) {
    case ee: return only(QStringLiteral("EE"));
    case tok: return only(QStringLiteral("TOK"));
    case cas: return only(QStringLiteral("CAS"));
    case event:
    case custom:
        return tindrelOrderedUnique(QStringList{QStringView(SubjectLibrary::generalSubjectKey).toString()} + selectedSubjects
                                    + selectedExtraLearning);
    case assignment:
    case practical:
    case revision:
    case ia:
    case exam: break;
    }
    QStringList options;
    for (const QString &subject : selectedSubjects) {
        if (!SubjectLibrary::isCoreSubject(subject, curriculum))
            options.append(subject);
    }
    return options;
}

QList<TaskType> TaskType::availableTypes(Curriculum curriculum, const QStringList &selectedSubjects)
{
    QList<TaskType> types;
    if (curriculum == Curriculum::igcse) {
        if (!selectedSubjects.isEmpty())
            types << assignment << practical << revision << exam;
    } else {
        const bool hasSubject = std::any_of(selectedSubjects.begin(), selectedSubjects.end(), [](const QString &s) {
            return !SubjectLibrary::isCoreSubject(s, Curriculum::ib);
        });
        if (hasSubject)
            types << assignment << ia << exam;
        if (selectedSubjects.contains(QStringLiteral("EE")))
            types << ee;
        if (selectedSubjects.contains(QStringLiteral("TOK")))
            types << tok;
        if (selectedSubjects.contains(QStringLiteral("CAS")))
            types << cas;
    }
    types << event << custom;
    return types;
}

std::optional<QString> TaskType::normalizedCustomName(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty() || trimmed.toUtf8().size() > 192 || graphemeCount(trimmed) > 48)
        return std::nullopt;
    for (char32_t c : trimmed.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || isLineBreak(c))
            return std::nullopt;
    }
    return trimmed;
}

QString TaskType::localizedStageName(const QString &storedName)
{
    for (const StageName &entry : stageNames) {
        if (storedName == QLatin1String(entry.english) || (entry.alias && storedName == QStringView(entry.alias)))
            return QCoreApplication::translate("Tindrel", entry.english);
    }
    return storedName;
}

QStringList tindrelOrderedUnique(const QStringList &texts)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &text : texts) {
        if (!seen.contains(text)) {
            seen.insert(text);
            result.append(text);
        }
    }
    return result;
}
