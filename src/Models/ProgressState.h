#pragma once

#include "Models/ProgressKind.h"

#include <QtCore/QString>

#include <optional>

/** A task's progress: a completed fraction or a named stage. Never stored as such. */
class ProgressState
{
public:
    [[nodiscard]] static ProgressState percentage(double fraction) { return ProgressState(fraction); }
    [[nodiscard]] static ProgressState stage(const QString &name) { return ProgressState(name); }

    [[nodiscard]] ProgressKind kind() const { return m_kind; }
    [[nodiscard]] bool isStage() const { return m_kind == ProgressKind::stage; }
    [[nodiscard]] std::optional<double> percentageValue() const;
    [[nodiscard]] std::optional<QString> stageValue() const;
    /** "Progress" or "Stage", localised. */
    [[nodiscard]] QString label() const;
    /** The percent text of the fraction, or the stage name shown in the interface language. */
    [[nodiscard]] QString valueText() const;

    friend bool operator==(const ProgressState &, const ProgressState &) = default;

private:
    explicit ProgressState(double fraction) : m_kind(ProgressKind::percentage), m_fraction(fraction) {}
    explicit ProgressState(const QString &name) : m_kind(ProgressKind::stage), m_stageName(name) {}

    ProgressKind::Value m_kind;
    double m_fraction = 0.0;
    QString m_stageName;
};
