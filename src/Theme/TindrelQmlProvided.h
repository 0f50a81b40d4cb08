#pragma once

#include "Theme/TindrelQmlSingleton.h"

#include <tuple>
#include <utility>

namespace TindrelQml {

/**
 * For the `componentComplete` of a QML-created object: calls `use` with the `Classes` its engine
 * was provided, once all of them are there; nothing happens outside an engine or with one missing.
 * Callers ask only while their own dependency is unset, so what a binding or a test set stays.
 */
template <class... Classes, class Use>
void whenProvided(const QObject *object, Use &&use)
{
    QQmlEngine *engine = qmlEngine(object);
    const std::tuple<Classes *...> found{provided<Classes>(engine)...};
    if (std::apply([](auto *...each) { return ((each != nullptr) && ...); }, found))
        std::apply(std::forward<Use>(use), found);
}

} // namespace TindrelQml
