/*
 * Runs every WebImportTest slot without creating a GUI application.
 */
#include "webimport_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(WebImportTest)
