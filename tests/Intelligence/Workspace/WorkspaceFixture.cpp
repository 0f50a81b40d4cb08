// The fixture's meta-object code: compiled with the test files rather than in a compilation
// unit of its own.
#include "WorkspaceFixture.h"

#include "moc_WorkspaceFixture.cpp"
