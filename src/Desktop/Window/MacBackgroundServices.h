#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class ModelContext;
class TindrelTask;

/**
 * The local-model manager as the main window's upkeep loop sees it. This base has no models:
 * nothing is installed, nothing is resumed (the composition root hands in the manager's).
 */
class MacLocalModelUpkeep
{
public:
    virtual ~MacLocalModelUpkeep();
    /** Re-reads the installed models, then retries interrupted downloads; `done` runs afterwards. */
    virtual void restoreDownloads(std::function<void()> done);
    virtual void retryInterruptedDownloads();
    /** The version of the model a local request would use now; none when no model is installed. */
    [[nodiscard]] virtual std::optional<QString> modelVersionForRequest() const;
};

/** The smart-priority scanner as the main window's scan loop sees it (MacSmartPriorityScan). */
class MacPriorityScanner
{
public:
    virtual ~MacPriorityScanner();
    /** Returns at once (calling `done`) while a scan already runs. */
    virtual void scan(const QList<TindrelTask *> &tasks, ModelContext &context, std::function<void()> done) = 0;
    /** Ends the running scan at its next check; its `done` is then called as usual. */
    virtual void cancel() {}
};
