#pragma once

#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

class TindrelTask;

/** What the priority advisor knows about one task. */
struct AIPriorityInput
{
    QUuid taskID;
    QString title;
    QString requirements; // the trimmed detail and the notes, one line feed apart
    QString type;
    std::optional<Date> deadline;
    qint64 minutes = 0;
    double progress = 0;
    qint64 currentPriority = 0;

    /** Every caller passes true: the stored priority is part of what must not change before applying. */
    [[nodiscard]] static AIPriorityInput fromTask(const TindrelTask &task, bool includesStoredPriority);
    /** The only text the model is shown and its verdict is tested against: title, line feed, requirements. */
    [[nodiscard]] QString evidenceSource() const;
    friend bool operator==(const AIPriorityInput &, const AIPriorityInput &) = default;
};

/** A model verdict with the verbatim excerpt of the source that supports it. */
struct AIPriorityEvidence
{
    enum class Signal { mandatory, normal, optional };

    Signal signal = Signal::normal;
    QString evidence;

    [[nodiscard]] static std::optional<Signal> signalFromRawValue(const QString &raw);
    [[nodiscard]] static QString rawValue(Signal signal);
    /** This evidence when `source` supports it. */
    [[nodiscard]] std::optional<AIPriorityEvidence> verified(const QString &source) const;
    /** Evidence for the bare verdict from the source's own sentences; none when absent or contradicted. */
    [[nodiscard]] static std::optional<AIPriorityEvidence> ground(Signal signal, const QString &source);
    friend bool operator==(const AIPriorityEvidence &, const AIPriorityEvidence &) = default;
};

struct AIPrioritySuggestion
{
    qint64 priority = 0;
    QStringList reasons; // the English reason keys of the rules that fired, in rule order
    friend bool operator==(const AIPrioritySuggestion &, const AIPrioritySuggestion &) = default;
};

/** The local rules: deadline, kind of task, remaining work, and a grounded verdict. */
namespace AIPriorityEngine {
/** `manualPriority`, which no caller passes, wins outright when given (clamped to 0…2). */
[[nodiscard]] AIPrioritySuggestion suggest(std::optional<Date> deadline, const QString &type, qint64 remainingMinutes,
                                           double progress, Date referenceDate, std::optional<qint64> manualPriority,
                                           const QString &semanticSignal);
/** "optional" or "mandatory" only when the word is exactly that and the source holds one of its cues; else "normal". */
[[nodiscard]] QString groundedImportance(const std::optional<QString> &word, const QString &source);
/** The four local reasons in Chinese, for the per-task priority control. */
[[nodiscard]] QString reasonText(const QString &reason);
} // namespace AIPriorityEngine

/** Local rules combined with a verified model verdict. */
struct AIPriorityAssessment
{
    AIPriorityInput input;
    AIPrioritySuggestion local;
    std::optional<AIPriorityEvidence> model;
    qint64 recommendedPriority = 0;

    AIPriorityAssessment(AIPriorityInput input, std::optional<AIPriorityEvidence> model, Date now);
    friend bool operator==(const AIPriorityAssessment &, const AIPriorityAssessment &) = default;
};
