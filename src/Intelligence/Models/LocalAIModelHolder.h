#pragma once

#include <QCoro/QCoroTask>

/**
 * What holds installed model files open, the local inference runtime: released before those files
 * are replaced or removed. The runtime's full interface builds on this one, so one object serves
 * both model delivery and the AI back-ends.
 */
class LocalAIModelHolder
{
public:
    virtual ~LocalAIModelHolder() = default;
    /** Cancels loads and generations, releases the loaded model; never fails. */
    virtual QCoro::Task<> unload() = 0;
};
