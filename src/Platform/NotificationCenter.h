#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <vector>

/**
 * In-process named notifications ("tindrel.create-task") with a QVariantMap of user information.
 *
 * Observers are called on the centre's thread (the main thread): a post from that thread calls
 * them before post() returns, in the order they were added; a post from any other thread is
 * queued to it. Observers are added and removed on the main thread only; an observer removed
 * while a notification is being delivered is not called for it any more.
 */
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    using Observer = std::function<void(const QString &name, const QVariantMap &userInfo)>;
    /** Identifies one observer for removeObserver(); 0 is never handed out. */
    using ObserverToken = quint64;

    explicit NotificationCenter(QObject *parent = nullptr);
    ~NotificationCenter() override;

    /** The process-wide centre, created on first use and living on the main thread. */
    [[nodiscard]] static NotificationCenter *defaultCenter();

    /**
     * Calls `observer` for every post of `name` (an empty name: every post) until it is removed or
     * `context` (when given) is destroyed.
     */
    ObserverToken addObserver(const QString &name, QObject *context, Observer observer);
    void removeObserver(ObserverToken token);
    /** Removes every observer added with `context`. */
    void removeObservers(const QObject *context);

    /** Delivers `name` to its observers; callable from any thread. */
    void post(const QString &name, const QVariantMap &userInfo = {});

Q_SIGNALS:
    /** Emitted after the observers of each delivered notification ran. */
    void posted(const QString &name, const QVariantMap &userInfo);

private:
    struct Entry
    {
        ObserverToken token = 0;
        QString name;
        QPointer<QObject> context;
        bool hasContext = false;
        Observer observer;
        QMetaObject::Connection contextWatch;
        bool removed = false;
    };
    void deliver(const QString &name, const QVariantMap &userInfo);
    static void retire(Entry &entry);

    std::vector<std::shared_ptr<Entry>> m_entries;
    ObserverToken m_nextToken = 1;
};
