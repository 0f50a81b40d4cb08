#pragma once

#include "Intelligence/Models/CompletionSignal.h"

#include <QtCore/QEventLoop>

#include <optional>
#include <type_traits>
#include <utility>

/**
 * Runs the event loop until `task` has ended (a wait on its end, not a sleep) and gives its value.
 * A task that ends before the loop would start is not waited for.
 */
template<class T>
T awaitTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    if constexpr (std::is_void_v<T>) {
        bool done = false;
        auto chained = whenDone(std::move(task), [&] {
            done = true;
            loop.quit();
        });
        if (!done)
            loop.exec();
    } else {
        std::optional<T> out;
        auto chained = whenDone(std::move(task), [&](T value) {
            out = std::move(value);
            loop.quit();
        });
        if (!out)
            loop.exec();
        return std::move(*out);
    }
}
