#include "Desktop/Window/MacBackgroundServices.h"

MacLocalModelUpkeep::~MacLocalModelUpkeep() = default;

void MacLocalModelUpkeep::restoreDownloads(std::function<void()> done)
{
    retryInterruptedDownloads();
    done();
}

void MacLocalModelUpkeep::retryInterruptedDownloads() {}

std::optional<QString> MacLocalModelUpkeep::modelVersionForRequest() const
{
    return std::nullopt;
}

MacPriorityScanner::~MacPriorityScanner() = default;
