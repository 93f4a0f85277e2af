#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace recipe {

// Exclusive hold of the store for one read-merge-write, among every window and process that takes
// it: a lock on the file "<store>.lock" beside the store, which exists only while it is held.
//
// The lock dies with its holder: a process that is killed while it holds it leaves at most the file,
// which the next taker locks at once. Taking it costs a few system calls and no flush to disk.
// A lock file that cannot be created (a read-only or missing folder) gives no lock and no error:
// the write that follows fails the same way and reports it.
class StoreLock {
public:
    // Waits up to `timeout` while another holder has it; then throws StoreError, whose message names
    // the lock file.
    StoreLock(const QString &store_path, std::chrono::milliseconds timeout);
    ~StoreLock();

    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace recipe
