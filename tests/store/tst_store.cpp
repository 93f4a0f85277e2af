/*
 * Expands to a main() that runs every StoreTest slot under a QCoreApplication.
 */
#include "tst_store.h"

#include <QTest>

QTEST_GUILESS_MAIN(StoreTest)
