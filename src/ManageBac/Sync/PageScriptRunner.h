#pragma once

#include "ManageBac/Sync/PageScript.h"
#include "Platform/Result.h"

#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class Clock;
class PageScriptHost;

/** Why a page script gave no answer. */
enum class PageScriptFailure {
    /** The script threw or its promise rejected (the page is not what it expects). */
    ScriptFailed,
    /** It answered null, undefined or something else than its answer kind. */
    InvalidResponse,
    /** Its text is not JSON. */
    MalformedJson,
    /** It ran past its watchdog; a later answer is dropped. */
    TimedOut,
    /** A page load started, or the owner moved on, before it answered; callers ignore this. */
    Abandoned,
};

/** A call that ended without an answer; the caller decides what the sync does about it. */
struct PageScriptError
{
    PageScriptFailure failure = PageScriptFailure::ScriptFailed;
    /** For diagnosis only: the script's thrown message or what the answer was. */
    QString message;
};

/** A script's answer: the decoded JSON value (null for the JSON text "null"), or why there is none. */
using PageScriptAnswer = Result<QJsonValue, PageScriptError>;

/**
 * Runs page scripts as asynchronous function bodies in the isolated world of one page: named
 * arguments go in as one JSON literal, the script's promise is awaited in the page, and its answer
 * comes back through a slot of its own that only the isolated world can read. Each call has a
 * watchdog, and a page load (or `advanceGeneration()`) ends every call still running.
 */
class PageScriptRunner : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(PageScriptAnswer)>;

    PageScriptRunner(PageScriptHost *host, std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~PageScriptRunner() override;

    /**
     * Runs `script` with `arguments` (its declared parameters; others are ignored). `done` is called
     * once, later, unless the runner is destroyed first. `watchdog` replaces the script's own.
     */
    void run(PageScript script, const QJsonObject &arguments, Completion done,
             std::optional<std::chrono::milliseconds> watchdog = std::nullopt);

    /** What `run()` does for a script given as its body, parameters and answer kind (0 ms: no watchdog). */
    void runBody(const QString &name, const QString &body, const QStringList &parameters, PageScriptAnswerKind kind,
                 const QJsonObject &arguments, std::chrono::milliseconds watchdog, Completion done);

    /**
     * A factor on the readers' own waits for the site (1: the site's real pace). Fixture sites
     * answer at once, so their tests need not wait as long as a school's server may take.
     */
    void setPatience(double factor) { m_patience = factor > 0 ? factor : 1; }

    /** The generation of the current page; answers are only delivered within their generation. */
    [[nodiscard]] qint64 pageLoadGeneration() const { return m_generation; }
    /** Starts a new generation: every running call ends as `Abandoned`, its late answer dropped. */
    void advanceGeneration();

    /** The text the page evaluates for one call; visible for tests of the argument passing. */
    [[nodiscard]] static QString launchSource(const QString &body, const QStringList &parameters,
                                              const QJsonObject &arguments, const QString &slot);

private:
    struct Call;

    void poll(quint64 id);
    void finish(quint64 id, PageScriptAnswer answer);
    void settle(quint64 id, const QVariant &state);

    QPointer<PageScriptHost> m_host;
    std::shared_ptr<Clock> m_clock;
    double m_patience = 1;
    std::unordered_map<quint64, std::unique_ptr<Call>> m_calls;
    quint64 m_nextId = 1;
    qint64 m_generation = 0;
};
