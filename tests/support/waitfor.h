#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace harbex::test {

// Handles window messages until the condition holds or the deadline has passed; never a fixed
// sleep, so a busy machine only makes the wait longer, never the test wrong.
inline bool WaitUntil(const std::function<bool()>& condition, int deadlineMs = 10000) {
    QDeadlineTimer deadline(deadlineMs);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

}  // namespace harbex::test
