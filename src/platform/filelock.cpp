/*
 * Holds an exclusive flock on a lock file so that processes take turns. The descriptor stays in
 * fd_ until unlock or the destructor closes it, which releases the lock.
 */
#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>

namespace harbex {

FileLock::~FileLock() {
    unlock();
}

// Any earlier lock is released first. A non-blocking flock is retried every 10 ms until the
// deadline, so waitMs 10000 allows about a thousand tries. Errors other than EWOULDBLOCK fail at
// once, and the descriptor is closed on every failure.
bool FileLock::lock(const QString& hostLockFile, int waitMs, QString* error) {
    unlock();
    const int fd =
        ::open(QFile::encodeName(hostLockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = hostLockFile + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const QDeadlineTimer deadline(waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || deadline.hasExpired()) {
            *error =
                errno == EWOULDBLOCK
                    ? hostLockFile + QStringLiteral(" stayed locked by another process")
                    : hostLockFile + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
            ::close(fd);
            return false;
        }
        // Saves are short; a few milliseconds is long enough to wait between two looks.
        QThread::msleep(10);
    }
    fd_ = fd;
    return true;
}

void FileLock::unlock() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace harbex
