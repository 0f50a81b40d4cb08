// The fixture's meta-object code: compiled with the test files rather than in a compilation
// unit of its own.
#include "FakeNotificationServer.h"

#include "moc_FakeNotificationServer.cpp"
