#include "Intelligence/Priority/AIPriorityAssessment.h"

#include "Intelligence/Planning/AIPlanningText.h"
#include "Intelligence/Planning/AIRegex.h"
#include "Models/TindrelTask.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {
QStringList words(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

bool containsAny(const QString &text, const QStringList &cues, Qt::CaseSensitivity cs)
{
    return std::any_of(cues.begin(), cues.end(), [&](const QString &cue) { return text.contains(cue, cs); });
}

const QStringList &optionalCues()
{
    static const QStringList cues = words({"optional", "if possible", "选做", "自愿"});
    return cues;
}
const QStringList &mandatoryCues()
{
    static const QStringList cues = words({"must submit", "important", "final exam", "必须", "重要", "期末"});
    return cues;
}
} // namespace

AIPriorityInput AIPriorityInput::fromTask(const TindrelTask &task, bool includesStoredPriority)
{
    AIPriorityInput input;
    input.taskID = task.id();
    input.title = task.title();
    QStringList parts;
    for (const QString &part : {task.detailText(), task.notes()})
        if (!part.isEmpty())
            parts.append(part);
    input.requirements = parts.join(QLatin1Char('\n'));
    input.type = task.typeRawValue();
    if (task.hasDeadline())
        input.deadline = task.deadline();
    input.minutes = task.estimatedMinutes();
    input.progress = task.progressFraction();
    input.currentPriority = includesStoredPriority ? task.importance() : 0;
    return input;
}

QString AIPriorityInput::evidenceSource() const
{
    return AIPlanningText::graphemePrefix(title, 200) + QLatin1Char('\n') + AIPlanningText::graphemePrefix(requirements, 1400);
}

std::optional<AIPriorityEvidence::Signal> AIPriorityEvidence::signalFromRawValue(const QString &raw)
{
    if (raw == QLatin1String("mandatory"))
        return Signal::mandatory;
    if (raw == QLatin1String("normal"))
        return Signal::normal;
    if (raw == QLatin1String("optional"))
        return Signal::optional;
    return std::nullopt;
}

QString AIPriorityEvidence::rawValue(Signal signal)
{
    switch (signal) {
    case Signal::mandatory: return QStringLiteral("mandatory");
    case Signal::normal: return QStringLiteral("normal");
    case Signal::optional: return QStringLiteral("optional");
    }
    return QStringLiteral("normal");
}

std::optional<AIPriorityEvidence> AIPriorityEvidence::verified(const QString &source) const
{
    if (signal == Signal::normal)
        return evidence.isEmpty() ? std::optional(*this) : std::nullopt;
    if (evidence.trimmed().isEmpty() || AIPlanningText::graphemeCount(evidence) > 200
        || !source.contains(evidence, Qt::CaseSensitive))
        return std::nullopt;
    const QString lowered = evidence.toLower();
    if (signal == Signal::optional) {
        static const QStringList negations =
            words({"not optional", "not an optional", "non-optional", "非选做", "不是选做", "不可选做"});
        if (containsAny(lowered, negations, Qt::CaseSensitive))
            return std::nullopt;
        if (AIPriorityEngine::groundedImportance(QStringLiteral("optional"), lowered) == QLatin1String("optional"))
            return *this;
        return std::nullopt;
    }
    static const QStringList negations = words({"not mandatory", "not required", "not important", "not a requirement",
                                                "don't have to", "do not have to", "非必做", "不是必做", "不重要", "不必",
                                                "无需"});
    if (containsAny(lowered, negations, Qt::CaseSensitive))
        return std::nullopt;
    // ICU's word boundary, as the rule is written: a Latin word beside Han text still has one.
    if (AIPriorityEngine::groundedImportance(QStringLiteral("mandatory"), lowered) == QLatin1String("mandatory")
        || AIRegex::firstMatch(QStringLiteral("\\b(mandatory|required)\\b"), lowered)
        || lowered.contains(QString::fromUtf8("必做")))
        return *this;
    return std::nullopt;
}

std::optional<AIPriorityEvidence> AIPriorityEvidence::ground(Signal signal, const QString &source)
{
    if (signal == Signal::normal)
        return AIPriorityEvidence{Signal::normal, {}};
    static const QRegularExpression separators(QString::fromUtf8("[\\n.!?。！？;；]"));
    QStringList fragments = source.split(separators);
    for (QString &f : fragments)
        f = f.trimmed();
    const Signal opposite = signal == Signal::mandatory ? Signal::optional : Signal::mandatory;
    for (const QString &f : fragments)
        if (AIPriorityEvidence{opposite, f}.verified(source))
            return std::nullopt;
    for (const QString &f : fragments)
        if (auto passing = AIPriorityEvidence{signal, f}.verified(source))
            return passing;
    return std::nullopt;
}

AIPrioritySuggestion AIPriorityEngine::suggest(std::optional<Date> deadline, const QString &type, qint64 remainingMinutes,
                                               double progress, Date referenceDate, std::optional<qint64> manualPriority,
                                               const QString &semanticSignal)
{
    AIPrioritySuggestion s;
    int score = 0;
    if (deadline) {
        const double hours = deadline->secondsSince(referenceDate) / 3600.0;
        if (hours <= 48) {
            s.reasons.append(QStringLiteral("Due within two days."));
            score += 3;
        } else if (hours <= 168) {
            s.reasons.append(QStringLiteral("Due this week."));
            score += 1;
        }
    }
    if (type == QLatin1String("exam") || type == QLatin1String("ia") || type == QLatin1String("ee")) {
        s.reasons.append(QStringLiteral("Assessment or extended work."));
        score += 1;
    }
    if (progress < 0.5 && remainingMinutes > 119) { // a progress that is no number never fires
        s.reasons.append(QStringLiteral("Substantial work remains."));
        score += 1;
    }
    if (semanticSignal == QLatin1String("mandatory")) {
        s.reasons.append(QStringLiteral("Mandatory or important work in the source."));
        score += 1;
    } else if (semanticSignal == QLatin1String("optional")) {
        s.reasons.append(QStringLiteral("Optional work in the source."));
        score -= 1;
    }
    s.priority = score >= 3 ? 2 : score >= 1 ? 1 : 0;
    if (manualPriority)
        s.priority = std::clamp<qint64>(*manualPriority, 0, 2);
    return s;
}

QString AIPriorityEngine::groundedImportance(const std::optional<QString> &word, const QString &source)
{
    if (word == QStringLiteral("optional") && containsAny(source, optionalCues(), Qt::CaseInsensitive))
        return QStringLiteral("optional");
    if (word == QStringLiteral("mandatory") && containsAny(source, mandatoryCues(), Qt::CaseInsensitive))
        return QStringLiteral("mandatory");
    return QStringLiteral("normal");
}

QString AIPriorityEngine::reasonText(const QString &reason)
{
    static const QHash<QString, QString> chinese{
        {QStringLiteral("Due within two days."), QString::fromUtf8("两天内截止。")},
        {QStringLiteral("Due this week."), QString::fromUtf8("一周内截止。")},
        {QStringLiteral("Assessment or extended work."), QString::fromUtf8("属于考核或长期作业。")},
        {QStringLiteral("Substantial work remains."), QString::fromUtf8("仍有较多工作未完成。")}};
    return chinese.contains(reason) ? TindrelBilingualText::pick(reason, chinese.value(reason)) : reason;
}

AIPriorityAssessment::AIPriorityAssessment(AIPriorityInput in, std::optional<AIPriorityEvidence> verdict, Date now)
    : input(std::move(in))
{
    if (verdict)
        model = verdict->verified(input.evidenceSource());
    local = AIPriorityEngine::suggest(input.deadline, input.type, input.minutes, input.progress, now, std::nullopt,
                                      QStringLiteral("normal"));
    const AIPrioritySuggestion combined = AIPriorityEngine::suggest(
        input.deadline, input.type, input.minutes, input.progress, now, std::nullopt,
        model ? AIPriorityEvidence::rawValue(model->signal) : QStringLiteral("normal"));
    recommendedPriority = local.priority == 2 ? 2 : combined.priority;
}
