#include "Onboarding/Entrance/EntranceLandingRegistry.h"

#include "Onboarding/Entrance/EntranceLandingID.h"

#include <QtQml/QQmlEngine>

#include <algorithm>

EntranceLandingRegistry *EntranceLandingRegistry::of(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // One per engine, owned by it: the film and the dashboard it lands on share their engine.
    auto *registry = engine->findChild<EntranceLandingRegistry *>(QString(), Qt::FindDirectChildrenOnly);
    if (!registry) {
        registry = new EntranceLandingRegistry(engine);
        QQmlEngine::setObjectOwnership(registry, QQmlEngine::CppOwnership);
    }
    return registry;
}

void EntranceLandingRegistry::setMark(QQuickItem *item, const QString &name)
{
    removeItem(item);
    if (EntranceLandingIDs::fromName(name))
        m_marks.push_back({name, item, m_nextOrder++});
    Q_EMIT marksChanged();
}

void EntranceLandingRegistry::removeItem(QQuickItem *item)
{
    const auto removed = std::erase_if(m_marks, [item](const Mark &mark) { return mark.item.isNull() || mark.item == item; });
    if (removed > 0) {
            Q_EMIT marksChanged();
    }
}

QVariantMap EntranceLandingRegistry::rects(QQuickItem *target) const
{
    QVariantMap map;
    if (!target)
        return map;
    std::vector<const Mark *> ordered;
    for (const Mark &mark : m_marks)
        ordered.push_back(&mark);
    std::sort(ordered.begin(), ordered.end(), [](const Mark *a, const Mark *b) { return a->order < b->order; });
    for (const Mark *mark : ordered) {
        QQuickItem *item = mark->item.data();
        if (!item || !item->isVisible() || item->window() != target->window())
            continue;
        const QRectF rect = item->mapRectToItem(target, QRectF(0, 0, item->width(), item->height()));
        if (EntranceLandingIDs::isUsable(rect))
            map.insert(mark->name, rect);
    }
    return map;
}

EntranceLandingMark::EntranceLandingMark(QObject *parent) : QObject(parent) {}

EntranceLandingMark::~EntranceLandingMark()
{
    // The marked item is already half destroyed here and its guard cleared: drop every cleared mark.
    if (m_registry)
        m_registry->removeItem(nullptr);
}

void EntranceLandingMark::setMark(const QString &mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (item && !m_registry)
        m_registry = EntranceLandingRegistry::of(qmlEngine(item));
    if (item && m_registry)
        m_registry->setMark(item, mark);
    Q_EMIT markChanged();
}

#include "moc_EntranceLandingRegistry.cpp"
