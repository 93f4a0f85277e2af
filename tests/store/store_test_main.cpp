#include "store_test.h"

#include <QTest>

int main(int argc, char *argv[])
{
    // Re-run by killed_saves_leave_old_or_new_file as the process that saves until it is killed.
    if (const QString folder = qEnvironmentVariable("SAVE_LOOP_FOLDER"); !folder.isEmpty())
        return run_save_loop(folder);

    QCoreApplication app(argc, argv);
    // Re-run by the tests with several writers as the other process on the store.
    if (is_store_child())
        return run_store_child();
    StoreTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
