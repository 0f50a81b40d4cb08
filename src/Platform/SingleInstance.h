#pragma once

#include "Platform/Result.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

/** What a second launch asks of the running instance: to come to the front, or to open a file. */
struct SingleInstanceRequest
{
    enum class Kind { Activate, OpenFile };
    Kind kind = Kind::Activate;
    QString path; // absolute, for OpenFile

    /** The first positional argument as a file to open (made absolute against `workingDirectory`), else activate. */
    [[nodiscard]] static SingleInstanceRequest fromArguments(const QStringList &positionalArguments,
                                                             const QString &workingDirectory);
    /** "activate\n" or "open <absolute path>\n"; nullopt for a path that cannot be sent. */
    [[nodiscard]] std::optional<QByteArray> encoded() const;
    /** Parses one received line (without its newline); nullopt for anything but the two requests. */
    [[nodiscard]] static std::optional<SingleInstanceRequest> parse(const QByteArray &line);

    friend bool operator==(const SingleInstanceRequest &, const SingleInstanceRequest &) = default;
};

/**
 * Keeps one running instance per user and application identifier. The first launch holds a lock
 * file and listens on a local socket in a folder only the user can write (the runtime folder, or
 * a private folder of our own when XDG_RUNTIME_DIR is unset); a later launch hands its request to
 * it and exits. The server accepts one line per connection, at most `maxRequestBytes`, from a
 * peer of the same user, and only "activate" or "open <absolute path>"; anything else is refused
 * and the connection closed. At most `maxHeldConnections` are served at once; the rest wait in
 * the socket's queue, so a flood of connections never runs the process out of file descriptors
 * (which would make the server stop listening for good).
 */
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxRequestBytes = 8192;
    static constexpr int maxHeldConnections = 16;

    /** `applicationIdentifier` names the instance; tests use their own. */
    explicit SingleInstance(const QString &applicationIdentifier, QObject *parent = nullptr);
    ~SingleInstance() override;

    /** The socket path for the current user and `applicationIdentifier`; empty when no private folder can be had. */
    [[nodiscard]] static QString serverName(const QString &applicationIdentifier);
    /**
     * The folder of the socket and its lock: XDG_RUNTIME_DIR when set and private, else
     * "Tindrel" in the user's cache folder, created 0700. Never a folder other users can write.
     */
    [[nodiscard]] static Result<QString> privateFolder();

    /**
     * Tries to become the running instance. True: this process is it and now listens (a stale
     * socket of a crashed instance is replaced). False: another instance runs (send to it), or
     * listening failed (see error()).
     */
    [[nodiscard]] bool listen();
    [[nodiscard]] bool isListening() const;
    /** After a failed listen(): a running process holds the lock (it may still not answer). */
    [[nodiscard]] bool heldElsewhere() const { return m_heldElsewhere; }
    [[nodiscard]] QString error() const { return m_error; }
    /** Connections being read or answered now; never more than `maxHeldConnections`. */
    [[nodiscard]] int heldConnections() const { return m_held; }

    /** Hands `request` to the running instance and waits up to `timeoutMs` for its answer (blocking). */
    [[nodiscard]] static Result<void> send(const QString &applicationIdentifier, const SingleInstanceRequest &request,
                                           int timeoutMs = 3000);

Q_SIGNALS:
    void activateRequested();
    void openFileRequested(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_identifier;
    QString m_error;
    bool m_heldElsewhere = false;
    int m_held = 0;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
