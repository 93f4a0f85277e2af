/*
 * Builds the test binary; QTEST_GUILESS_MAIN runs TextImportTest without a GUI application.
 */
#include "textimport_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(TextImportTest)
