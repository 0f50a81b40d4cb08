// Stand-in for src/Tasks/Detail/TaskDetailText.h: its lookups translate in the "Tindrel" context.
namespace TaskDetailText {
Q_DECLARE_TR_FUNCTIONS(Tindrel)
}
