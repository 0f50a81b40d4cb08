#include "TestMain.h"
class tst_airemote : public QObject { Q_OBJECT };
TINDREL_TEST_MAIN(tst_airemote)
#include "tst_airemote.moc"
