#pragma once

#include <QtCore/QFileDevice>

/** The modes of the application's own folders (0700) and files (0600): only the user reads them. */
namespace OwnerPermissions {
inline constexpr QFileDevice::Permissions folder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace OwnerPermissions
