#pragma once

#include "Tasks/Services/TaskServices.h"

#include <QtCore/QPointer>

namespace TaskServicesFollowing {

/**
 * The `services` setter of a view-model that follows the main context: points `slot` at
 * `services` and has `follow` called at each change of their context; false (nothing done) when
 * `slot` already held them. The caller then announces its set-up and follows once.
 */
template <class Receiver>
bool assign(QPointer<TaskServices> &slot, TaskServices *services, Receiver *receiver, void (Receiver::*follow)())
{
    if (slot == services)
        return false;
    if (slot)
        QObject::disconnect(slot, nullptr, receiver, nullptr);
    slot = services;
    if (services)
        QObject::connect(services, &TaskServices::contextChanged, receiver, follow);
    return true;
}

} // namespace TaskServicesFollowing
