// Stand-in for src/Models/ModelText.h: its lookups translate in the "Tindrel" context.
namespace ModelText {
Q_DECLARE_TR_FUNCTIONS(Tindrel)
}
