#pragma once

#include <QtCore/QString>

/** Why a model answer, a proposal or a plan cannot be used or saved. */
enum class AIOutputError { invalidJSON, invalidDraft, invalidPlan, stalePlan, saveFailed };

/**
 * A failure of the planning, extraction and priority rules or of their state files: one of the
 * output errors, the caller's cancellation, a state path through a symbolic link, or the file
 * system's own error (its text in `detail`).
 */
struct AIFailure
{
    enum class Kind { output, cancelled, unsafeStorage, storage };

    Kind kind = Kind::output;
    AIOutputError output = AIOutputError::invalidPlan;
    QString detail;

    static AIFailure of(AIOutputError error) { return {Kind::output, error, {}}; }
    static AIFailure cancellation() { return {Kind::cancelled, AIOutputError::invalidPlan, {}}; }
    static AIFailure unsafeStorage() { return {Kind::unsafeStorage, AIOutputError::invalidPlan, {}}; }
    static AIFailure storage(QString detail) { return {Kind::storage, AIOutputError::invalidPlan, std::move(detail)}; }

    [[nodiscard]] bool is(AIOutputError error) const { return kind == Kind::output && output == error; }
    /** The text screens show, in English or Chinese by the interface language. */
    [[nodiscard]] QString description() const;

    friend bool operator==(const AIFailure &, const AIFailure &) = default;
};

/** The output error's text in the interface language. */
[[nodiscard]] QString aiOutputErrorDescription(AIOutputError error);
