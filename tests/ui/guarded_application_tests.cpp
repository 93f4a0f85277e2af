// An exception from an event handler is reported on standard error and the program goes on.
#include "guarded_application.h"
#include "window_test_main.h"

#include <QEvent>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace recipe;

namespace {

// Captures what is written to file descriptor 2 while it lives.
class StderrCapture {
public:
    // Flushes stderr first so text already buffered goes to the real stream, keeps a duplicate of
    // descriptor 2 in saved_, then points descriptor 2 at the temporary file.
    StderrCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    // Puts stderr back if text() was never called.
    ~StderrCapture() { restore(); }

    // Restores stderr before reading, which also flushes buffered output into the file, so the
    // read sees everything and later writes stay out of it.
    QByteArray text()
    {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore()
    {
        // saved_ is -1 once restored, so a call from text() followed by the destructor restores
        // only once.
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

class GuardedApplicationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void run_guarded_reports_and_swallows_data();
    void run_guarded_reports_and_swallows();
    void notify_is_the_last_net_for_an_unguarded_handler();
};

void GuardedApplicationTest::run_guarded_reports_and_swallows_data()
{
    QTest::addColumn<bool>("standard_exception");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("std::exception") << true << QByteArray("unexpected error in an event handler: table gone\n");
    QTest::newRow("anything else") << false << QByteArray("unexpected error in an event handler: unknown exception\n");
}

void GuardedApplicationTest::run_guarded_reports_and_swallows()
{
    QFETCH(bool, standard_exception);
    QFETCH(QByteArray, expected);
    StderrCapture capture;
    // The lambda always throws: a std::logic_error for the first row, the int 42 for the second,
    // which has no message and is reported as an unknown exception.
    run_guarded([standard_exception] {
        if (standard_exception)
            throw std::logic_error("table gone");
        throw 42;
    });
    // endsWith, not equality: other output written to stderr during the call may come before the
    // report.
    QVERIFY(capture.text().endsWith(expected));
}

void GuardedApplicationTest::notify_is_the_last_net_for_an_unguarded_handler()
{
    // A plain receiver: thrown through a widget's own event code, the exception would skip Qt's
    // clean-ups (part of Qt is built without exception support) and leak the event's copies.
    class Thrower : public QObject {
    public:
        int handled = 0;
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            ++handled;
            throw std::runtime_error("handler failed");
        }
    } thrower;

    StderrCapture capture;
    QEvent sent(QEvent::User);
    // The test carrying on past sendEvent shows the exception did not escape it, and the expected
    // false shows the event was not counted as handled.
    QVERIFY(!QCoreApplication::sendEvent(&thrower, &sent));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Both posted events are delivered here; the first one throwing does not stop the second, so
    // handled reaches 3 and three reports appear.
    QCoreApplication::processEvents();
    const QByteArray reported = capture.text();

    QCOMPARE(thrower.handled, 3);
    QCOMPARE(reported.count("unexpected error in an event handler: handler failed\n"), 3);
}

int main(int argc, char *argv[])
{
    return recipe::testing::run_window_tests<GuardedApplicationTest>(argc, argv);
}

#include "guarded_application_tests.moc"
