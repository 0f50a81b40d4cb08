#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QString>

#include <optional>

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
    /**
     * Whether the runtime's own loader accepts the model files in `folder` (config, tokenizer,
     * weights): nothing, or the loader's reason. Asked of an imported copy before it is installed.
     */
    virtual QCoro::Task<std::optional<QString>> checkModelFolder(QString folder)
    {
        (void)folder;
        co_return std::nullopt;
    }
};
