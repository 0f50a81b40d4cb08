#include "Platform/MemoryPressureSource.h"

#include "Platform/SafeFileReader.h"

#include <QtCore/QFile>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QSocketNotifier>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The file systems a pressure-stall file lives on; a plain file elsewhere takes a trigger's text
// without complaint and never fires.
constexpr long procMagic = 0x9fa0;
constexpr long cgroup2Magic = 0x63677270;

// The counters that rise when the group's memory runs out.
const QList<QByteArray> pressureCounters{"high", "max", "oom", "oom_kill"};

} // namespace

MemoryPressureSource::MemoryPressureSource(QObject *parent) : MemoryPressureSource(Paths{}, parent) {}

MemoryPressureSource::MemoryPressureSource(Paths paths, QObject *parent) : QObject(parent), m_paths(std::move(paths)) {}

MemoryPressureSource::~MemoryPressureSource()
{
    delete m_notifier;
    if (m_triggerFd >= 0)
        ::close(m_triggerFd);
}

bool MemoryPressureSource::start()
{
    if (m_started)
        return !m_watched.isEmpty();
    m_started = true;
    const QString group = controlGroup();
    if (armTrigger(m_paths.proc + QStringLiteral("/pressure/memory")))
        return true;
    if (!group.isEmpty() && armTrigger(group + QStringLiteral("/memory.pressure")))
        return true;
    return !group.isEmpty() && watchEvents(group + QStringLiteral("/memory.events"));
}

QString MemoryPressureSource::controlGroup() const
{
    // The unified hierarchy's line, "0::/user.slice/…".
    const auto bytes = SafeFileReader::read(m_paths.proc + QStringLiteral("/self/cgroup"), 64 * 1024);
    if (!bytes)
        return {};
    for (const QByteArray &line : bytes->split('\n')) {
        if (line.startsWith("0::/")) {
            const QString relative = QString::fromLocal8Bit(line.mid(3)).trimmed();
            if (relative.contains(QLatin1String("/../")) || relative.endsWith(QLatin1String("/..")))
                return {};
            return m_paths.cgroup + (relative == QLatin1String("/") ? QString() : relative);
        }
    }
    return {};
}

bool MemoryPressureSource::armTrigger(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct statfs volume {};
    const bool kernelFile = ::fstatfs(fd, &volume) == 0 && (long(volume.f_type) == procMagic || long(volume.f_type) == cgroup2Magic);
    // The kernel wants the trigger's text with its terminating zero.
    if (!kernelFile || ::write(fd, trigger.constData(), std::size_t(trigger.size()) + 1) < 0) {
        ::close(fd);
        return false;
    }
    m_triggerFd = fd;
    m_watched = file;
    // A fired trigger shows as an exceptional condition (POLLPRI) on the file.
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Exception);
    connect(m_notifier, &QSocketNotifier::activated, this, &MemoryPressureSource::pressure);
    return true;
}

bool MemoryPressureSource::watchEvents(const QString &file)
{
    if (!SafeFileReader::read(file, 64 * 1024))
        return false;
    m_watcher = new QFileSystemWatcher(this);
    if (!m_watcher->addPath(file)) {
        delete std::exchange(m_watcher, nullptr);
        return false;
    }
    m_watched = file;
    m_events = readEvents();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &MemoryPressureSource::eventsChanged);
    return true;
}

QHash<QByteArray, qint64> MemoryPressureSource::readEvents() const
{
    QHash<QByteArray, qint64> counters;
    const auto bytes = SafeFileReader::read(m_watched, 64 * 1024);
    if (!bytes)
        return counters;
    for (const QByteArray &line : bytes->split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const qint64 value = fields.size() == 2 ? fields[1].toLongLong(&ok) : 0;
        if (ok)
            counters.insert(fields[0], value);
    }
    return counters;
}

void MemoryPressureSource::eventsChanged()
{
    const QHash<QByteArray, qint64> now = readEvents();
    const bool rose = std::any_of(pressureCounters.begin(), pressureCounters.end(),
                                  [&](const QByteArray &key) { return now.value(key) > m_events.value(key); });
    if (!now.isEmpty())
        m_events = now;
    if (rose)
        Q_EMIT pressure();
}

#include "moc_MemoryPressureSource.cpp"
