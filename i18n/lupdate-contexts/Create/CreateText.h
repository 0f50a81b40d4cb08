// Stand-in for src/Create/CreateText.h: its lookups translate in the "Tindrel" context.
namespace CreateText {
Q_DECLARE_TR_FUNCTIONS(Tindrel)
}
