#pragma once

#include <QCoro/QCoroTask>

/**
 * The local inference runtime as model delivery needs it: released before installed files are
 * replaced or removed. The AI back-ends' `LocalAIRuntime` extends it, so the one runtime the
 * application builds is handed to the model manager and the facade alike.
 */
class LocalAIRuntimeRelease
{
public:
    virtual ~LocalAIRuntimeRelease() = default;
    /** Cancels loads and generations, releases the loaded model; never fails. */
    virtual QCoro::Task<> unload() = 0;
};
