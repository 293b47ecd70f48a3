// The closing lesson as the learner meets it: the story of Sara's day, then the questions on it.
#include "lessons/lessons.h"
#include "pages/karaoke.h"
#include "pages/story_quiz.h"
#include "tests/lessons/course.h"

namespace tid::test {
namespace {

// The frame on which the story clip comes to rest. The speech limit below derives from it: at 24
// frames a second, frames 20 to 1032 last about 42.2 s, so the recording may take at most about
// 41.7 s.
constexpr int kEndFrame = 1032;
const QString kStory = QStringLiteral("assets/speaker_tid_man/readalong/sara.mp3");

class Chapter10 : public CourseHarness {
  protected:
    // Jumps straight to part 10.1 without the menu. The 0.05 s is about one clip frame at 24 a
    // second, so callers still find the story at its beginning.
    KaraokePage& story() {
        shell->jumpFromChild(QStringLiteral("10.1"));
        clock.run(0.05);
        auto* p = page<KaraokePage>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Runs the clip to its end frame.
    void toTheEnd(const KaraokePage& p) {
        // Testing for equality works only because the clip stays on its end frame. A frame in the
        // middle could be stepped over and never be seen. The 50 s limit leaves room beyond the
        // roughly 43 s of the clip.
        learner->waitFor([&] { return p.clip().currentFrame() == kEndFrame; }, 50);
    }
};

class ClosingLesson : public Chapter10, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingLesson, PlaysFromTheMenusChapter10ButtonToTheMainMenu) {
    tap(*menu()->btn[9]);
    clock.run(0.5);
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), QString::fromLatin1(GetParam()));
    ASSERT_EQ(at(), QStringLiteral("10.1"));
    ASSERT_NE(page<KaraokePage>(), nullptr);
    EXPECT_FALSE(navi());
    ASSERT_TRUE(learner->solvePage());
    tap(*shell->screen().mc_gonext.bg);
    clock.run(0.5);
    ASSERT_NE(page<StoryQuizPage>(), nullptr);
    EXPECT_FALSE(navi());
    ASSERT_TRUE(learner->solvePage());
    // Index 5 is the sixth marker, so the quiz has given its last point.
    EXPECT_TRUE(shell->screen().markers[5].filled->isVisible());
    clock.run(1);
    tap(*shell->screen().mc_gonext.bg);
    clock.run(1);
    // Going forward from the last lesson leads round to part 1.1, where the menu is.
    EXPECT_EQ(at(), QStringLiteral("1.1"));
    EXPECT_NE(menu(), nullptr);
}

// The lambda makes the module name the test's suffix. GoogleTest accepts only letters, digits and
// underscores there, which a name such as 7_7_1 satisfies.
INSTANTIATE_TEST_SUITE_P(Chapter10, ClosingLesson, ::testing::Values("7_7_1"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST_F(Chapter10, TheStoryStopsOnItsLastFrameWithTheReplayAndReplaysFromFrame20) {
    KaraokePage& p = story();
    const auto speech = audio.load(kStory);
    ASSERT_TRUE(speech->playable());
    // The speech ends before the clip does.
    EXPECT_LE(speech->seconds(), (kEndFrame - 20) / p.clip().frameRate() - 0.5);
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_TRUE(p.replayPair().sign().isVisible());
    // The clip may pass two frames on one of the clock's clip frames.
    learner->waitFor([&] { return p.clip().currentFrame() >= kEndFrame - 2; }, 50);
    EXPECT_FALSE(navi());
    // Three frames cover the two or fewer still left, so the bar must appear within this step and
    // not before it.
    clock.run(3.0 / 24);
    EXPECT_TRUE(navi());
    EXPECT_EQ(p.clip().currentFrame(), kEndFrame);
    EXPECT_FALSE(p.clip().isPlaying());
    clock.run(5);
    EXPECT_EQ(p.clip().currentFrame(), kEndFrame);  // resting on the story's close
    // The closing picture stays up, so the clip has not gone back to its first frame.
    EXPECT_EQ(p.clip().pictureShown(), look::picture(QStringLiteral("act_sleep")));
    ASSERT_TRUE(p.replayPair().button().isVisible());
    EXPECT_FALSE(p.replayPair().sign().isVisible());
    tap(p.replayPair().button());
    // A range and not an exact frame, since the clip is running again and may have moved on a
    // little by the time it is read.
    EXPECT_GE(p.clip().currentFrame(), 20);
    EXPECT_LT(p.clip().currentFrame(), 24);
    EXPECT_TRUE(navi());
    toTheEnd(p);
    EXPECT_TRUE(p.replayPair().button().isVisible());
    EXPECT_EQ(p.replayPair().button().stageBounds().center(), p.replayPair().sign().stageBounds().center());
    tap(p.replayPair().button());
    clock.run(2);
    // Without this check the one after next() could pass merely because the story was not playing
    // at all.
    ASSERT_TRUE(audio.playing().contains(kStory));
    next();  // during the replay
    EXPECT_FALSE(audio.playing().contains(kStory));
    auto* quiz = page<StoryQuizPage>();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(learner->listen(0.5), QString::fromUtf8("När vaknar Sara?"));
}

TEST_F(Chapter10, SarasPicturesFollowTheStoryInItsOrder) {
    KaraokePage& p = story();
    QStringList shown;
    // The picture is read before the clock moves, so the opening one is recorded too. Consecutive
    // frames with the same picture give one entry, and the list therefore holds the changes only.
    while (p.clip().currentFrame() < kEndFrame) {
        if (shown.isEmpty() || shown.last() != p.clip().pictureShown()) shown << p.clip().pictureShown();
        clock.run(1.0 / 24);
    }
    QStringList expected;
    for (const char* name :
         {"act_wake_up", "act_shower", "act_brush_teeth", "act_eat_breakfast", "act_ride_bus", "act_work",
          "sky_afternoon", "act_cook", "act_study_swedish", "act_fall_asleep", "act_sleep"})
        expected << look::picture(QString::fromLatin1(name));
    EXPECT_EQ(shown, expected);
}

TEST_F(Chapter10, TheQuizOpensWithSixEmptyPointsNoLampsAndNoNotepad) {
    story();
    // The notepad is switched on by hand so that finding it hidden below proves that the quiz page
    // hides it.
    shell->setNotepad(true);
    next();
    auto* quiz = page<StoryQuizPage>();
    ASSERT_NE(quiz, nullptr);
    ShellScreen& s = shell->screen();
    for (int m = 0; m < 6; ++m) {
        EXPECT_TRUE(s.markers[std::size_t(m)].root->isVisible());
        EXPECT_FALSE(s.markers[std::size_t(m)].filled->isVisible());
    }
    // The seventh marker stays hidden because the quiz has only six points.
    EXPECT_FALSE(s.markers[6].root->isVisible());
    EXPECT_FALSE(s.notepad->isVisible());
    EXPECT_FALSE(s.mc_wrongs->isVisible());
    EXPECT_FALSE(navi());
}

TEST_F(Chapter10, BackOnceTheStoryHasEndedLeadsToTheLastPartOfChapter9) {
    toTheEnd(story());
    tap(*shell->screen().mc_backward_bg);
    clock.run(0.5);
    EXPECT_EQ(at(), QStringLiteral("9.3"));
}

TEST_F(Chapter10, EveryQuestionIsSpokenAsItIsWrittenAndItsKeyIsOneOfItsAnswers) {
    const Lesson& lesson = lessons().at(QStringLiteral("7_7_1"));
    ASSERT_EQ(lesson.size(), 2u);
    const auto& quiz = std::get<StoryQuiz>(lesson[1]);
    ASSERT_EQ(quiz.questions.size(), 6u);
    for (const auto& q : quiz.questions) {
        EXPECT_EQ(learner->says(QStringLiteral("assets/") + q.recording), q.question);
        // Exactly one match: 0 would make the question unanswerable, and 2 would put the same
        // answer on offer twice.
        EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.key), 1) << q.question.toStdString();
    }
    EXPECT_EQ(learner->says(kStory), std::get<Karaoke>(lesson[0]).text);
}

}  // namespace
}  // namespace tid::test
