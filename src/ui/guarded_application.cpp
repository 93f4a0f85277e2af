/*
 * Keeps exceptions from leaving event handlers: run_guarded wraps one handler, and
 * GuardedApplication wraps every event Qt delivers. Both print the exception's what() text, or
 * 'unknown exception', to standard error and return normally.
 */
#include "guarded_application.h"

#include <cstdio>
#include <exception>

namespace recipe {

void report_unexpected_failure(const char *what) noexcept
{
    std::fprintf(stderr, "recipe-scaler: unexpected error in an event handler: %s\n", what);
    std::fflush(stderr);
}

void run_guarded(const std::function<void()> &handler) noexcept
{
    try {
        handler();
    } catch (const std::exception &failure) {
        report_unexpected_failure(failure.what());
    } catch (...) {
        report_unexpected_failure("unknown exception");
    }
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        report_unexpected_failure(failure.what());
    } catch (...) {
        report_unexpected_failure("unknown exception");
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

} // namespace recipe
