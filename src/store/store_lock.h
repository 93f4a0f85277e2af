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
// The lock file is opened without following a symbolic link and without waiting; a lock that
// cannot be had for any other reason than another holder (a folder, a link or a named pipe by that
// name, a read-only or missing folder, a file system without locks) fails at once with StoreError.
class StoreLock {
public:
    // Waits up to `timeout` while another holder has it; then throws StoreError, whose message names
    // the lock file. Throws StoreError at once when the lock cannot be taken at all.
    StoreLock(const QString &store_path, std::chrono::milliseconds timeout);
    ~StoreLock();

    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace recipe
