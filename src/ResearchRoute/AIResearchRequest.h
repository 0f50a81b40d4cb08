#pragma once

#include <QtCore/QString>

/** A request to research one task in the AI chat. */
struct AIResearchRequest
{
    QString title;
    QString subject;
    QString type;
    /** Task context for the model; requests left by other pages carry none. */
    QString taskContext;

    friend bool operator==(const AIResearchRequest &, const AIResearchRequest &) = default;
};
