#pragma once

#include "Platform/Date.h"

#include <QtCore/QList>

class ModelContext;
class TindrelMessage;
class TindrelTaskPersistence;

/** Marks school messages read on this device only: the site cannot be told. */
namespace ManageBacLocalMessageRead {

/**
 * Stamps the first local read time and clears the unread flag of every message that lacks one of
 * the two, then saves once; nothing to change saves nothing. A failed save rolls the marks back.
 * Returns whether anything was marked.
 */
bool mark(const QList<TindrelMessage *> &messages, ModelContext &context, const TindrelTaskPersistence &persistence, Date now);

} // namespace ManageBacLocalMessageRead
