#include "Platform/NotificationCenter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

NotificationCenter::NotificationCenter(QObject *parent) : QObject(parent) {}

NotificationCenter::~NotificationCenter()
{
    for (const auto &entry : m_entries)
        entry->removed = true;
}

NotificationCenter *NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = [] {
        auto *c = new NotificationCenter;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            if (c->thread() != app->thread())
                c->moveToThread(app->thread());
            // Observers' captures may refer to objects torn down with the application.
            QObject::connect(app, &QObject::destroyed, c, [c] { c->m_entries.clear(); }, Qt::DirectConnection);
        }
        return c;
    }();
    return center;
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(const QString &name, QObject *context,
                                                                  Observer observer)
{
    Q_ASSERT(QThread::currentThread() == thread());
    auto entry = std::make_shared<Entry>();
    entry->token = m_nextToken++;
    entry->name = name;
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->observer = std::move(observer);
    if (context)
        entry->contextWatch = connect(context, &QObject::destroyed, this,
                                      [this, token = entry->token] { removeObserver(token); });
    m_entries.push_back(std::move(entry));
    return m_entries.back()->token;
}

void NotificationCenter::removeObserver(ObserverToken token)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->token == token) {
            retire(**it);
            m_entries.erase(it);
            return;
        }
    }
}

void NotificationCenter::removeObservers(const QObject *context)
{
    if (!context)
        return;
    std::erase_if(m_entries, [context](const std::shared_ptr<Entry> &entry) {
        if (entry->hasContext && entry->context == context) {
            retire(*entry);
            return true;
        }
        return false;
    });
}

void NotificationCenter::retire(Entry &entry)
{
    entry.removed = true;
    QObject::disconnect(entry.contextWatch);
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, name, userInfo] { deliver(name, userInfo); }, Qt::QueuedConnection);
        return;
    }
    deliver(name, userInfo);
}

void NotificationCenter::deliver(const QString &name, const QVariantMap &userInfo)
{
    // A snapshot: observers added during delivery wait for the next post; removed ones are skipped.
    const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
    QPointer<NotificationCenter> self(this);
    for (const auto &entry : snapshot) {
        if (entry->removed || (entry->hasContext && !entry->context))
            continue;
        if (!entry->name.isEmpty() && entry->name != name)
            continue;
        entry->observer(name, userInfo);
        if (!self)
            return;
    }
    Q_EMIT posted(name, userInfo);
}

#include "moc_NotificationCenter.cpp"
