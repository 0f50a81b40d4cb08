// The header's meta-object code: compiled with the library's other files rather than in a
// compilation unit of its own.
#include "Desktop/Update/Wakeup.h"

#include "moc_Wakeup.cpp"
