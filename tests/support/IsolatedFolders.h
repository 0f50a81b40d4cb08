#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

/** Points the XDG data, config and cache homes at a fresh temporary folder for one test process. */
class IsolatedFolders
{
public:
    IsolatedFolders();
    [[nodiscard]] QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
