#pragma once

#include "Intelligence/Models/LocalAIError.h"

#include <QCoro/QCoroTask>

#include "Platform/Result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

/** What the runtime found in a model folder a student chose, read without loading its weights. */
struct LocalAIModelFolder
{
    /** The config's own name of the model; may be empty. */
    QString name;
    QString family;
    qint64 parameters = 0;
    /** How the folder stores its matrices ("BF16", "6-bit / 4-bit"). */
    QString storedAs;
    /** Float matrices are quantised to 6 bits when the model loads. */
    bool quantizesAtLoad = false;
    /** The most memory a load and a prompt step of it need at once. */
    qint64 memoryBytes = 0;
    /** Every file of the folder the runtime reads, in the order it reads them. */
    QStringList files;
};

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
    /**
     * Whether the runtime can run the model in `folder` (architecture, quantisation, config fields,
     * tokenizer, chat template), and what it would read and need: the folder, or the first thing it
     * does not support (`verificationFailed` naming it), or `runtimeUnavailable` when this machine
     * cannot give the model the memory it needs.
     */
    virtual QCoro::Task<Result<LocalAIModelFolder, LocalAIError>> inspectModelFolder(QString folder)
    {
        (void)folder;
        co_return Failure{LocalAIError::verificationFailed(QStringLiteral("no local runtime is available"))};
    }
};
