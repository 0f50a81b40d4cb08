// The header's meta-object code: compiled with the library's other files rather than in a
// compilation unit of its own.
#include "Intelligence/Core/AIAsync.h"

#include "moc_AIAsync.cpp"
