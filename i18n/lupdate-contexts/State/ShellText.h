// Stand-in for src/State/ShellText.h: its lookups translate in the "Tindrel" context.
namespace ShellText {
Q_DECLARE_TR_FUNCTIONS(Tindrel)
}
