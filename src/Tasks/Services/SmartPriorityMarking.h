#pragma once

#include <QtCore/QUuid>

/** Records a task as prioritised by hand, so automatic priority leaves it alone. */
class SmartPriorityMarking
{
public:
    virtual ~SmartPriorityMarking() = default;
    virtual void markManual(const QUuid &taskID) = 0;
};

/** Until smart priority exists every task is prioritised by hand, so there is nothing to record. */
class NoSmartPriority final : public SmartPriorityMarking
{
public:
    void markManual(const QUuid &) override {}
};
