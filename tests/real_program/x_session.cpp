/*
 * Runs a private Xvfb display and a private PulseAudio server as child processes, and watches and
 * drives them from outside. Constructors wait for their server by polling with short pauses and
 * leave a null pointer or a false flag when something fails, so callers check `ok()` before using
 * either server. Screen grabs and sound capture run on threads of their own, which append to lists
 * under a mutex and stamp each entry with `wallSeconds()`. Since the tests read the same clock,
 * those stamps compare directly with the moments at which a test acted. Destructors end what feeds
 * a thread, join it, and then release its connection or pipe.
 */
#include "tests/real_program/x_session.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tid::test {

// The origin is set once, on whichever thread calls first, and that call returns about 0. The
// clock is steady, so later readings never go backwards.
double wallSeconds() {
    static const auto start = WallClock::now();
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

namespace {

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The top-level window with this title among the children of `w`, or 0.
Window findWindow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    // Depth first: a window manager may have put the titled window inside a frame, so the children
    // are searched at every level. The first match ends the loop.
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// The screen's pixels in `r`.
QImage grabScreen(Display* d, const QRect& r) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), unsigned(r.width()),
                              unsigned(r.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // With four bytes a pixel a whole row is copied at once. Source rows start
        // `bytes_per_line` apart, which may exceed width times 4, so each row's start is worked
        // out separately.
        if (image->bits_per_pixel == 32) {
            std::memcpy(line, image->data + std::ptrdiff_t(y) * image->bytes_per_line, size_t(r.width()) * 4);
        } else {
            for (int x = 0; x < r.width(); ++x) line[x] = QRgb(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    // Only the colour counts: the server's pad byte may be anything.
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Makes every pixel opaque: 0x00123456 and 0x7f123456 both become 0xff123456.
        for (int x = 0; x < r.width(); ++x) line[x] |= 0xff000000u;
    }
    return out;
}

}  // namespace

XServer::XServer() {
    for (int n = 90; n < 140 && !display_; ++n) {
        // A lock file marks a display number as taken, so the next one is tried.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
        name_ = QStringLiteral(":%1").arg(n);
        server_.start(QStringLiteral("Xvfb"),
                      {name_, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("900x1400x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(5000)) return;  // no Xvfb on this machine
        // A started process does not accept connections yet, so connecting is retried for about 5
        // s (100 times 0.05 s). If the server exits early, the wait is cut short and the next
        // number gets its turn.
        for (int tries = 0; tries < 100 && !display_; ++tries) {
            if (server_.state() != QProcess::Running) break;
            display_ = XOpenDisplay(name_.toLatin1().constData());
            if (!display_) pause(0.05);
        }
        if (!display_) {
            // The same QProcess is started again for the next number, which needs the old process
            // to be gone.
            server_.kill();
            server_.waitForFinished();
        }
    }
    if (!display_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTEST no input can be sent, so the connection is dropped and `ok()` turns false.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    // A key with no symbol yet, for the letters that the server's keyboard lacks (å, ä, ö).
    int low = 0, high = 0, per = 0;
    XDisplayKeycodes(display_, &low, &high);
    KeySym* map = XGetKeyboardMapping(display_, low, high - low + 1, &per);
    for (int k = high; k >= low && !spareKeycode_; --k) {
        bool empty = true;
        // The map holds `per` symbols for each keycode, starting at `low`. With low 8 and per 7,
        // keycode 10 owns entries 14 to 20. A key is spare only if all of its entries are empty;
        // `spareKeycode_` stays 0 if there is none.
        for (int i = 0; i < per; ++i) empty = empty && map[(k - low) * per + i] == NoSymbol;
        if (empty) spareKeycode_ = k;
    }
    XFree(map);
}

XServer::~XServer() {
    // Closed while the server still runs, because Xlib treats a lost server as a fatal error.
    if (display_) XCloseDisplay(display_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(3000)) server_.kill();
        server_.waitForFinished();
    }
}

QRect XServer::windowRect(const char* title) {
    const Window root = DefaultRootWindow(display_);
    const Window w = findWindow(display_, root, title);
    if (!w) return {};
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, w, &a) || a.map_state != IsViewable) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent window; translating the window's own
    // corner (0, 0) gives it relative to the screen.
    XTranslateCoordinates(display_, w, root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

QImage XServer::grab(const QRect& r) { return grabScreen(display_, r); }

void XServer::movePointer(QPoint p) {
    XTestFakeMotionEvent(display_, -1, p.x(), p.y(), CurrentTime);
    // No reply is awaited, so without a flush the request could linger in Xlib's buffer.
    XFlush(display_);
}

void XServer::button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XFlush(display_);
}

void XServer::type(QChar c) {
    if (c == QLatin1Char('\n')) {
        const KeyCode k = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, k, True, CurrentTime);
        XTestFakeKeyEvent(display_, k, False, CurrentTime);
        XFlush(display_);
        return;
    }
    // For Latin-1 letters a key symbol is the character's code.
    const bool upper = c.isUpper();
    const auto lower = KeySym(c.toLower().unicode());
    KeyCode key = XKeysymToKeycode(display_, lower);
    if (!key && spareKeycode_) {
        // The first symbol is the plain key and the second the shifted one, so å and Å share the
        // spare key and the Shift handling below serves both. The next missing letter overwrites
        // them.
        KeySym both[2] = {lower, KeySym(c.toUpper().unicode())};
        XChangeKeyboardMapping(display_, spareKeycode_, 2, both, 1);
        XSync(display_, False);
        pause(0.05);  // the program hears of the new keyboard map before the key comes
        key = KeyCode(spareKeycode_);
    }
    if (!key) return;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    if (upper) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (upper) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XFlush(display_);
}

// -------------------------------------------------------------------------------------------------------

ScreenRecorder::ScreenRecorder(const QString& display, const QRect& r)
    : rect_(r), display_(XOpenDisplay(display.toLatin1().constData())) {
    if (!display_) return;
    grabber_ = std::thread([this] {
        QImage last;
        while (!stop_) {
            QImage now = grabScreen(display_, rect_);
            // Read after the grab, so a picture's time is never earlier than its capture.
            const double at = wallSeconds();
            if (!now.isNull() && now != last) {
                const std::lock_guard<std::mutex> lock(mutex_);
                shots_.push_back({at, now});
                last = std::move(now);
            }
            pause(0.004);  // often enough to time a frame, seldom enough to leave the server to the program
        }
    });
}

ScreenRecorder::~ScreenRecorder() {
    stop_ = true;
    // The thread uses `display_` until it ends, so the connection is closed only after the join.
    if (grabber_.joinable()) grabber_.join();
    if (display_) XCloseDisplay(display_);
}

std::vector<ScreenRecorder::Shot> ScreenRecorder::shots() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return shots_;
}

// -------------------------------------------------------------------------------------------------------

SoundServer::SoundServer(const QString& runtimeDir) : runtimeDir_(runtimeDir) {
    QDir().mkpath(runtimeDir_);
    QFile::setPermissions(runtimeDir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
    server_.setProcessEnvironment(env);
    // Staying in the foreground keeps the server a child that the destructor can terminate, and
    // the idle setting stops it from exiting while no client is connected.
    server_.start(QStringLiteral("pulseaudio"), {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                                 QStringLiteral("--exit-idle-time=-1"),
                                                 QStringLiteral("--load=module-null-sink sink_name=tidtest"),
                                                 QStringLiteral("--load=module-native-protocol-unix")});
    if (!server_.waitForStarted(5000)) return;  // no PulseAudio on this machine
    const QString socket = runtimeDir_ + QStringLiteral("/pulse/native");
    for (int tries = 0; tries < 100 && !QFile::exists(socket); ++tries) pause(0.05);
    if (!QFile::exists(socket)) return;
    const QByteArray command = QStringLiteral(
                                   "XDG_RUNTIME_DIR='%1' parec -d tidtest.monitor --raw "
                                   "--format=s16le --rate=16000 --channels=1 --latency-msec=5")
                                   .arg(runtimeDir_)
                                   .toLocal8Bit();
    monitor_ = popen(command.constData(), "r");
    if (!monitor_) return;
    reader_ = std::thread([this] { listen(); });
    // The recording has begun once its first samples come.
    for (int tries = 0; tries < 100 && !recording_; ++tries) pause(0.05);
}

SoundServer::~SoundServer() {
    stop_ = true;
    if (server_.state() != QProcess::NotRunning) {
        // `listen()` may be blocked in `fread`, where it cannot see `stop_`; the end of the
        // recording wakes it. The pipe is closed last, once the reader has finished with it.
        server_.terminate();  // ends the recording too
        if (!server_.waitForFinished(3000)) server_.kill();
        server_.waitForFinished();
    }
    if (reader_.joinable()) reader_.join();
    if (monitor_) pclose(monitor_);
}

void SoundServer::listen() {
    std::vector<std::int16_t> chunk(80);  // 5 ms
    while (!stop_) {
        const size_t n = std::fread(chunk.data(), sizeof(std::int16_t), chunk.size(), monitor_);
        if (n == 0) break;
        recording_ = true;
        int peak = 0;
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(chunk[i])));
        if (peak > 300) {
            std::lock_guard lock(mutex_);
            // Stamped once the chunk has been read, so times are appended in ascending order.
            loud_.push_back(wallSeconds());
        }
    }
    recording_ = false;
}

double SoundServer::firstSoundAfter(double since) const {
    std::lock_guard lock(mutex_);
    // Because the times ascend, the first match is the earliest: with 1.2, 1.205 and 3.0 stored,
    // asking after 1.5 gives 3.0. A sound still playing at `since` counts too.
    const auto it = std::find_if(loud_.begin(), loud_.end(), [since](double t) { return t >= since; });
    return it == loud_.end() ? -1 : *it;
}

}  // namespace tid::test
