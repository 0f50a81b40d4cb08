#include "TestMain.h"
class tst_componentviews : public QObject { Q_OBJECT };
TINDREL_TEST_MAIN(tst_componentviews)
#include "tst_componentviews.moc"
