#pragma once

#include "State/SharedBackupImport.h"

/** Stands in until the backup importer is wired: every opened file fails as "Import Failed". */
class UnavailableBackupImport final : public SharedBackupImport
{
public:
    [[nodiscard]] Outcome importFile(const QString &localPath) override;
};
