#pragma once

#include "guarded_application.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace recipe::testing {

// The main() of a window test program: runs TestClass inside the application class that the
// program's own main uses, so that the tests see its guard around event handlers, with settings
// of its own that start empty. The command line
// (test function names, -o, ...) goes to that one class.
template<typename TestClass>
int run_window_tests(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    // What the window keeps between runs (the splitters' sizes) goes to a folder of this run, never
    // to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("pellimor-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("recipe-scaler-tests"));
    const QTemporaryDir settings;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, settings.path());
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace recipe::testing
