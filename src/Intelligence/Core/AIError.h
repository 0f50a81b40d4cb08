#pragma once

#include <QtCore/QString>

class LocalAIError;
struct AIFailure;

/**
 * Every failure an AI back-end, the router or the structured reader reports. The cases of the
 * remote client, the local model and structured output live in one enumeration so that a caller
 * handles one error type whatever back-end answered; `description()` is the text screens show.
 */
enum class AIErrorCode {
    // remote and on-device back-ends
    missingAPIKey,    // payload: the back-end's name
    invalidEndpoint,  // payload: the base URL as entered
    insecureEndpoint, // payload: the back-end's name; a key would travel over plain http
    appleUnavailable, // payload: a ready text of the on-device engine
    httpError,        // status and payload: the service's message
    emptyReply,
    incompleteReply,
    transport, // payload: the network layer's description
    timedOut,
    replyTooLarge, // payload: the limit in MiB
    invalidAPIKey, // payload: the back-end's name; the key holds a line break or another control character
    // local model
    verificationFailed, // payload: the local model error's text
    insufficientStorage,
    unsafeStorage,
    invalidManifest,
    modelNotInstalled,
    invalidRequest,
    runtimeUnavailable,
    runtimeBusy,
    contextTooLong,
    invalidResponse,
    // structured output
    invalidJSON,
    invalidDraft,
    invalidPlan,
    stalePlan,
    saveFailed,
    stateStorage, // payload: the file system's description

    // the caller stopped the work
    cancelled,
};

struct AIError
{
    AIErrorCode code = AIErrorCode::invalidResponse;
    QString payload;
    int status = 0;

    static AIError of(AIErrorCode code, QString payload = {}) { return AIError{code, std::move(payload), 0}; }
    static AIError http(int status, QString message) { return AIError{AIErrorCode::httpError, std::move(message), status}; }
    static AIError cancellation() { return of(AIErrorCode::cancelled); }
    /** The same failure of model storage, downloads or the local runtime. */
    static AIError fromLocal(const LocalAIError &error);
    /** The same failure of the planning, extraction and priority rules. */
    static AIError fromFailure(const AIFailure &failure);

    [[nodiscard]] bool is(AIErrorCode c) const { return code == c; }
    /** The text a screen shows, in English or Chinese by the preferred locale. */
    [[nodiscard]] QString description() const;

    friend bool operator==(const AIError &, const AIError &) = default;
};
