#pragma once

#include "Intelligence/Models/CancellationToken.h"

#include <memory>

/**
 * The caller's stop request for one AI operation. The work checks it at each point where it
 * suspends and ends with AIErrorCode::cancelled; a transfer in flight is aborted at once.
 */
using AICancellation = CancellationToken;

using AICancellationToken = std::shared_ptr<AICancellation>;

[[nodiscard]] inline bool isCancelled(const AICancellationToken &token) { return token && token->isCancelled(); }
