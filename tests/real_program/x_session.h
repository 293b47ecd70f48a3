// A display server and a sound server of the test's own, and the program run in them, driven from outside
// through the XTEST extension as a learner's hands drive it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

// Xlib's own name for a display connection, declared here so that Xlib's macros stay out of the tests.
using Display = struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace tid::test {

using WallClock = std::chrono::steady_clock;

/// Seconds on the wall clock since the first call.
double wallSeconds();

/// An Xvfb server on a free display, and a connection to it. `ok()` is false where none can be had.
class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return display_ != nullptr; }
    const QString& name() const { return name_; }  // ":93"

    /// The on-screen rectangle of the top-level window with this title, or an empty one.
    QRect windowRect(const char* title);
    /// The screen's pixels in `r`.
    QImage grab(const QRect& r);
    /// The pointer, as the XTEST extension moves and presses it.
    void movePointer(QPoint p);
    void button(bool down);
    /// Types one character (letters with å, ä and ö too) or, for "\n", Return.
    void type(QChar c);

  private:
    QProcess server_;
    QString name_;
    Display* display_ = nullptr;
    int spareKeycode_ = 0;  // a key given whatever letter the keyboard lacks
};

/// One part of the screen, grabbed over and over on a connection of its own while the test goes on: each
/// picture it shows, with the wall-clock time (wallSeconds) at which it was first seen.
class ScreenRecorder {
  public:
    ScreenRecorder(const QString& display, const QRect& r);
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    struct Shot {
        double at;
        QImage image;
    };
    /// The pictures seen so far, oldest first; a picture is kept only when it differs from the last.
    std::vector<Shot> shots() const;

  private:
    QRect rect_;
    Display* display_ = nullptr;
    std::thread grabber_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Shot> shots_;
};

/// A PulseAudio server with a null sink as its default, and a recording of the sink's monitor: the
/// program's sound as it reaches the device. `ok()` is false where none can be had.
class SoundServer {
  public:
    explicit SoundServer(const QString& runtimeDir);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool ok() const { return recording_.load(); }
    /// The wall-clock time (wallSeconds) of the first sound heard after `since`, or a negative value
    /// when none has been heard yet.
    double firstSoundAfter(double since) const;

  private:
    void listen();

    QString runtimeDir_;
    QProcess server_;
    std::FILE* monitor_ = nullptr;
    std::thread reader_;
    std::atomic<bool> recording_{false};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<double> loud_;  // wall-clock times of chunks with sound in them
};

}  // namespace tid::test
