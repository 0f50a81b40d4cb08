#pragma once

#include "Intelligence/Models/LocalAIModelManifest.h"

#include <QtCore/QString>

/** A model whose every file passed its size and digest check, and the folder it lives in. */
struct InstalledAIModel
{
    LocalAIModelManifest manifest;
    /** Models/<id> under the AI root. */
    QString directory;

    friend bool operator==(const InstalledAIModel &, const InstalledAIModel &) = default;
};
