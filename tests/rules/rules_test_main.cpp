/*
 * Builds the executable that runs `RulesTest` without a GUI application.
 */
#include "rules_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(RulesTest)
