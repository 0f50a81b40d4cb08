#pragma once

#include <QCoro/QCoroTask>

/**
 * The local inference runtime as model delivery needs it: released before installed files are
 * replaced or removed. The runtime itself implements the rest of its interface.
 */
class LocalAIRuntime
{
public:
    virtual ~LocalAIRuntime() = default;
    /** Cancels loads and generations, releases the loaded model; never fails. */
    virtual QCoro::Task<> unload() = 0;
};
