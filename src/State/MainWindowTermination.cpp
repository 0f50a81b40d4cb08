#include "State/MainWindowTermination.h"

#include <atomic>

namespace {
std::atomic_bool terminating{false};
}

namespace MainWindowTermination {

bool isTerminating()
{
    return terminating.load();
}

void setTerminating(bool value)
{
    terminating.store(value);
}

} // namespace MainWindowTermination
