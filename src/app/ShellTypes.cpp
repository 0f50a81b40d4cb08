// The header's meta-object code: compiled with the program's other files rather than in a
// compilation unit of its own.
#include "ShellTypes.h"

#include "moc_ShellTypes.cpp"
