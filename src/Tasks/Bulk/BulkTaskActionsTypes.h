#pragma once

#include "Tasks/Bulk/BulkTaskActionsState.h"

#include <QtQml/QQmlEngine>

struct BulkTaskActionsStateForeign
{
    Q_GADGET
    QML_FOREIGN(BulkTaskActionsState)
    QML_NAMED_ELEMENT(BulkTaskActionsState)
    QML_UNCREATABLE("made by the page that owns the selection")
};
