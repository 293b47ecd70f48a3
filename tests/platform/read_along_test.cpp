#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/read_along.h"
#include "tests/platform/gated_reads.h"
#include "tests/platform/warnings.h"

namespace tid {
namespace {

using test::GatedReads;
using test::waitFor;
using test::Warnings;

/// The word times of "Den första maj." in a file of their own.
struct TimesFile {
    TimesFile() {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\t410\tDen\r\n450\t900\tf\xc3\xb6rsta\r\n\n1500\t2100\tmaj.\n");
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.words"));
};

TEST(ReadAlong, LightsEachWordWhileItIsSpokenInStepWithTheFrames) {
    Clock clock;
    Audio audio(clock, QString::fromUtf8(TID_FIXTURES));
    // A short text and its word times, in seconds from the speech's start.
    const std::vector<ReadAlong::WordTime> times{{0.00, 0.40}, {0.45, 0.90}, {1.50, 2.10}, {2.15, 2.60}};
    ReadAlong clip(clock, audio, 120, 20, QRectF(0, 0, 600, 400), QStringLiteral("Datum"),
                   QString::fromUtf8("Den första maj."),
                   audio.load(QStringLiteral("tone_440hz_mono_22050.mp3")), times, ReadAlong::Style{});
    ASSERT_EQ(clip.wordCount(),
              3);  // "Den", "första", "maj." against four times: the extra time is not shown
    EXPECT_EQ(clip.litWord(), -1);  // at rest on frame 1, nothing lit
    clip.gotoAndPlay(1);
    // Step the clock and compare the lit word with the word being spoken at each moment.
    const double start = clock.now() + 19.0 / Clock::kClipRate;  // frame 20
    for (int step = 0; step < 150; ++step) {
        clock.advance(1.0 / 50);
        const double t = clock.now() - start;
        int spoken = -1;
        for (int i = 0; i < 3; ++i)
            if (t >= times[i].start && t < times[i].end) spoken = i;
        if (spoken < 0) continue;
        // Within 0.15 s of the word's start the light may still be on its way.
        if (t - times[spoken].start < 0.15 || times[spoken].end - t < 0.15) continue;
        EXPECT_EQ(clip.litWord(), spoken) << "at " << t << " s";
    }
    EXPECT_FALSE(audio.takeStarted().isEmpty());  // the speech went with the clip
}

TEST(ReadAlong, WordTimesAreReadFromTheFileBesideTheRecording) {
    TimesFile file;
    Warnings warnings;
    QString problem;
    const auto times = ReadAlong::parseWordTimes(readFile(file.path), &problem);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[1].start, 0.45);
    EXPECT_DOUBLE_EQ(times[2].end, 2.1);
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_TRUE(Warnings::lines().isEmpty());
}

TEST(ReadAlong, WordTimesReadInTheBackgroundLightTheWordsFromWhenTheyCome) {
    TimesFile file;
    GatedReads reads;
    Clock clock;
    Audio audio(clock, QString::fromUtf8(TID_FIXTURES));
    audio.setLoading(Loading::InBackground, reads.reader());
    ReadAlong clip(clock, audio, 120, 2, QRectF(0, 0, 600, 400), QStringLiteral("Datum"),
                   QString::fromUtf8("Den första maj."), nullptr, {}, ReadAlong::Style{});
    clip.loadWordTimes(audio.files(), file.path);
    // The clip plays on while its times are held back: no word is lit.
    clip.gotoAndPlay(1);
    const double speech = clock.now() + 1.0 / Clock::kClipRate;  // frame 2
    clock.advance(0.7);
    EXPECT_EQ(clip.litWord(), -1);
    reads.gate.release();
    ASSERT_TRUE(waitFor([&] { return reads.done == 1; }));
    ASSERT_TRUE(waitFor([&] { return clip.litWord() >= 0; }));
    // At once the word being spoken, and the next one when its time comes.
    EXPECT_EQ(clip.litWord(), 1);
    clock.advance(speech + 1.7 - clock.now());
    EXPECT_EQ(clip.litWord(), 2);

    // A clip gone before its times come is not called.
    Warnings warnings;
    auto gone = std::make_unique<ReadAlong>(clock, audio, 24, 2, QRectF(0, 0, 600, 400),
                                            QStringLiteral("Datum"), QString::fromUtf8("Den första maj."),
                                            nullptr, std::vector<ReadAlong::WordTime>{}, ReadAlong::Style{});
    gone->loadWordTimes(audio.files(), file.path + QStringLiteral(".missing"));
    gone.reset();
    reads.gate.release();
    ASSERT_TRUE(waitFor([&] { return reads.done == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Warnings::lines().isEmpty());
}

TEST(ReadAlong, ADamagedWordTimesFileGivesNoTimesAndOnePlainLineInTheLog) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.words"));
    QFile random(QStringLiteral(TID_FIXTURES "/corrupt.mp3"));
    ASSERT_TRUE(random.open(QIODevice::ReadOnly));
    struct Case {
        QByteArray bytes;  // null: no file at all
        QString problem;
    };
    const Case cases[] = {
        {"0\t410\tDen\n450\t900\tf\xc3\xb6rsta\nnot a line\n1500\t2100\tmaj.\n",
         QStringLiteral("line 3 is not start<TAB>end<TAB>word")},
        {random.readAll(), QStringLiteral("line 1 is not start<TAB>end<TAB>word")},
        {"0\t410\n", QStringLiteral("line 1 is not start<TAB>end<TAB>word")},
        {"0\t410\tDen\n450\t400\tmaj\n", QStringLiteral("line 2 is not start<TAB>end<TAB>word")},
        {"450\t900\tDen\n0\t410\tmaj\n", QStringLiteral("line 2 starts before the word above it")},
        {"\n\n", QStringLiteral("holds no word times")},
        {QByteArray(""), QStringLiteral("the file is empty")},
        {QByteArray(), QStringLiteral("the file is missing (looked for %1)").arg(path)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem.toStdString());
        QFile::remove(path);
        if (!c.bytes.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        Warnings warnings;
        // A read-along shown without its times says nothing more.
        Clock clock;
        Audio audio(clock, QString::fromUtf8(TID_FIXTURES));
        ReadAlong clip(clock, audio, 24, 2, QRectF(0, 0, 600, 400), QStringLiteral("Datum"),
                       QString::fromUtf8("Den första maj."), nullptr, {}, ReadAlong::Style{});
        clip.loadWordTimes(audio.files(), path);
        clip.gotoAndPlay(1);
        clock.advance(1);
        EXPECT_EQ(clip.litWord(), -1);
        EXPECT_EQ(Warnings::lines(), QStringList{QStringLiteral("word times %1: %2").arg(path, c.problem)});
    }
}

}  // namespace
}  // namespace tid
