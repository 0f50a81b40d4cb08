#pragma once

#include <QtCore/QtGlobal>

/** One mebibyte, the unit the model files and their download parts are sized in. */
inline constexpr qint64 MiB = 1024 * 1024;
