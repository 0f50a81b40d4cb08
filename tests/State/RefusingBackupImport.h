#pragma once

#include "State/SharedBackupImport.h"

/** A backup import for the shell tests that open no file: every file it is handed fails. */
class RefusingBackupImport final : public SharedBackupImport
{
public:
    [[nodiscard]] Outcome importFile(const QString &) override
    {
        return Failed{QStringLiteral("Import Failed"), QStringLiteral("No backup import in this test.")};
    }
};
