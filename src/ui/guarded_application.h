#pragma once

#include <QApplication>

#include <functional>

namespace recipe {

// Runs one event handler. An exception it could not report to the user is written to standard
// error and swallowed: unwinding through Qt's event dispatch would end the process, and part of Qt
// is built without exception support, so nothing may leave a handler.
void run_guarded(const std::function<void()> &handler) noexcept;

// Writes an unexpected failure to standard error.
void report_unexpected_failure(const char *what) noexcept;

// The last safety net for a handler that is not wrapped in run_guarded.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace recipe
