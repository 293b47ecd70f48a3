// The story quiz on a stepped clock, in the real shell, with tones standing in for the recordings.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

using look::AnswerLook;

// Holds the answers to the three questions: half past six, by bus, and studying Swedish. The
// learner cases further down change one of these facts at a time.
const char* const kStory =
    "Sara vaknar halv sju på morgonen. Hon åker buss till jobbet. På kvällen studerar hon svenska.";
// 72 frames in 3 s make 24 frames a second.
constexpr int kStoryFrames = 72;  // 3 s

// Builds its own audio and shell over a temporary data folder, in place of a start through the
// harness, because the page needs recordings of known length.
class StoryQuizTest : public ShellHarness {
  protected:
    void SetUp() override { open(u(kStory)); }
    // A data folder of its own: the chapter list, tones for the recordings (q1 and q3 last 1 s, q2 0.5 s,
    // the story 1 s) with the story's word times, and the table of what each one says.
    void open(const QString& storySays) {
        QDir d(data.path());
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(TID_DATA) + QStringLiteral("/parts.xml"),
                                d.filePath(QStringLiteral("parts.xml"))));
        // Also creates assets/t on the way, which the question tones are copied into below.
        d.mkpath(QStringLiteral("assets/t/readalong"));
        const QString fixtures = QString::fromUtf8(TID_FIXTURES);
        const QString longTone = fixtures + QStringLiteral("/tone_440_880hz_stereo_44100.mp3");
        const QString shortTone = fixtures + QStringLiteral("/tone_440hz_mono_22050.mp3");
        for (auto [file, tone] : {std::pair{"q1", longTone}, {"q2", shortTone}, {"q3", longTone}})
            ASSERT_TRUE(QFile::copy(tone, d.filePath(QStringLiteral("assets/t/%1.mp3").arg(file))));
        ASSERT_TRUE(QFile::copy(longTone, d.filePath(QStringLiteral("assets/t/readalong/story.mp3"))));
        QFile words(d.filePath(QStringLiteral("assets/t/readalong/story.words")));
        ASSERT_TRUE(words.open(QIODevice::WriteOnly));
        // The word times always come from kStory; storySays goes into the table alone. So the
        // story a learner is told can differ from the one on the page.
        const QStringList tokens = u(kStory).split(QLatin1Char(' '));
        // One word every 60, each lasting 50: word 0 spans 0 to 50, and the last of the 16 spans
        // 900 to 950, which as milliseconds fits the 1 s tone.
        for (int i = 0; i < int(tokens.size()); ++i)
            words.write(QStringLiteral("%1\t%2\t%3\n").arg(i * 60).arg(i * 60 + 50).arg(tokens[i]).toUtf8());
        // Closing writes out what is buffered, so the file is complete before the audio and the
        // shell are built.
        words.close();
        QFile table(d.filePath(QStringLiteral("recordings.tsv")));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // Each row has five tab-separated fields, the fourth empty: file, voice, spoken text,
        // blank, kind. The file is given relative to assets.
        table.write(u("t/q1.mp3\tman\tNär vaknar Sara?\t\tq\n"
                      "t/q2.mp3\tman\tHur åker Sara till jobbet?\t\tq\n"
                      "t/q3.mp3\tman\tVad gör Sara på kvällen?\t\tq\n")
                        .toUtf8());
        table.write((u("t/readalong/story.mp3\tman\t") + storySays + u("\t\treadalong\n")).toUtf8());
        table.close();

        // The order matters: the files must exist first, and the shell is then given a reference
        // to this audio.
        audio = std::make_unique<Audio>(clock, data.path());
        ModuleRegistry modules = standIns();
        // The key is the text of the right answer, not a button number, so it must be spelled
        // exactly like one of the three answers.
        auto ask = [](const char* q, const char* file, std::array<const char*, 3> answers, const char* key) {
            return StoryQuestion{u(q),
                                 QStringLiteral("t/%1.mp3").arg(QLatin1String(file)),
                                 {u(answers[0]), u(answers[1]), u(answers[2])},
                                 u(key)};
        };
        // The right buttons are 1, then 0, then 1 or 2. Tests that answer every question correctly
        // rely on this when they pick button 0 for question 1 and button 1 otherwise.
        const StoryQuiz quiz{
            .story = {.recording = QStringLiteral("t/readalong/story.mp3"),
                      .title = u("En dag"),
                      .text = u(kStory),
                      .frames = kStoryFrames,
                      .atEnd = Karaoke::AtEnd::Stop},
            .questions = {ask("När vaknar Sara?", "q1", {"07:15", "06:30", "18:30"}, "06:30"),
                          ask("Hur åker Sara till jobbet?", "q2",
                              {"Hon åker buss.", "Hon åker tåg.", "Hon åker bil."}, "Hon åker buss."),
                          // The key's text on two buttons: either is right, the first flashes.
                          ask("Vad gör Sara på kvällen?", "q3",
                              {"Hon tränar.", "Hon studerar svenska.", "Hon studerar svenska."},
                              "Hon studerar svenska.")},
        };
        modules[QStringLiteral("7_7_1")] = moduleOf(QStringLiteral("7_7_1"), Lesson{quiz});
        shell = std::make_unique<CourseShell>(stage, *audio, random, data.path(), std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("10.1"));
        // Kept short on purpose of the tests: the first recording lasts 1 s and several of them
        // need it still playing when they begin.
        clock.run(0.05);
        ASSERT_NE(quiz_(), nullptr);
    }
    // Gives null when the module or its page is of another kind, so open() can assert on it;
    // quiz() dereferences the result and relies on that check.
    StoryQuizPage* quiz_() const {
        auto* lesson = dynamic_cast<LessonModule*>(shell->module());
        return lesson ? dynamic_cast<StoryQuizPage*>(lesson->page()) : nullptr;
    }
    StoryQuizPage& quiz() const { return *quiz_(); }
    AnswerButton& button(int k) const { return *quiz().answers()[std::size_t(k)]; }
    std::vector<AnswerLook> looks() const {
        std::vector<AnswerLook> out;
        for (const auto& b : quiz().answers()) out.push_back(b->look());
        return out;
    }
    void answer(int k) { tap(button(k).bg()); }
    // Counts the markers shown as filled, which is the number of points won so far.
    int filled() const {
        int n = 0;
        for (const auto& m : shell->screen().markers) n += m.filled->isVisible() ? 1 : 0;
        return n;
    }
    // Takes the list of started sounds and leaves it empty, so a bare call discards what came
    // before the step under test. It hides the harness's function because the shell here plays
    // through this class's own audio.
    QStringList heard() { return audio->takeStarted(); }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    bool replayShown() const { return quiz().replayPair().button().isVisible(); }
    Rect& closeButton() const { return *quiz().popUp().btn_closepop.bg; }
    // The name may include a subfolder: "readalong/story" gives assets/t/readalong/story.mp3.
    static QString asset(const char* file) {
        return QStringLiteral("assets/t/%1.mp3").arg(QLatin1String(file));
    }

    // The folder and its files are deleted when this object is destroyed, so each test starts from
    // a fresh copy.
    QTemporaryDir data;
    // Hides the harness's audio of the same name, which this shell does not use.
    std::unique_ptr<Audio> audio;
};

TEST_F(StoryQuizTest, EachQuestionGivesOnePointAndTheEndComesThreeSecondsAfterTheLast) {
    ShellScreen& s = shell->screen();
    // There are as many markers as questions, so index 2 is the last one visible.
    EXPECT_TRUE(s.markers[2].root->isVisible());
    EXPECT_FALSE(s.markers[3].root->isVisible());
    EXPECT_FALSE(s.notepad->isVisible());
    EXPECT_FALSE(s.btn_tips->isVisible());
    EXPECT_FALSE(navi());
    EXPECT_EQ(quiz().question().text(), u("När vaknar Sara?"));
    EXPECT_EQ(button(0).txt().text(), u("07:15"));
    EXPECT_TRUE(heard().contains(asset("q1")));
    for (int q : {0, 1, 2}) {
        const int right = q == 1 ? 0 : 1;
        answer(right);
        EXPECT_EQ(button(right).look(), AnswerLook::Correct);
        clock.run(1.0);
        // The cup belongs to the last right answer and is already up 1 s into its pause.
        EXPECT_EQ(s.pokal->isVisible(), q == 2);
        // 1.0 and 1.9 s put the checks at 2.9 s, just before the pause ends: the point is already
        // given but the bar is not yet shown, even for the last question. The final 0.1 s
        // completes the 3 s.
        clock.run(1.9);
        EXPECT_EQ(filled(), q + 1);
        EXPECT_FALSE(navi());
        EXPECT_TRUE(quiz().rubbe().isVisible());
        clock.run(0.1);
    }
    EXPECT_TRUE(navi());
    EXPECT_FALSE(quiz().rubbe().isVisible());
    for (const auto& b : quiz().answers()) EXPECT_FALSE(b->root().isVisible());
    EXPECT_FALSE(replayShown());
    EXPECT_FALSE(s.mc_wrongs->isVisible());
}

TEST_F(StoryQuizTest, AWrongAnswerCostsTheSoundAndThePauseAndTheSameQuestionComesBack) {
    ShellScreen& s = shell->screen();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Drops the question's own start, so that the exact comparison at the end of the pass sees
        // just the repeat.
        heard();
        answer(0);
        // 07:15 is wrong and is marked so, while the key 06:30 on button 1 flashes and the third
        // button stays plain.
        EXPECT_EQ(looks(), (std::vector{AnswerLook::Wrong, AnswerLook::Flashing, AnswerLook::Def}));
        EXPECT_TRUE(heard().contains(QStringLiteral("assets/wrong.mp3")));
        EXPECT_FALSE(s.mc_wrongs->isVisible());
        clock.run(2.9);
        EXPECT_EQ(button(0).look(), AnswerLook::Wrong);
        clock.run(0.1);
        EXPECT_EQ(looks(), std::vector<AnswerLook>(3, AnswerLook::Def));
        EXPECT_EQ(heard(), QStringList{asset("q1")});  // asked again
        EXPECT_EQ(quiz().current(), 0);
    }
    // Three wrong attempts take nothing away: the right answer still gives its one point and moves
    // on.
    answer(1);
    clock.run(3);
    EXPECT_EQ(filled(), 1);
    EXPECT_EQ(quiz().current(), 1);
    EXPECT_EQ(quiz().question().text(), u("Hur åker Sara till jobbet?"));
}

TEST_F(StoryQuizTest, OnlyTheFirstButtonThatReadsTheKeyFlashesAndEitherOneIsRight) {
    // Passes the first two questions to reach the third, the one whose key stands on two buttons.
    for (int q : {0, 1}) {
        answer(q == 1 ? 0 : 1);
        clock.run(3);
    }
    ASSERT_EQ(quiz().current(), 2);
    answer(0);
    EXPECT_EQ(looks(), (std::vector{AnswerLook::Wrong, AnswerLook::Flashing, AnswerLook::Def}));
    clock.run(3);
    // Button 2 did not flash as the key a moment ago, yet it is accepted, because an answer is
    // judged by its text.
    answer(2);
    EXPECT_EQ(button(2).look(), AnswerLook::Correct);
    clock.run(3);
    EXPECT_EQ(filled(), 3);
    EXPECT_TRUE(navi());
}

TEST_F(StoryQuizTest, InThePauseTheAnswersAreDeadWhileReplayAndStoryWork) {
    // With the 0.05 s from open() this goes past the end of the 1 s recording, which is when the
    // replay button takes the place of the sign.
    clock.run(1.05);  // q1 has been heard
    ASSERT_TRUE(replayShown());
    answer(0);
    // Removes the sound of the wrong answer, so that the empty list below shows the dead button
    // started nothing.
    heard();
    // Sends press and release separately, since the press look can be seen only between the two.
    const QPointF p = button(1).bg().stageBounds().center();
    stage.pointerDown(p);
    EXPECT_DOUBLE_EQ(button(1).root().scaleX(), 1);  // no press look
    stage.pointerUp(p);
    EXPECT_EQ(button(1).look(), AnswerLook::Flashing);
    EXPECT_TRUE(heard().isEmpty());
    tap(quiz().replayPair().button());
    EXPECT_EQ(heard(), QStringList{asset("q1")});  // the question just answered wrongly
    EXPECT_FALSE(replayShown());
    // Ends the pause, after which the same question is asked again; the 1.05 s that follow let it
    // play out, so that the replay is on offer for the second half.
    clock.run(3);
    heard();
    clock.run(1.05);
    answer(1);  // right
    heard();
    tap(quiz().replayPair().button());
    EXPECT_EQ(heard(), QStringList{asset("q1")});  // the question just answered, not the next one
    tap(quiz().storyButton());
    EXPECT_TRUE(quiz().popUp().root->isVisible());
}

TEST_F(StoryQuizTest, AnAnswerDuringTheRecordingIsJudgedAtOnceAndTheReplayComesWhenItEnds) {
    ASSERT_TRUE(audio->playing().contains(asset("q1")));
    EXPECT_TRUE(quiz().replayPair().sign().isVisible());
    answer(1);
    EXPECT_EQ(button(1).look(), AnswerLook::Correct);
    EXPECT_FALSE(replayShown());
    // The recording is over after about 1 s, with some 2 s of the pause left: the replay appears
    // then, not when the pause ends.
    clock.run(1.0);
    EXPECT_FALSE(audio->playing().contains(asset("q1")));
    EXPECT_TRUE(replayShown());  // during the pause
    EXPECT_FALSE(quiz().replayPair().sign().isVisible());
}

TEST_F(StoryQuizTest, APressShrinksAnAnswerAndAReleaseElsewhereRestoresItWithoutAnswering) {
    const QPointF on = button(2).bg().stageBounds().center();
    stage.pointerDown(on);
    EXPECT_DOUBLE_EQ(button(2).root().scaleX(), 0.97);
    EXPECT_DOUBLE_EQ(button(2).root().scaleY(), 0.97);
    // A point low on the 800 by 1280 stage, away from the answer, so the release does not complete
    // a tap.
    stage.pointerMove({400, 1250});
    stage.pointerUp({400, 1250});
    EXPECT_DOUBLE_EQ(button(2).root().scaleX(), 1);
    EXPECT_EQ(looks(), std::vector<AnswerLook>(3, AnswerLook::Def));
    clock.run(3.5);
    EXPECT_EQ(quiz().current(), 0);
    answer(2);
    EXPECT_EQ(button(2).look(), AnswerLook::Wrong);
    // A completed tap restores the size as well, even though the answer was judged wrong.
    EXPECT_DOUBLE_EQ(button(2).root().scaleX(), 1);
}

// ---- the story pop-up ----

TEST_F(StoryQuizTest, TheStoryOpensOverThePageWhollyOnTheStageAndStopsOnItsLastFrame) {
    const StoryPopUp& pop = quiz().popUp();
    EXPECT_FALSE(pop.root->isVisible());
    tap(quiz().storyButton());
    // The position is that of the root node; the next check is the one that keeps the whole pop-up
    // inside the stage.
    EXPECT_EQ(pop.root->pos(), QPointF(515, 385));
    EXPECT_TRUE(QRectF(0, 0, 800, 1280).contains(pop.root->stageBounds()));
    // A tap may let a few frames pass, so the clip is near its start and not necessarily on frame
    // 1.
    EXPECT_LE(pop.clip->currentFrame(), 3);
    EXPECT_TRUE(pop.clip->isPlaying());
    // Nothing of the page under it takes the pointer.
    EXPECT_EQ(stage.pick(button(1).bg().stageBounds().center())->parentNode(), pop.root);
    clock.run(1.0);
    EXPECT_TRUE(audio->playing().contains(asset("readalong/story")));
    clock.run(2.0);
    // After 3 s all 72 frames have played. The further 2 s below show that the clip holds its last
    // frame and does not loop.
    EXPECT_EQ(pop.clip->currentFrame(), kStoryFrames);
    EXPECT_FALSE(pop.clip->isPlaying());
    EXPECT_EQ(pop.clip->pictureShown(), QString());  // a story without pictures
    clock.run(2.0);
    EXPECT_EQ(pop.clip->currentFrame(), kStoryFrames);
}

TEST_F(StoryQuizTest, ClosingTheStoryStopsEverySoundAndOffersTheReplayAtOnce) {
    tap(quiz().storyButton());
    // Still inside the question's 1 s recording, so the question and the story sound together and
    // the close has two sounds to stop.
    clock.run(0.9);
    ASSERT_TRUE(audio->playing().contains(asset("q1")));
    ASSERT_TRUE(audio->playing().contains(asset("readalong/story")));
    tap(closeButton());
    EXPECT_TRUE(audio->playing().isEmpty());
    EXPECT_FALSE(quiz().popUp().root->isVisible());
    EXPECT_EQ(quiz().popUp().clip->currentFrame(), 1);
    // A question cut off by the close counts as played: its sign goes and the replay is offered
    // without waiting out the second.
    EXPECT_TRUE(replayShown());
    EXPECT_FALSE(quiz().replayPair().sign().isVisible());
    // A close while it is closed does nothing; opened again, it plays from its first frame.
    stage.click(closeButton());
    EXPECT_TRUE(replayShown());
    tap(quiz().storyButton());
    EXPECT_LE(quiz().popUp().clip->currentFrame(), 3);
    answer(1);  // answers are not reached through the story
    EXPECT_EQ(looks(), std::vector<AnswerLook>(3, AnswerLook::Def));
}

// While the story is open no question starts: the next one comes, and is heard, when the story closes.
TEST_F(StoryQuizTest, TheStoryOpenedInAPauseHoldsTheNextQuestionUntilItCloses) {
    // A right answer, so that the end of the pause would normally bring the second question.
    answer(1);
    clock.run(1.0);
    tap(quiz().storyButton());
    heard();
    // Together with the second above this is 4 s, well past the 3 s pause, yet the quiz stays on
    // question 0 while the story is open.
    clock.run(3.0);
    EXPECT_FALSE(heard().contains(asset("q2")));
    EXPECT_EQ(quiz().current(), 0);
    EXPECT_TRUE(quiz().popUp().root->isVisible());
    tap(closeButton());
    EXPECT_EQ(quiz().current(), 1);
    EXPECT_TRUE(heard().contains(asset("q2")));
    // The exact list shows two things at once: the story was silenced by the close, and the
    // question it released was not.
    EXPECT_EQ(audio->playing(), QStringList{asset("q2")});
    EXPECT_EQ(looks(), std::vector<AnswerLook>(3, AnswerLook::Def));
}

TEST_F(StoryQuizTest, AfterTheEndTheStoryStillOpensAndTheReplayNeverComesBack) {
    for (int q : {0, 1, 2}) {
        answer(q == 1 ? 0 : 1);
        if (q == 2) {
            // Starts the 1 s replay 2.5 s into the last pause. The end comes at about 3 s and the
            // recording stops at about 3.5 s, when the replay button would otherwise return.
            clock.run(2.5);
            tap(quiz().replayPair().button());  // q3 again, ending after the end
        }
        clock.run(q == 2 ? 0.5 : 3.0);
    }
    ASSERT_TRUE(navi());
    // Runs past the end of that replay, so the checks below look at the state after it has
    // finished.
    clock.run(1.0);
    EXPECT_FALSE(replayShown());
    EXPECT_FALSE(quiz().replayPair().sign().isVisible());
    // The last question stays on show after the end, since there is no next one to replace it.
    EXPECT_EQ(quiz().question().text(), u("Vad gör Sara på kvällen?"));
    tap(quiz().storyButton());
    EXPECT_LE(quiz().popUp().clip->currentFrame(), 3);
    EXPECT_TRUE(navi());
    tap(closeButton());
    EXPECT_FALSE(replayShown());
    EXPECT_TRUE(navi());
}

// ---- the test learner ----

struct LearnerCase {
    // What the table says the story recording tells, which need not match the text on the page.
    const char* storySays;
    int points;  // the questions it gets right before it is stuck
};

class LearnerOnStory : public StoryQuizTest, public ::testing::WithParamInterface<LearnerCase> {
  protected:
    // Replaces the base SetUp() without calling it, so the page is opened once, with the
    // parameter's story.
    void SetUp() override { open(u(GetParam().storySays)); }
};

// The learner answers from the story it heard, not from the page: told another story, it answers wrong
// and stays on that question.
TEST_P(LearnerOnStory, AnswersWhatTheStorySaid) {
    // Receives the path of the table, which says in words what the tones stand for.
    Learner learner(stage, *audio, *shell, data.filePath(QStringLiteral("recordings.tsv")));
    EXPECT_EQ(learner.solvePage(), GetParam().points == 3);
    EXPECT_EQ(filled(), GetParam().points);
    if (GetParam().points < 3) {
        // Points and the current question agree for a learner that is stuck: with 1 point it
        // stands on question 1. After 3 points there is no further question, so the comparison is
        // left out.
        EXPECT_EQ(quiz().current(), GetParam().points);
    }
}

// Each changed story points to a wrong button. A quarter past seven leads to 07:15 and half past
// six in the evening to 18:30, so both fail the first question with 0 points. The train leaves the
// first answer right and spoils the second, which gives 1 point.
INSTANTIATE_TEST_SUITE_P(
    StoryQuiz, LearnerOnStory,
    ::testing::Values(LearnerCase{kStory, 3},
                      LearnerCase{"Sara vaknar kvart över sju på morgonen. Hon åker buss till jobbet. På "
                                  "kvällen studerar hon svenska.",
                                  0},
                      LearnerCase{"Sara vaknar halv sju på kvällen. Hon åker buss till jobbet. På kvällen "
                                  "studerar hon svenska.",
                                  0},
                      LearnerCase{"Sara vaknar halv sju på morgonen. Hon åker tåg till jobbet. På kvällen "
                                  "studerar hon svenska.",
                                  1}));

}  // namespace
}  // namespace tid::test
