#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

/**
 * Services reach QML as foreign singletons whose instance each engine is handed by whoever made it
 * (the composition root, or a test), so no service carries QML macros and nothing is kept in a
 * static slot. A module's header registers one singleton per service its views use:
 *
 *     struct TaskServicesSingleton
 *     {
 *         Q_GADGET
 *         TINDREL_QML_SINGLETON(TaskServices, TaskServices)
 *     };
 *
 * Q_GADGET stays on a line of its own: automatic moc picks the headers it runs on by that word.
 */
namespace TindrelQml {

template <class Class>
QByteArray singletonSlot()
{
    return QByteArrayLiteral("_tindrel_singleton_") + Class::staticMetaObject.className();
}

/** Hands `engine` the object its `Class` singleton stands for, before it loads QML that uses it; not owned. */
template <class Class>
void provide(QQmlEngine &engine, Class *object)
{
    engine.setProperty(singletonSlot<Class>().constData(), QVariant::fromValue(static_cast<QObject *>(object)));
}

/** What `provide()` gave the engine, or null (QML then warns that the singleton is missing). */
template <class Class>
Class *provided(QQmlEngine *engine)
{
    auto *object = engine ? qobject_cast<Class *>(engine->property(singletonSlot<Class>().constData()).template value<QObject *>())
                          : nullptr;
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace TindrelQml

#define TINDREL_QML_SINGLETON(Class, Name)                                                                             \
    QML_FOREIGN(Class)                                                                                                 \
    QML_NAMED_ELEMENT(Name)                                                                                            \
    QML_SINGLETON                                                                                                      \
                                                                                                                       \
public:                                                                                                                \
    static Class *create(QQmlEngine *engine, QJSEngine *) { return TindrelQml::provided<Class>(engine); }
