#pragma once

#include "guarded_application.h"

#include <QTest>

namespace recipe::testing {

// The main() of a window test program: runs TestClass inside the application class that the
// program's own main uses, so that the tests see its guard around event handlers. The command line
// (test function names, -o, ...) goes to that one class.
template<typename TestClass>
int run_window_tests(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace recipe::testing
