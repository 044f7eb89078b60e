#pragma once

#include <QString>

namespace harbex {

// An exclusive advisory lock on a file (host path), for files that several processes write: the
// window program and runs from the command line share the day's log. The system lets the lock
// go when the process ends, however it ends, so a crash never leaves it held.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits at most waitMs for the lock; false with the reason when it was not had.
    bool lock(const QString& hostLockFile, int waitMs, QString* error);
    void unlock();

  private:
    int fd_ = -1;
};

}  // namespace harbex
