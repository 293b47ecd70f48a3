// The whole course on damaged data and slow storage: with every recording missing, every recording
// corrupt, or each file taking half a second to open, the learner still finishes every lesson, no page
// stays locked, and the window goes on answering while files are read.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <set>

#include "tests/whole/course_walk.h"

namespace tid::test {
namespace {

enum class Damage { None, Missing, Corrupt, Slow };

class DamagedData : public CourseWalk, public ::testing::WithParamInterface<Damage> {
  protected:
    void SetUp() override {
        // Files are read on worker threads, as the program reads them, through a reader that damages them.
        main_ = QThread::currentThread();
        audio.setLoading(Loading::InBackground, [this](const QString& path) { return read(path); });
        CourseWalk::SetUp();
        // The window's event loop: what the workers have read arrives on the next frame.
        pump_.everyFrame([this] {
            now_ = clock.now();
            // The stepped clock runs far ahead of the workers: a read whose time has come has returned, and
            // what was read has been handed over, before the frame goes on.
            for (;;) {
                std::lock_guard lock(m_);
                if (std::none_of(opening_.begin(), opening_.end(), [&](double due) { return due <= now_; }))
                    break;
            }
            // Every read that is not waiting for its time is handed over before the frame goes on, as
            // a window's frame would see it on a machine that reads as fast as it should.
            QElapsedTimer waited;
            waited.start();
            for (;;) {
                QCoreApplication::processEvents();
                int blocked = 0;
                {
                    std::lock_guard lock(m_);
                    blocked = int(std::count_if(opening_.begin(), opening_.end(),
                                                [&](double due) { return due > now_; }));
                }
                // Reads queued behind workers that wait for their time wait too.
                if (audio.files().pending() <= blocked || blocked >= FileLoader::kThreads ||
                    waited.elapsed() > 5000)
                    break;
                QThread::usleep(100);
            }
        });
        // The chapter list, read in the background too, arrives; the menu fades in.
        for (int i = 0; i < 600 && !menu(); ++i) clock.advance(1.0 / 60);
        clock.run(1.5);
    }
    void TearDown() override {
        closing_ = true;                 // no read waits any longer for a clock that has stopped
        audio.setLoading(Loading::Now);  // waits for the reads begun, which use this fixture
        // A damaged recording is said once in the trace log, and nothing else is.
        for (const QString& line : Warnings::lines())
            EXPECT_TRUE(GetParam() != Damage::None && GetParam() != Damage::Slow &&
                        line.startsWith(QLatin1String("sound ")))
                << line.toStdString();
        Warnings::lines().clear();
        CourseWalk::TearDown();
    }

    FileContents read(const QString& path) {
        if (QThread::currentThread() == main_) readOnMain_ = true;
        FileContents file = readFile(path);
        // Only the recordings are damaged: the chapter list and the read-alongs' word times come whole.
        if (!path.endsWith(QLatin1String(".mp3"))) return file;
        ++reads_;
        switch (GetParam()) {
            case Damage::Missing:
                return {FileContents::Status::Missing, {}, QStringLiteral("no such file")};
            case Damage::Corrupt: {
                std::mt19937 noise(unsigned(qHash(path)));
                for (char& b : file.bytes) b = char(noise());
                return file;
            }
            case Damage::Slow: {
                // Half a second of the course's clock passes before the file has opened.
                const double due = now_ + 0.5;
                {
                    std::lock_guard lock(m_);
                    opening_.insert(due);
                }
                while (now_ < due && !closing_) QThread::yieldCurrentThread();
                std::lock_guard lock(m_);
                opening_.erase(opening_.find(due));
                return file;
            }
            case Damage::None:
                break;
        }
        return file;
    }

    Scope pump_{clock};
    QThread* main_ = nullptr;
    std::atomic<double> now_{0};
    std::atomic<bool> closing_{false};
    std::atomic<bool> readOnMain_{false};
    std::atomic<int> reads_{0};
    std::mutex m_;
    std::multiset<double> opening_;  // when the files being opened will have opened
};

TEST_P(DamagedData, EveryLessonCanStillBeFinished) {
    const Walk walk = walkTheCourse();
    EXPECT_EQ(walk.pages, 66);
    EXPECT_GT(reads_, 66) << "the recordings were not read through the damaging reader";
    EXPECT_FALSE(readOnMain_) << "a file was read on the window's thread, which stops answering meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Recordings, DamagedData,
                         ::testing::Values(Damage::None, Damage::Missing, Damage::Corrupt, Damage::Slow),
                         [](const ::testing::TestParamInfo<Damage>& p) {
                             switch (p.param) {
                                 case Damage::None:
                                     return "Intact";
                                 case Damage::Missing:
                                     return "AllMissing";
                                 case Damage::Corrupt:
                                     return "AllCorrupt";
                                 case Damage::Slow:
                                     return "EachHalfASecondToOpen";
                             }
                             return "";
                         });

}  // namespace
}  // namespace tid::test
