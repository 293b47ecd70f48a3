// The sound device on a sound server of the test's own, heard from outside on its null sink's monitor.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/real_program/x_session.h"

namespace tid::test {
namespace {

// Runs the event loop for a while.
void idleFor(double s) {
    const double until = wallSeconds() + s;
    while (wallSeconds() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
}

// Keeps the thread from the event loop for a while, as a page being built does.
void busyFor(double s) {
    const double until = wallSeconds() + s;
    while (wallSeconds() < until) {
    }
}

// Every thread of this process, and those it starts from now on, on one processor that busy threads share
// with them: the sound library's thread then waits for its turn as on a crowded machine.
class Crowded {
  public:
    Crowded() {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        for (const QString& task :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(task.toInt(), sizeof one, &one);
        for (int i = 0; i < 3; ++i)
            hogs_.emplace_back([this] {
                while (!stop_) {
                }
            });
    }
    ~Crowded() {
        stop_ = true;
        for (auto& t : hogs_) t.join();
    }
    Crowded(const Crowded&) = delete;
    Crowded& operator=(const Crowded&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> hogs_;
};

// The device rests once it has played 0.25 s of silence and wakes when a sound begins. On a crowded
// machine the thread is late now and then, the sound server's buffer runs dry, and the server reports the
// stream idle, sometimes just as it is being suspended to rest. Each sound must still be heard.
TEST(SoundDevice, WakesForEverySoundThoughTheWindowsThreadIsLateAroundItsRest) {
    const QString runtime =
        QDir::tempPath() + QStringLiteral("/tid-sound-device-%1").arg(QCoreApplication::applicationPid());
    const struct RemovedAfter {
        QString dir;
        ~RemovedAfter() { QDir(dir).removeRecursively(); }
    } removed{runtime};  // after the server has gone
    SoundServer server(runtime);
    if (!server.ok()) GTEST_SKIP() << "no PulseAudio null sink can be recorded here";
    const Crowded crowded;
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1/pulse/native").arg(runtime).toLocal8Bit());
    Clock clock;
    Audio audio(clock, QString::fromUtf8(TID_DATA), deviceOutput());
    ASSERT_TRUE(audio.hasDevice());
    const auto word = audio.load(QStringLiteral("assets/speaker_tid_man/mandag.mp3"));
    ASSERT_TRUE(word->playable());
    for (int i = 0; i < 60; ++i) {
        const double tapped = wallSeconds();
        auto channel = audio.play(word);
        while (server.firstSoundAfter(tapped) < 0 && wallSeconds() < tapped + 1.5) idleFor(0.005);
        ASSERT_GE(server.firstSoundAfter(tapped), 0) << "sound " << i + 1 << " was not heard";
        channel->stop();
        // Quiet toward the rest, and then late again and again: the server's buffer runs dry around the
        // moment the device rests.
        idleFor(0.15 + 0.005 * (i % 30));
        busyFor(0.08);
        for (int k = 0; k < 6; ++k) {
            idleFor(0.002);
            busyFor(0.05);
        }
        idleFor(0.1);
    }
}

}  // namespace
}  // namespace tid::test
