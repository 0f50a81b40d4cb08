// Stand-in for src/Dashboard/DashboardText.h: its lookups translate in the "Tindrel" context.
namespace DashboardText {
Q_DECLARE_TR_FUNCTIONS(Tindrel)
}
