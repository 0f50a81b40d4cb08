#include "TestMain.h"
class tst_aifacade : public QObject { Q_OBJECT };
TINDREL_TEST_MAIN(tst_aifacade)
#include "tst_aifacade.moc"
