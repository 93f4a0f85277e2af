/*
 * Runs every CollectionImportTest slot under Qt Test without a GUI application.
 */
#include "collectionimport_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(CollectionImportTest)
