#pragma once

#include <QtCore/QUuid>

/** Records a task as prioritised by hand, so automatic priority leaves it alone. */
class SmartPriorityMarking
{
public:
    virtual ~SmartPriorityMarking() = default;
    virtual void markManual(const QUuid &taskID) = 0;
};
