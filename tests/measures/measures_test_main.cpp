/*
 * Builds the runner that executes every MeasuresTest slot without starting a GUI.
 */
#include "measures_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(MeasuresTest)
