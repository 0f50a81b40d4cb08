#pragma once

#include "ManageBac/ManageBacConnectionError.h"
#include "ManageBac/ManageBacSite.h"
#include "Platform/Clock.h"
#include "Platform/Result.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class PageScriptRunner;
class QWebEnginePage;
class QWebEngineProfile;
class WebEnginePageScriptHost;

/**
 * Reads one task page's teacher instructions on demand, in a private page of the school's web
 * profile (so it is signed in as the sync is) that is never shown. Only the expected page and
 * redirects inside the student area of the same host load; a sign-in page, another host, a POST,
 * an HTTP error or 15 seconds without an answer end the read. One read at a time per reader.
 */
class ManageBacTaskInstructionReader : public QObject
{
    Q_OBJECT

public:
    /** Why a read ended without an answer. */
    enum class ReadFailure { unsupportedAddress, invalidResponse, cancelled, navigationFailed, scriptFailed };
    /** The text, nothing when the page holds none, or why the read failed. */
    using Outcome = Result<std::optional<QString>, ReadFailure>;

    ManageBacTaskInstructionReader(QWebEngineProfile *profile, std::shared_ptr<Clock> clock,
                                   ManageBacSite site = ManageBacSite::standard(), QObject *parent = nullptr);
    ~ManageBacTaskInstructionReader() override;

    /**
     * Loads the canonical address of `address` and answers once through `done` (possibly at once:
     * a second read while one runs, or an address that is no task page of `schoolHost`, fail
     * with unsupportedAddress and leave the running read alone).
     */
    void read(const QUrl &address, const QString &schoolHost, std::function<void(Outcome)> done);
    /** The caller gave up: the read ends as cancelled and its page goes. */
    void cancel();
    [[nodiscard]] bool isReading() const { return static_cast<bool>(m_done); }

private:
    class ReaderPage;
    friend class ReaderPage;

    [[nodiscard]] bool matchesTarget(const QUrl &url) const;
    void pageLoaded();
    void evaluate(bool second);
    void finish(Outcome outcome);

    QWebEngineProfile *m_profile;
    std::shared_ptr<Clock> m_clock;
    ManageBacSite m_site;
    ReaderPage *m_page = nullptr;
    WebEnginePageScriptHost *m_host = nullptr;
    PageScriptRunner *m_runner = nullptr;
    std::optional<QUrl> m_target;
    std::function<void(Outcome)> m_done;
    std::optional<Clock::TimerId> m_timeout;
    std::optional<Clock::TimerId> m_retry;
    quint64 m_readNumber = 0;
};
