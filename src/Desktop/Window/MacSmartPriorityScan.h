#pragma once

#include "Desktop/Window/MacBackgroundServices.h"

#include <memory>

class AISmartPriorityScanner;
class CancellationToken;

/** The window's scan loop over the smart-priority scanner: one scan at a time, cancelled when the loop restarts. */
class MacSmartPriorityScan final : public MacPriorityScanner
{
public:
    explicit MacSmartPriorityScan(AISmartPriorityScanner *scanner);
    ~MacSmartPriorityScan() override;

    void scan(const QList<TindrelTask *> &tasks, ModelContext &context, std::function<void()> done) override;
    void cancel() override;

private:
    AISmartPriorityScanner *m_scanner;
    std::shared_ptr<CancellationToken> m_running;
};
