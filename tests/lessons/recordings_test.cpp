// The page kinds with recordings that take time to play: short tones stand in for speech.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "pages/page_kinds.h"
#include "tests/harness.h"

namespace tid::test {
namespace {

class WithRecordings : public ShellHarness {
  protected:
    void SetUp() override {
        // A data folder of its own: the course's chapter list and two tones as recordings.
        QDir d(data.path());
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(TID_DATA) + QStringLiteral("/parts.xml"),
                                d.filePath(QStringLiteral("parts.xml"))));
        d.mkpath(QStringLiteral("assets/t"));
        ASSERT_TRUE(
            QFile::copy(QString::fromUtf8(TID_FIXTURES) + QStringLiteral("/tone_440_880hz_stereo_44100.mp3"),
                        d.filePath(QStringLiteral("assets/t/long.mp3"))));  // 1 s
        ASSERT_TRUE(
            QFile::copy(QString::fromUtf8(TID_FIXTURES) + QStringLiteral("/tone_440hz_mono_22050.mp3"),
                        d.filePath(QStringLiteral("assets/t/short.mp3"))));  // 0.5 s
        audio = std::make_unique<Audio>(clock, data.path());
        ModuleRegistry modules = standIns();
        Lesson lesson{
            SoundBoard{.phrases = {{QStringLiteral("t/long.mp3"), {QStringLiteral("ett"), {}, {}}},
                                   {QStringLiteral("t/short.mp3"), {QStringLiteral("två"), {}, {}}}}},
            SoundQuiz{.items = {{QStringLiteral("t/long.mp3"), QStringLiteral("1")},
                                {QStringLiteral("t/short.mp3"), QStringLiteral("2")}}},
        };
        modules[QStringLiteral("7_4_3")] = moduleOf(QStringLiteral("7_4_3"), lesson);
        shell = std::make_unique<CourseShell>(stage, *audio, random, data.path(), std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("3.2"));
        clock.run(0.5);
    }
    LessonModule* lesson() const { return dynamic_cast<LessonModule*>(shell->module()); }
    template <class P>
    P* page() const {
        return dynamic_cast<P*>(lesson()->page());
    }
    // The quiz icon that answers the latest recording heard.
    const QuizIcon& answerTo(const QString& file) {
        auto* quiz = page<SoundQuizPage>();
        return quiz->icons()[file.endsWith(QStringLiteral("long.mp3")) ? 0 : 1];
    }
    QString lastHeard() {
        const QStringList s = audio->takeStarted();
        return s.isEmpty() ? QString() : s.last();
    }
    QTemporaryDir data;
    std::unique_ptr<Audio> audio;
};

TEST_F(WithRecordings, APhraseLocksTheBoardUntilItEndsAndNextCutsItWithoutLeavingTheLock) {
    auto* board = page<SoundBoardPage>();
    tap(board->cards()[0]->bgplatta());
    EXPECT_EQ(audio->playing(), QStringList{QStringLiteral("assets/t/long.mp3")});
    EXPECT_FALSE(lesson()->input());
    EXPECT_EQ(stage.pick(board->cards()[1]->bgplatta().stageBounds().center()), nullptr);
    clock.run(0.5);
    EXPECT_FALSE(lesson()->input());
    clock.run(0.5);
    EXPECT_TRUE(lesson()->input());  // the phrase has ended
    tap(board->cards()[1]->bgplatta());
    EXPECT_TRUE(board->started(0));
    EXPECT_TRUE(board->started(1));
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());  // as the last phrase starts
    audio->takeStarted();
    tap(*shell->screen().mc_gonext.bg);  // while it plays
    // The phrase has stopped: all that plays is the quiz's first question.
    EXPECT_EQ(audio->playing(), audio->takeStarted());
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(lesson()->input());
    const QuizIcon& icon = quiz->icons()[0];
    EXPECT_EQ(stage.pick(icon.bg->stageBounds().center()), icon.bg);
}

TEST_F(WithRecordings, ARecordingThatOutlastsTheAnswerOffersNoReplayAndAnEndedOneDoes) {
    tap(page<SoundBoardPage>()->cards()[0]->bgplatta());
    clock.run(1.1);
    tap(page<SoundBoardPage>()->cards()[1]->bgplatta());
    next();
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    const QString first = lastHeard();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(quiz->replayPair().state(), ReplayPair::State::Playing);
    // Wait for the end: the replay is offered and plays the same recording again.
    clock.run(1.1);
    ASSERT_EQ(quiz->replayPair().state(), ReplayPair::State::Ready);
    tap(quiz->replayPair().button());
    EXPECT_EQ(lastHeard(), first);
    EXPECT_TRUE(quiz->replayPair().sign().isVisible());
    // Answered at once while it plays: the recording plays on, and its end offers nothing.
    tap(*answerTo(first).bg);
    EXPECT_TRUE(audio->playing().contains(first));
    clock.run(1.1);
    EXPECT_FALSE(quiz->replayPair().button().isVisible());
    EXPECT_FALSE(quiz->replayPair().sign().isVisible());
    clock.run(1.0);  // the next question
    EXPECT_EQ(quiz->replayPair().state(), ReplayPair::State::Playing);
    EXPECT_NE(lastHeard(), first);
}

}  // namespace
}  // namespace tid::test
