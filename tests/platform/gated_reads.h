#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>

#include <atomic>
#include <functional>

#include "platform/files.h"

namespace tid::test {

/// Runs this thread's events until `done`; false after a limit that only a hang reaches.
[[nodiscard]] inline bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer limit(10000);
    while (!done()) {
        if (limit.hasExpired()) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

/// A file reader that reads only what the test lets through, as slow storage answers late.
struct GatedReads {
    ReadFile reader() {
        return [this](const QString& path) {
            ++begun;
            // A read never let through gives up after a while, so that a faulty test fails and ends.
            FileContents file =
                gate.tryAcquire(1, 10000)
                    ? readFile(path)
                    : FileContents{FileContents::Status::Unreadable, {}, QStringLiteral("never let through")};
            ++done;
            return file;
        };
    }
    QSemaphore gate;
    std::atomic<int> begun = 0;
    std::atomic<int> done = 0;
};

}  // namespace tid::test
