// The header's meta-object code: compiled with the library's other files rather than in a
// compilation unit of its own.
#include "Desktop/Workspaces/MacWorkspacesQmlTypes.h"

#include "moc_MacWorkspacesQmlTypes.cpp"
