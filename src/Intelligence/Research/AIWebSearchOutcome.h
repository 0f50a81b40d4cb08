#pragma once

#include "Intelligence/Core/AICancellation.h"
#include "Intelligence/Core/AIProvider.h"

#include <QtCore/QList>

#include <qcoro/qcorotask.h>

/** What one web search gives the chat: the query searched, at most four sources, and whether no public source answered. */
struct AIWebSearchOutcome
{
    QString query;
    QList<AIWebSource> sources;
    bool unreachable = false;

    friend bool operator==(const AIWebSearchOutcome &, const AIWebSearchOutcome &) = default;
};

/** The web search as the chat session asks it; never fails, failures show as no sources. */
class AIWebSearching
{
public:
    virtual ~AIWebSearching() = default;
    virtual QCoro::Task<AIWebSearchOutcome> search(QString query, AICancellationToken cancellation) = 0;
};
