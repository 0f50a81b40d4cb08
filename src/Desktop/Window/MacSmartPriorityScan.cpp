#include "Desktop/Window/MacSmartPriorityScan.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"

#include <QtCore/QPointer>

namespace {
QCoro::Task<void> scanThenCall(QPointer<AISmartPriorityScanner> scanner, QList<TindrelTask *> tasks, ModelContext &context,
                               std::shared_ptr<CancellationToken> cancellation, std::function<void()> done)
{
    co_await scanner->scan(std::move(tasks), context, cancellation);
    done();
}
} // namespace

MacSmartPriorityScan::MacSmartPriorityScan(AISmartPriorityScanner *scanner) : m_scanner(scanner) {}

MacSmartPriorityScan::~MacSmartPriorityScan()
{
    cancel();
}

void MacSmartPriorityScan::scan(const QList<TindrelTask *> &tasks, ModelContext &context, std::function<void()> done)
{
    if (m_scanner->isScanning()) {
        done();
        return;
    }
    m_running = std::make_shared<CancellationToken>();
    scanThenCall(m_scanner, tasks, context, m_running, std::move(done));
}

void MacSmartPriorityScan::cancel()
{
    if (auto running = std::exchange(m_running, {}))
        running->cancel();
}
