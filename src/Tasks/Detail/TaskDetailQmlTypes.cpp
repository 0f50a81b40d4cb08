// The header's meta-object code: compiled with the library's other files rather than in a
// compilation unit of its own.
#include "Tasks/Detail/TaskDetailQmlTypes.h"

#include "moc_TaskDetailQmlTypes.cpp"
