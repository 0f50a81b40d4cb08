#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

/**
 * Gives one test process a home of its own: a fresh temporary folder holding the home folder (with
 * the user folders a desktop has: Documents, Downloads, Pictures, Videos) and the XDG data, config,
 * cache and state homes, so no test reads or writes the home of whoever runs the suite.
 */
class IsolatedFolders
{
public:
    IsolatedFolders();
    [[nodiscard]] QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
