#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class QFileSystemWatcher;
class QSocketNotifier;

/**
 * The kernel's word that memory is short, as one signal. A pressure-stall trigger where one can be
 * armed: the whole system's ("pressure/memory" of /proc), else the process's own control group's
 * ("memory.pressure"); without either, a rise of the group's "memory.events" counters (reclaim at
 * its high or max limit, an out-of-memory kill). Nothing is watched before `start()`.
 */
class MemoryPressureSource : public QObject
{
    Q_OBJECT

public:
    /** Where the kernel's files are; tests point them at folders of their own. */
    struct Paths
    {
        QString proc = QStringLiteral("/proc");
        QString cgroup = QStringLiteral("/sys/fs/cgroup");
    };
    /** Stalls of 150 ms in a window of 2 s; unprivileged triggers must use whole multiples of 2 s. */
    static inline const QByteArray trigger = QByteArrayLiteral("some 150000 2000000");

    /** Over the kernel's own files. */
    explicit MemoryPressureSource(QObject *parent = nullptr);
    explicit MemoryPressureSource(Paths paths, QObject *parent = nullptr);
    ~MemoryPressureSource() override;

    /** Arms the first source that answers, once; later calls change nothing. False when none did. */
    bool start();
    /** The file being watched, empty before `start()` or when nothing could be. */
    [[nodiscard]] QString watchedFile() const { return m_watched; }

Q_SIGNALS:
    /** Memory is short now; emitted again as long as it stays so (at most once a trigger window). */
    void pressure();

private:
    [[nodiscard]] QString controlGroup() const;
    bool armTrigger(const QString &file);
    bool watchEvents(const QString &file);
    void eventsChanged();
    [[nodiscard]] QHash<QByteArray, qint64> readEvents() const;

    Paths m_paths;
    bool m_started = false;
    QString m_watched;
    int m_triggerFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QHash<QByteArray, qint64> m_events;
};
