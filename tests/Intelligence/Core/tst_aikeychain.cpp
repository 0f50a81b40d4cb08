#include "TestMain.h"
class tst_aikeychain : public QObject { Q_OBJECT };
TINDREL_TEST_MAIN(tst_aikeychain)
#include "tst_aikeychain.moc"
