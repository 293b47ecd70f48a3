#include "platform/audio.h"
#include "platform/audio_device.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "tests/platform/gated_reads.h"
#include "tests/platform/warnings.h"

// The fixtures in tests/fixtures were made with sox and lame:
//   sox -n -r 22050 -c 1 -b 16 m.wav synth 0.5 sine 440 vol 0.25
//   lame -b 64 -m m m.wav tone_440hz_mono_22050.mp3
//   sox -n -r 44100 -c 2 -b 16 s.wav synth 1.0 sine 440 sine 880 vol 0.25
//   lame -b 64 --resample 44.1 -m s s.wav tone_440_880hz_stereo_44100.mp3
//   sox -n -r 22050 -c 1 -b 16 a.wav synth 0.25 sine 440 vol 0
//   sox -n -r 22050 -c 1 -b 16 b.wav synth 0.25 sine 440 vol 0.5
//   sox a.wav b.wav v.wav; lame -V 2 -t v.wav vbr_untagged_22050.mp3
// empty.mp3 has no bytes; corrupt.mp3 is 2048 bytes from a seeded random generator.

namespace tid {
namespace {

using test::GatedReads;
using test::waitFor;
using test::Warnings;

const QString kMono = QStringLiteral("tone_440hz_mono_22050.mp3");          // 0.5 s, 440 Hz
const QString kStereo = QStringLiteral("tone_440_880hz_stereo_44100.mp3");  // 1 s, 440 Hz left, 880 Hz right
// Variable bit rate without a header frame: its length shows only when every frame is read.
const QString kUntagged = QStringLiteral("vbr_untagged_22050.mp3");
const QString kEmpty = QStringLiteral("empty.mp3");
const QString kCorrupt = QStringLiteral("corrupt.mp3");
const QString kMissing = QStringLiteral("no_such_sound.mp3");

QString fixtures() {
#ifdef TID_FIXTURES
    return QStringLiteral(TID_FIXTURES);
#else
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../fixtures");
#endif
}

/// Mixes `frames` frames in uneven chunks, as a device would pull them.
std::vector<qint16> mixFrames(Mixer& mixer, int frames) {
    std::vector<qint16> out(static_cast<size_t>(frames) * mixer.channelCount());
    constexpr int kChunk = 333;
    for (int done = 0; done < frames; done += kChunk)
        mixer.mix(out.data() + static_cast<size_t>(done) * mixer.channelCount(),
                  std::min(kChunk, frames - done));
    return out;
}

/// Amplitude (full scale 1) of the `hz` component of one channel over frames [from, to).
double amplitude(const std::vector<qint16>& s, int channels, int channel, int rate, double hz, int from,
                 int to) {
    std::complex<double> sum;
    for (int i = from; i < to; ++i) {
        const double t = 2 * std::numbers::pi * hz * i / rate;
        sum += static_cast<double>(s[static_cast<size_t>(i) * channels + channel]) * std::polar(1.0, -t);
    }
    return 2 * std::abs(sum) / (to - from) / 32768;
}

/// The frame after the last one louder than `level` in any channel.
int soundingLength(const std::vector<qint16>& s, int channels, int level) {
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i)
        if (std::abs(s[static_cast<size_t>(i)]) > level) return i / channels + 1;
    return 0;
}

TEST(Audio, LoadFindsPlayingTimeAndRateOrSaysWhatIsWrong) {
    struct Case {
        QString file;
        double seconds;
        int rate;
        int frameSamples;  // one MP3 frame
        QString warning;
    };
    const Case cases[] = {
        {kMono, 0.5, 22050, 576, {}},
        {kStereo, 1.0, 44100, 1152, {}},
        // 0.5 s, and the encoder's delay (1105 samples) and padding, which no header subtracts
        {kUntagged, 0.56, 22050, 576, {}},
        {kEmpty, 0, 0, 0, QStringLiteral("sound empty.mp3: the file is empty")},
        {kCorrupt, 0, 0, 0, QStringLiteral("sound corrupt.mp3: not an MP3 file")},
        {kMissing, 0, 0, 0,
         QStringLiteral("sound no_such_sound.mp3: the file is missing (looked for %1/no_such_sound.mp3)")
             .arg(fixtures())},
    };
    for (const Loading loading : {Loading::Now, Loading::InBackground}) {
        Clock clock;
        Audio audio(clock, fixtures());
        audio.setLoading(loading);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.toStdString() + (loading == Loading::Now ? " now" : " in the background"));
            Warnings warnings;
            const auto sound = audio.load(c.file);
            ASSERT_TRUE(waitFor([&] { return sound->ready(); }));
            EXPECT_EQ(sound->name(), c.file);
            if (c.seconds > 0) {
                EXPECT_NEAR(sound->seconds(), c.seconds, static_cast<double>(c.frameSamples) / c.rate);
                EXPECT_EQ(sound->sampleRate(), c.rate);
                EXPECT_TRUE(sound->playable());
            } else {
                EXPECT_EQ(sound->seconds(), 0);
                EXPECT_FALSE(sound->playable());
            }
            EXPECT_EQ(Warnings::lines(), c.warning.isEmpty() ? QStringList{} : QStringList{c.warning});
        }
    }
}

TEST(Audio, ReadsInTheBackgroundAndPlaysAnEarlyTapOnceTheFileIsRead) {
    GatedReads reads;
    Clock clock;
    Audio audio(clock, fixtures());
    audio.mixer().setFormat(44100, 2);
    audio.setLoading(Loading::InBackground, reads.reader());
    auto owner = std::make_shared<int>(0);
    const auto sound = audio.load(kMono);
    // load() is back while the read has not even begun.
    EXPECT_FALSE(sound->ready());
    EXPECT_EQ(reads.done, 0);
    EXPECT_EQ(audio.files().pending(), 1);

    int ends = 0, stoppedEnds = 0;
    auto early = audio.play(sound);
    early->onEnd(owner, [&] { ++ends; });
    auto stopped = audio.play(sound);
    stopped->onEnd(owner, [&] { ++stoppedEnds; });
    EXPECT_TRUE(early->playing());
    EXPECT_TRUE(early->waiting());
    clock.run(1.0);  // longer than the sound: a waiting channel neither sounds nor ends
    EXPECT_TRUE(early->waiting());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(audio.playing().isEmpty());
    EXPECT_TRUE(audio.takeStarted().isEmpty());
    EXPECT_EQ(soundingLength(mixFrames(audio.mixer(), 4410), 2, 0), 0);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());

    reads.gate.release();
    ASSERT_TRUE(waitFor([&] { return sound->ready(); }));
    ASSERT_TRUE(sound->playable());
    EXPECT_EQ(audio.files().pending(), 0);
    // It starts as the sound arrives, and runs its whole length from there.
    EXPECT_FALSE(early->waiting());
    EXPECT_EQ(audio.playing(), QStringList{kMono});
    EXPECT_EQ(audio.takeStarted(), QStringList{kMono});
    EXPECT_GT(soundingLength(mixFrames(audio.mixer(), 4410), 2, 1000), 0);
    clock.advance(sound->seconds() - 0.005);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(early->position(), sound->seconds() - 0.005, 1e-9);
    clock.advance(0.01);
    EXPECT_EQ(ends, 1);
    clock.run(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_TRUE(audio.takeStarted().isEmpty());
}

TEST(Audio, BackgroundReadsOfBadFilesAndOfSoundsNoLongerWanted) {
    GatedReads reads;
    Clock clock;
    auto owner = std::make_shared<int>(0);
    auto audio = std::make_unique<Audio>(clock, fixtures());
    audio->setLoading(Loading::InBackground, reads.reader());

    // A file that turns out unplayable ends its channel on the next frame, as one read at once does.
    Warnings warnings;
    const auto corrupt = audio->load(kCorrupt);
    int ends = 0;
    audio->play(corrupt)->onEnd(owner, [&] { ++ends; });
    reads.gate.release();
    ASSERT_TRUE(waitFor([&] { return corrupt->ready(); }));
    EXPECT_EQ(Warnings::lines(), QStringList{QStringLiteral("sound corrupt.mp3: not an MP3 file")});
    EXPECT_EQ(ends, 0);
    clock.advance(0);
    EXPECT_EQ(ends, 1);

    // The reads of a sound that is dropped, and of one whose Audio goes, come to nothing.
    std::weak_ptr<Sound> dropped = audio->load(kMono);
    const auto orphan = audio->load(kStereo);
    auto channel = audio->play(orphan);
    reads.gate.release(2);
    const QDeadlineTimer limit(10000);
    while (reads.done < 3 && !limit.hasExpired()) QThread::yieldCurrentThread();
    EXPECT_TRUE(dropped.expired()) << "the reader keeps the sound";
    audio.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(orphan->ready());
    EXPECT_FALSE(channel->playing());
    clock.run(2);
    EXPECT_EQ(Warnings::lines().size(), 1);
}

TEST(Audio, EndsOnTheClockAfterTheRestOfTheSound) {
    struct Case {
        QString file;
        double offset;
        double wait;
    };
    const Case cases[] = {
        {kMono, 0, 0.5}, {kStereo, 0, 1.0}, {kStereo, 0.25, 0.75}, {kStereo, 2.0, 0},
        {kEmpty, 0, 0},  {kCorrupt, 0, 0},  {kMissing, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " from " + std::to_string(c.offset));
        Warnings quiet;
        Clock clock;
        clock.advance(0.1);  // not at time zero
        Audio audio(clock, fixtures());
        auto owner = std::make_shared<int>(0);
        auto channel = audio.play(audio.load(c.file), c.offset);
        int ends = 0;
        channel->onEnd(owner, [&] { ++ends; });
        EXPECT_EQ(ends, 0) << "ended before play() returned";
        EXPECT_EQ(audio.playing(), QStringList{c.file});
        if (c.wait > 0) {
            clock.advance(c.wait - 0.005);
            EXPECT_EQ(ends, 0);
            EXPECT_TRUE(channel->playing());
            EXPECT_NEAR(channel->position(), c.offset + c.wait - 0.005, 1e-9);
            clock.advance(0.01);
        } else {
            clock.advance(0);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(channel->playing());
        EXPECT_TRUE(audio.playing().isEmpty());
        clock.run(2);
        EXPECT_EQ(ends, 1);
    }
}

TEST(Audio, StoppedChannelsNeverEnd) {
    Clock clock;
    Audio audio(clock, fixtures());
    auto owner = std::make_shared<int>(0);
    const auto stereo = audio.load(kStereo);
    int ends = 0;
    auto first = audio.play(stereo);
    auto mono = audio.play(audio.load(kMono));
    first->onEnd(owner, [&] { ++ends; });
    mono->onEnd(owner, [&] { ++ends; });
    clock.advance(0.1);
    mono->stop();
    EXPECT_EQ(audio.playing(), QStringList{kStereo});
    clock.advance(0.4);
    // The same sound again: the stopped channel's end must not end this one at t = 1.
    first->stop();
    auto second = audio.play(stereo);
    int secondEnds = 0;
    second->onEnd(owner, [&] { ++secondEnds; });
    clock.run(0.7);
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(secondEnds, 0);
    EXPECT_NEAR(first->position(), 0.5, 1e-9);
    clock.run(0.4);
    EXPECT_EQ(secondEnds, 1);

    auto third = audio.play(stereo);
    third->onEnd(owner, [&] { ++ends; });
    audio.play(stereo)->onEnd(owner, [&] { ++ends; });
    clock.advance(0.2);
    audio.stopAll();
    EXPECT_TRUE(audio.playing().isEmpty());
    EXPECT_FALSE(third->playing());
    third->stop();  // again: harmless
    clock.run(2);
    EXPECT_EQ(ends, 0);
}

TEST(Audio, EndListenersFollowTheirOwners) {
    Clock clock;
    Audio audio(clock, fixtures());
    auto owner = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    const auto sound = audio.load(kMono);
    QStringList heard;
    auto channel = audio.play(sound);
    channel->onEnd(gone, [&] { heard << "gone"; });
    const int detached = channel->onEnd(owner, [&] { heard << "detached"; });
    channel->onEnd(owner, [&] { heard << "first"; });
    channel->onEnd(owner, [&] { heard << "second"; });
    channel->offEnd(detached);
    gone.reset();
    auto other = audio.play(sound);
    other->onEnd(owner, [&] { heard << "other"; });
    other->offAllEnd();
    clock.run(1);
    EXPECT_EQ(heard, (QStringList{"first", "second"}));
}

TEST(Audio, ReportsWhatIsPlayingAndWhatStarted) {
    Clock clock;
    Audio audio(clock, fixtures());
    auto owner = std::make_shared<int>(0);
    const auto mono = audio.load(kMono);
    auto stereo = audio.play(audio.load(kStereo));
    audio.play(mono);
    audio.play(mono, 0.2);
    EXPECT_EQ(audio.playing(), (QStringList{kStereo, kMono, kMono}));
    EXPECT_EQ(audio.takeStarted(), (QStringList{kStereo, kMono, kMono}));
    EXPECT_TRUE(audio.takeStarted().isEmpty());
    // One ending sound starts the next.
    stereo->onEnd(owner, [&] { audio.play(mono); });
    clock.run(0.4);
    EXPECT_EQ(audio.playing(), (QStringList{kStereo, kMono}));
    clock.run(0.7);
    EXPECT_EQ(audio.playing(), QStringList{kMono});
    EXPECT_EQ(audio.takeStarted(), QStringList{kMono});
}

TEST(Audio, DestroyingAudioDropsPendingEnds) {
    Clock clock;
    auto owner = std::make_shared<int>(0);
    auto audio = std::make_unique<Audio>(clock, fixtures());
    int ends = 0;
    auto channel = audio->play(audio->load(kMono));
    channel->onEnd(owner, [&] { ++ends; });
    audio.reset();
    EXPECT_FALSE(channel->playing());
    channel->stop();
    clock.run(1);
    EXPECT_EQ(ends, 0);
}

TEST(Mixer, ConvertsRateAndChannels) {
    struct Tone {
        double a440, a880;  // expected amplitudes in one output channel
    };
    struct Case {
        QString file;
        int rate, channels;
        double seconds;
        std::vector<Tone> tones;  // per output channel
    };
    const Case cases[] = {
        {kMono, 44100, 2, 0.5, {{0.25, 0}, {0.25, 0}}},
        {kMono, 48000, 2, 0.5, {{0.25, 0}, {0.25, 0}}},
        {kMono, 22050, 1, 0.5, {{0.25, 0}}},
        {kStereo, 44100, 2, 1.0, {{0.25, 0}, {0, 0.25}}},
        {kStereo, 32000, 2, 1.0, {{0.25, 0}, {0, 0.25}}},
        {kStereo, 22050, 1, 1.0, {{0.125, 0.125}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + " at " + std::to_string(c.rate) + "x" +
                     std::to_string(c.channels));
        Clock clock;
        Audio audio(clock, fixtures());
        audio.mixer().setFormat(c.rate, c.channels);
        audio.play(audio.load(c.file));
        const auto out = mixFrames(audio.mixer(), static_cast<int>(c.rate * (c.seconds + 0.2)));
        // Whole cycles of both tones, clear of the edges.
        const int from = c.rate / 20, to = from + static_cast<int>(c.rate * (c.seconds - 0.1));
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_NEAR(amplitude(out, c.channels, ch, c.rate, 440, from, to), c.tones[ch].a440, 0.02) << ch;
            EXPECT_NEAR(amplitude(out, c.channels, ch, c.rate, 880, from, to), c.tones[ch].a880, 0.02) << ch;
            EXPECT_LT(amplitude(out, c.channels, ch, c.rate, 660, from, to), 0.01) << ch;
        }
        const int length = soundingLength(out, c.channels, 1000);
        EXPECT_NEAR(length, c.seconds * c.rate, 1152.0 * c.rate / 22050);
        for (size_t i = static_cast<size_t>(c.rate * (c.seconds + 0.06)) * c.channels; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0) << "sound after the end at " << i / c.channels;
    }
}

TEST(Mixer, SumsChannelsAndSeeksToTheOffset) {
    constexpr int kFrames = 44100 * 6 / 5;
    auto mixOf = [](const std::vector<std::pair<QString, double>>& plays) {
        Clock clock;
        Audio audio(clock, fixtures());
        audio.mixer().setFormat(44100, 2);
        for (const auto& [file, offset] : plays) audio.play(audio.load(file), offset);
        return mixFrames(audio.mixer(), kFrames);
    };
    const auto mono = mixOf({{kMono, 0}});
    const auto stereo = mixOf({{kStereo, 0}});
    const auto both = mixOf({{kMono, 0}, {kStereo, 0}});
    int worst = 0;
    for (size_t i = 0; i < both.size(); ++i) worst = std::max(worst, std::abs(both[i] - mono[i] - stereo[i]));
    EXPECT_LE(worst, 2);

    // From 0.5 s in, the sound is the second half of the whole one.
    const auto late = mixOf({{kStereo, 0.5}});
    EXPECT_NEAR(soundingLength(late, 2, 1000), 22050, 1152);
    double error = 0;
    for (int i = 2048; i < 20000; ++i)
        for (int ch = 0; ch < 2; ++ch) error += std::abs(late[i * 2 + ch] - stereo[(i + 22050) * 2 + ch]);
    EXPECT_LT(error / (2 * (20000 - 2048)), 100);  // of a peak of 8192
}

TEST(Mixer, StoppedAndEndedChannelsFallSilent) {
    Clock clock;
    Audio audio(clock, fixtures());
    audio.mixer().setFormat(44100, 2);
    auto stereo = audio.play(audio.load(kStereo));
    EXPECT_GT(soundingLength(mixFrames(audio.mixer(), 4410), 2, 1000), 0);
    stereo->stop();
    EXPECT_EQ(soundingLength(mixFrames(audio.mixer(), 4410), 2, 0), 0);
    // The clock ends a channel whether or not its samples were pulled.
    audio.play(audio.load(kMono));
    clock.run(0.6);
    EXPECT_EQ(soundingLength(mixFrames(audio.mixer(), 4410), 2, 0), 0);
    audio.play(audio.load(kMono));
    audio.stopAll();
    EXPECT_EQ(soundingLength(mixFrames(audio.mixer(), 4410), 2, 0), 0);
}

// A sink that keeps to the sound library's rules: it suspends from the active or idle state and resumes
// only from the suspended one. `reportIdle` is its own thread reporting a drained stream idle.
struct FakeSink {
    QAudio::State state() const { return state_; }
    void suspend() {
        if (state_ == QAudio::ActiveState || state_ == QAudio::IdleState) state_ = QAudio::SuspendedState;
    }
    void resume() {
        if (state_ == QAudio::SuspendedState) state_ = QAudio::ActiveState;
    }
    void reportIdle() { state_ = QAudio::IdleState; }
    QAudio::State state_ = QAudio::ActiveState;
};

TEST(SinkRest, ResumesTheSinkItRestedWhateverStateTheSinkReports) {
    struct Case {
        const char* what;
        std::function<void(FakeSink&)> meanwhile;  // between the rest and the wake
    };
    const std::vector<Case> cases{
        {"nothing happens", [](FakeSink&) {}},
        {"the sink is reported idle as it is suspended", [](FakeSink& s) { s.reportIdle(); }},
    };
    for (const Case& c : cases) {
        FakeSink sink;
        SinkRest rest;
        rest.rest(sink);
        EXPECT_EQ(sink.state(), QAudio::SuspendedState) << c.what;
        c.meanwhile(sink);
        rest.rest(sink);  // a second quiet while it rests changes nothing
        EXPECT_TRUE(rest.wake(sink)) << c.what;
        EXPECT_EQ(sink.state(), QAudio::ActiveState) << c.what;
        EXPECT_FALSE(rest.wake(sink)) << c.what << ": a sink awake is not woken again";
    }
    FakeSink stopped;
    stopped.state_ = QAudio::StoppedState;
    SinkRest rest;
    rest.rest(stopped);
    EXPECT_FALSE(rest.resting()) << "a stopped sink does not rest";
}

}  // namespace
}  // namespace tid
