// tid-bench: how fast the course starts, opens pages, follows a drag and sounds a tap, and how much memory
// and idle CPU it takes. It prints one figure a line, "name value unit", first at 800×1280 and then at
// 1600×2560 (names ending "_hd"), drawn in software on Qt's off-screen platform. A figure that cannot be
// measured here (no sound device) is "nan"; what was seen on the way goes to standard error.
//
// Without arguments it runs the programs it measures as child processes, once per resolution: the empty
// window and the course (build/tid) for the start, and itself with --course for everything else. With
// --drag it measures the drag frames alone, in one pass that solves no page.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "app/course.h"
#include "app/stage_view.h"
#include "pages/drag_to_boxes.h"
#include "pages/lesson.h"
#include "pages/letter_tiles.h"
#include "pages/phrase_builder.h"
#include "pages/sound_board.h"
#include "pages/word_to_picture.h"
#include "platform/data_dir.h"
#include "shell/menu/menu_module.h"
#include "tools/learner/learner.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

[[gnu::format(printf, 1, 2)]] void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

double median(std::vector<double> v) {
    if (v.empty()) return kNan;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return kNan;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - 1)];
}

// ---------------------------------------------------------------------------------------------------------
// The course, measured from inside (--course)

/// A field of /proc/self/status, in MB.
double statusMb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return kNan;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ')[0].toDouble() / 1024;
    return kNan;
}

/// The processor time this thread has had, in milliseconds: unlike the wall clock, it does not count the
/// time that other programs take on a busy machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class CourseBench {
  public:
    /// With `dragOnly`, one pass that measures the drag frames alone, leaving every page unsolved.
    explicit CourseBench(bool dragOnly)
        : dragOnly_(dragOnly),
          course_(tid::findDataDir(), tid::deviceOutput(), 1, tid::Loading::InBackground),
          view_(course_.stage),
          learner_(course_.stage, course_.audio, *course_.shell, QString::fromUtf8(TID_RECORDINGS)) {
        wall_.start();
        view_.onWork = [this](double s) { work_ += s; };
        course_.audio.mixer().onFirstSamples = [this] {
            if (tapped_ >= 0) sounded_ = now();
        };
        view_.resize(int(tid::Stage::kWidth), int(tid::Stage::kHeight));
        view_.show();
    }

    int run() {
        if (!until([this] { return dynamic_cast<tid::MenuModule*>(course_.shell->module()); }, 10)) {
            say("the main menu did not open\n");
            return 1;
        }
        // An idle null sink has made up to 2 s of silence ahead when the program's stream joins it, and it
        // cannot take back more of that than the stream's own latency: the stream's first samples wait that
        // long. A device does not, and no learner reaches a page that sounds so soon.
        idle(2.5);
        say("window %dx%d units, %gx%g pixels; sound device: %s\n", view_.width(), view_.height(),
            view_.width() * view_.devicePixelRatioF(), view_.height() * view_.devicePixelRatioF(),
            course_.audio.hasDevice() ? "open" : "none");
        if (!walk()) return 1;
        if (dragOnly_) {
            std::printf("drag_frame_p99_ms %.2f ms\n", percentile(dialFrames_, 0.99));
            sayDrags();
            return 0;
        }
        idle(1.0);
        const double afterFirst = statusMb("VmRSS:");
        if (!walk()) return 1;
        idle(1.0);
        const double afterSecond = statusMb("VmRSS:");
        say("resident after the first pass %.1f MB, after the second %.1f MB\n", afterFirst, afterSecond);

        std::printf("slowest_page_open_ms %.1f ms\n", slowestOpen_);
        std::printf("drag_frame_p99_ms %.2f ms\n", percentile(dialFrames_, 0.99));
        std::printf("tap_to_sound_ms %.1f ms\n", median(taps_));
        std::printf("device_buffer_ms %.1f ms\n", deviceBuffer());
        std::printf("peak_rss_mb %.1f MB\n", statusMb("VmHWM:"));
        std::printf("second_pass_growth_mb %.2f MB\n", afterSecond - afterFirst);
        std::printf("idle_cpu_percent %.2f %%\n", idleCpu_);
        say("slowest page %s; drag frames %zu (median %.2f ms, max %.2f ms); taps %zu (max %.1f ms)\n",
            qPrintable(slowestPage_), dragFrames_.size(), median(dragFrames_),
            dragFrames_.empty() ? kNan : *std::max_element(dragFrames_.begin(), dragFrames_.end()),
            taps_.size(), taps_.empty() ? kNan : *std::max_element(taps_.begin(), taps_.end()));
        sayDrags();
        return 0;
    }

  private:
    double now() const { return wall_.nsecsElapsed() / 1e6; }

    void sayDrags() const {
        for (const auto& [name, frames] : dragByPage_) {
            const std::vector<double>& cpu = dragCpuByPage_.at(name);
            say("drag frames on %s: median %.2f ms, p99 %.2f ms; processor time median %.2f ms, p99 %.2f "
                "ms\n",
                qPrintable(name), median(frames), percentile(frames, 0.99), median(cpu),
                percentile(cpu, 0.99));
        }
    }

    /// Runs the event loop for `seconds` of real time; the window runs its frames as it does for a learner.
    void idle(double seconds) {
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
    }
    bool until(const std::function<bool()>& done, double seconds) {
        const double limit = now() + seconds * 1000;
        QTimer tick;  // wakes the wait at least every few milliseconds, to look again
        tick.start(2);
        while (!done() && now() < limit) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return done();
    }

    QPoint inView(QPointF stagePos) const { return view_.mapFromScene(stagePos); }
    void mouse(QEvent::Type type, QPointF stagePos) {
        const QPointF p = inView(stagePos);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(down_);
        QMouseEvent e(type, p, view_.viewport()->mapToGlobal(p), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : held, Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &e);
        if (type == QEvent::MouseButtonPress) down_ = Qt::LeftButton;
        if (type == QEvent::MouseButtonRelease) down_ = Qt::NoButton;
    }
    /// A tap as a mouse gives it: onto the node, press, release.
    void tap(const tid::Node& n) {
        const QPointF p = n.stageBounds().center();
        mouse(QEvent::MouseMove, p);
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
    }
    bool pickable(const tid::Node& n) const { return course_.stage.pick(n.stageBounds().center()) == &n; }

    tid::Page* page() const {
        auto* lesson = dynamic_cast<tid::LessonModule*>(course_.shell->module());
        return lesson ? lesson->page() : nullptr;
    }

    /// Presses, and waits for the first frame drawn with another page than the one shown before; its
    /// milliseconds from the press.
    double open(const std::function<void()>& press) {
        const tid::Module* module = course_.shell->module();
        const tid::Page* before = page();
        bool shown = false;
        double at = 0;
        std::function<void()> drawn = [&] {
            const tid::Module* m = course_.shell->module();
            if (m && (m != module || page() != before)) {
                shown = true;
                at = now();
            } else {
                view_.onFirstFrame = drawn;
            }
        };
        view_.onFirstFrame = drawn;
        const double pressed = now();
        press();
        const bool ok = until([&] { return shown; }, 5);
        view_.onFirstFrame = nullptr;
        return ok ? at - pressed : kNan;
    }

    /// From the main menu through every page and back, by the chapter button and the navigation bar.
    bool walk() {
        auto* menu = dynamic_cast<tid::MenuModule*>(course_.shell->module());
        if (!menu) return false;
        note(open([&] { tap(*menu->btn[0]); }));
        int pages = 0;
        while (auto* lesson = dynamic_cast<tid::LessonModule*>(course_.shell->module())) {
            ++pages;
            current_ =
                QStringLiteral("%1-%2").arg(course_.shell->current().text()).arg(lesson->currentPage());
            measure(*lesson->page());
            if (dragOnly_) {
                open([&] { course_.shell->goForward(); });
                continue;
            }
            // The learner steps the clock without the event loop, through which recordings read in the
            // background arrive: while it works the page they are read at once. A new reader drops what
            // the one before it has not handed over, so the recordings the page asked for at its entry
            // are let in first.
            until([&] { return course_.audio.files().pending() == 0; }, 10);
            course_.audio.setLoading(tid::Loading::Now);
            const bool solved = learner_.solvePage();
            course_.audio.setLoading(tid::Loading::InBackground);
            if (!solved)
                say("%s: the learner could not solve it; the page is left by next\n", qPrintable(current_));
            idle(0.3);
            const double ms = open([&] {
                if (solved)
                    tap(*course_.shell->screen().mc_gonext.bg);
                else
                    course_.shell->goForward();
            });
            if (dynamic_cast<tid::LessonModule*>(course_.shell->module())) note(ms);
        }
        if (!dynamic_cast<tid::MenuModule*>(course_.shell->module())) {
            say("the course did not end at the main menu\n");
            return false;
        }
        say("pass %d: %d pages\n", ++passes_, pages);
        return true;
    }

    void note(double openMs) {
        const QString name = QStringLiteral("%1-%2")
                                 .arg(course_.shell->current().text())
                                 .arg(course_.shell->module() ? course_.shell->module()->currentPage() : 0);
        if (std::isnan(openMs)) say("%s: no frame within 5 s of the press\n", qPrintable(name));
        if (std::isnan(openMs) || openMs > slowestOpen_) {
            slowestOpen_ = openMs;
            slowestPage_ = name;
        }
    }

    /// What the page is measured for, on the first pass.
    void measure(tid::Page& p) {
        if (passes_ > 0) return;
        if (auto* board = dynamic_cast<tid::SoundBoardPage*>(&p)) {
            if (course_.audio.hasDevice() && taps_.size() < 20) measureTaps(*board);
        } else if (auto* boxes = dynamic_cast<tid::DragToBoxesPage*>(&p)) {
            if (boxes->labels().size() != 12) return;
            measureDrag(boxes->labels().front()->node(), true);
            if (std::isnan(idleCpu_)) measureIdle();
        } else if (auto* letters = dynamic_cast<tid::LetterTilesPage*>(&p)) {
            if (until([&] { return !letters->tiles().empty() && pickable(letters->tiles().front()->node()); },
                      10))
                measureDrag(letters->tiles().front()->node());
        } else if (auto* phrase = dynamic_cast<tid::PhraseBuilderPage*>(&p)) {
            if (until([&] { return !phrase->tiles().empty() && pickable(phrase->tiles().front()->node()); },
                      10))
                measureDrag(phrase->tiles().front()->node());
        } else if (auto* pictures = dynamic_cast<tid::WordToPicturePage*>(&p)) {
            if (until(
                    [&] { return !pictures->cards().empty() && pickable(pictures->cards().front()->node()); },
                    10))
                measureDrag(pictures->cards().front()->node());
        }
    }

    bool quiet() const { return course_.audio.playing().isEmpty() && !course_.clock.animating(); }

    /// Taps each card once the page is quiet: from the press to the first samples of its recording handed to
    /// the device.
    void measureTaps(tid::SoundBoardPage& board) {
        for (const auto& card : board.cards()) {
            tid::Node& area = card->bgplatta();
            if (!until([&] { return course_.audio.playing().isEmpty() && pickable(area); }, 20)) return;
            idle(0.1);
            sounded_ = -1;
            tapped_ = now();
            tap(area);
            if (until([&] { return sounded_ >= 0; }, 2))
                taps_.push_back(sounded_ - tapped_);
            else
                say("%s: no sound within 2 s of a tap (started: %s; at %g,%g for %g,%g)\n",
                    qPrintable(current_), qPrintable(course_.audio.takeStarted().join(QLatin1Char(' '))),
                    course_.stage.pointerPos().x(), course_.stage.pointerPos().y(),
                    area.stageBounds().center().x(), area.stageBounds().center().y());
            tapped_ = -1;
            until([&] { return course_.audio.playing().isEmpty(); }, 20);
        }
    }

    /// Grabs the tile and moves it over the page, one pointer move a frame, and back to where it was taken:
    /// each frame's work, from the move to the drawing of the clock's step after it. `dials`: a page of
    /// twelve dials, the frames that the figure is of; the other drags are told on standard error.
    void measureDrag(tid::Node& tile, bool dials = false) {
        if (!until([&] { return pickable(tile); }, 10)) {
            say("%s: the tile cannot be grabbed\n", qPrintable(current_));
            return;
        }
        idle(0.2);
        const QPointF from = tile.stageBounds().center();
        mouse(QEvent::MouseMove, from);
        mouse(QEvent::MouseButtonPress, from);
        idle(0.05);
        // A zigzag over the page's area, down and back up.
        std::vector<QPointF> path;
        constexpr int kSteps = 120;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = double(i) / kSteps;
            const double down = t < 0.5 ? t * 2 : (1 - t) * 2;
            path.emplace_back(100 + 600 * std::fabs(std::sin(t * 12)), 250 + 850 * down);
        }
        path.push_back(from);
        for (const QPointF& p : path) {
            const auto frame = course_.clock.frame();
            work_ = 0;
            const double moved = now(), movedCpu = threadCpuMs();
            mouse(QEvent::MouseMove, p);
            const double moveMs = now() - moved;
            until([&] { return course_.clock.frame() > frame; }, 1);
            QCoreApplication::processEvents();  // the drawing the step asked for
            QCoreApplication::processEvents();
            dragFrames_.push_back(moveMs + work_ * 1000);
            dragByPage_[current_].push_back(dragFrames_.back());
            if (dials) dialFrames_.push_back(dragFrames_.back());
            dragCpuByPage_[current_].push_back(threadCpuMs() - movedCpu);
        }
        mouse(QEvent::MouseButtonRelease, from);
        until([&] { return quiet(); }, 5);
    }

    /// CPU time, over 10 s of real time, of a page where nothing moves or sounds.
    void measureIdle() {
        if (!until([&] { return quiet(); }, 20)) {
            say("%s: still moving or sounding after 20 s\n", qPrintable(current_));
            return;
        }
        idle(1.0);
        const double cpu = cpuSeconds(), wall = now();
        const auto frames = course_.clock.frame();
        idle(10.0);
        idleCpu_ = (cpuSeconds() - cpu) / ((now() - wall) / 1000) * 100;
        say("idle on %s: %llu frames in 10 s\n", qPrintable(current_),
            static_cast<unsigned long long>(course_.clock.frame() - frames));
    }

    /// The sound server's buffer for this program's stream, as it reports it: what it holds ahead of the
    /// device, and the device's own latency.
    double deviceBuffer() const {
        if (!course_.audio.hasDevice()) return kNan;
        QProcess p;
        p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!p.waitForFinished(5000)) return kNan;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        double total = kNan;
        bool ours = false;
        double buffer = 0;
        for (const QString& raw : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("Sink Input #"))) ours = false;
            if (line == QStringLiteral("application.process.id = \"%1\"").arg(pid)) ours = true;
            auto usec = [&](const char* key) {
                return line.mid(int(qstrlen(key))).section(QLatin1Char(' '), 0, 0).toDouble() / 1000;
            };
            if (line.startsWith(QLatin1String("Buffer Latency:"))) buffer = usec("Buffer Latency: ");
            if (line.startsWith(QLatin1String("Sink Latency:")) && std::isnan(total))
                total = buffer + usec("Sink Latency: ");
            if (ours && !std::isnan(total)) return total;
            if (line.startsWith(QLatin1String("Sink Input #"))) total = kNan;
        }
        return kNan;
    }

    bool dragOnly_;
    tid::Course course_;
    tid::StageView view_;
    tid::Learner learner_;
    QElapsedTimer wall_;
    Qt::MouseButtons down_ = Qt::NoButton;
    double work_ = 0;  // seconds the window has worked since it was last cleared
    double tapped_ = -1, sounded_ = -1;
    int passes_ = 0;
    QString current_;
    double slowestOpen_ = 0;
    QString slowestPage_;
    std::vector<double> dragFrames_, taps_;
    std::vector<double>
        dialFrames_;  // the drag frames of the pages with twelve dials, which the figure is of
    std::map<QString, std::vector<double>> dragByPage_;
    std::map<QString, std::vector<double>> dragCpuByPage_;  // each frame's processor time, waits included
    double idleCpu_ = kNan;
};

// ---------------------------------------------------------------------------------------------------------
// The runs (no arguments)

/// Milliseconds from starting the program to a line on its standard error that holds `marker`.
double timeToLine(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                  const QString& marker) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = kNan;
    QByteArray seen;
    while (std::isnan(ms) && t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        seen += p.readAllStandardError();
        if (seen.contains(marker.toUtf8())) ms = t.nsecsElapsed() / 1e6;
    }
    p.kill();
    p.waitForFinished();
    if (std::isnan(ms)) say("%s: no \"%s\" within 30 s\n", qPrintable(program), qPrintable(marker));
    return ms;
}

/// Both resolutions; with `dragOnly` the drag frames alone.
int runAll(bool dragOnly) {
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir tmp;
    int status = 0;
    for (const int scale : {1, 2}) {
        const char* suffix = scale == 1 ? "" : "_hd";
        // A screen with room for the whole stage, at one or two pixels a unit.
        const QString config = tmp.filePath(QStringLiteral("screen%1.json").arg(scale));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(QStringLiteral(R"({"screens":[{"name":"bench","x":0,"y":0,"width":%1,"height":%2,)"
                               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":%3}]})")
                    .arg(1000 * scale)
                    .arg(1400 * scale)
                    .arg(scale)
                    .toUtf8());
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);

        std::vector<double> empty, start;
        for (int i = 0; i < (dragOnly ? 0 : 5); ++i) {
            empty.push_back(
                timeToLine(dir + QStringLiteral("/tid-bench-empty"), {}, env, QStringLiteral("first frame")));
            start.push_back(timeToLine(dir + QStringLiteral("/tid"), {}, env,
                                       QStringLiteral("first frame with the menu")));
        }
        if (!dragOnly) {
            std::printf("start_ms%s %.1f ms\n", suffix, median(start));
            std::printf("empty_window_ms%s %.1f ms\n", suffix, median(empty));
        }
        std::fflush(stdout);

        QProcess course;
        course.setProcessEnvironment(env);
        course.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--course")};
        if (dragOnly) args << QStringLiteral("--drag");
        course.start(QCoreApplication::applicationFilePath(), args);
        course.waitForFinished(-1);
        for (const QByteArray& line : course.readAllStandardOutput().split('\n')) {
            if (line.isEmpty()) continue;
            const QList<QByteArray> parts = line.split(' ');
            std::printf("%s%s %s\n", parts[0].constData(), suffix, line.mid(parts[0].size() + 1).constData());
        }
        std::fflush(stdout);
        if (course.exitStatus() != QProcess::NormalExit || course.exitCode() != 0) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    const bool dragOnly = args.contains(QStringLiteral("--drag"));
    if (args.contains(QStringLiteral("--course"))) {
        QApplication app(argc, argv);
        return CourseBench(dragOnly).run();
    }
    if (args.size() != int(dragOnly)) {
        std::fprintf(stderr, "usage: tid-bench [--drag]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    return runAll(dragOnly);
}
