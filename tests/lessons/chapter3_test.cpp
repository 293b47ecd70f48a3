/*
 * Plays the four lessons of chapter 3 from part 3.1 through to 4.1 and then tests the behaviour of
 * their page types: sound boards, labels dragged to boxes, the read-along clip and the spoken
 * quiz. A test opens a part at a page, acts through taps, drags and drops, and then reads the
 * page's own state together with the shell's bar, lamps and markers. Many checks turn on the
 * lesson's input lock, which closes while a phrase plays or a label flies and must open again,
 * even when the page is left in between. Pauses and flights pass only as the test clock is run.
 */
#include "tests/lessons/course.h"

namespace tid::test {
namespace {

class Course3 : public CourseHarness {};

// ---- the four lessons, played from the menu's chapter 3 button to the next chapter ----

class Plays : public Course3, public ::testing::WithParamInterface<const char*> {};

TEST_P(Plays, FromItsFirstPageToTheNextPart) {
    const QString module = QString::fromLatin1(GetParam());
    // Maps each module to the part where it is opened, and the second table maps it to the part
    // that must follow. Each following part is the address of the next module, so the four runs
    // together form an unbroken chain.
    static const QMap<QString, QString> address{
        {"7_4_1", "3.1"}, {"7_4_3", "3.2"}, {"7_4_6", "3.3"}, {"7_4_9", "3.4"}};
    static const QMap<QString, QString> following{
        {"7_4_1", "3.2"}, {"7_4_3", "3.3"}, {"7_4_6", "3.4"}, {"7_4_9", "4.1"}};
    // Only the first lesson is entered through the menu; the others are opened at their own
    // address.
    if (module == QStringLiteral("7_4_1")) {
        tap(*menu()->btn[2]);  // the road starts at the menu's chapter 3 button
        clock.run(0.5);
    } else {
        open(qPrintable(address[module]));
    }
    playsOnTo(module, following[module]);
}

INSTANTIATE_TEST_SUITE_P(Chapter3, Plays, ::testing::Values("7_4_1", "7_4_3", "7_4_6", "7_4_9"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- sound board ----

TEST_F(Course3, ABoardShowsTheBarAsItsLastPhraseStartsAndLocksWhilePlaying) {
    open("3.2");
    auto* board = page<SoundBoardPage>();
    ASSERT_NE(board, nullptr);
    const auto& cards = board->cards();
    // Writing k + 1 < size leaves out the last card and also holds for an empty list, where size -
    // 1 would wrap round to a huge unsigned number.
    for (std::size_t k = 0; k + 1 < cards.size(); ++k) {
        tap(cards[k]->bgplatta());
        EXPECT_EQ(cards[k]->platta().currentFrame(), 3);
        // The board ignores taps while a phrase plays, so each phrase has to end before the next
        // card is tapped.
        learner->waitFor([&] { return lesson()->input(); }, 10);
    }
    EXPECT_FALSE(navi());
    tap(cards.back()->bgplatta());
    EXPECT_TRUE(navi());
}

TEST_F(Course3, WhileAPhrasePlaysNothingOfTheBoardRespondsAndTheSpeakerKeepsItsLook) {
    open("3.2");
    auto* board = page<SoundBoardPage>();
    auto& speaker = *board->speakers()[0];
    tap(board->cards()[0]->bgplatta());
    ASSERT_EQ(audio.playing(), QStringList{QStringLiteral("assets/speaker_tid_man/1a.mp3")});
    EXPECT_FALSE(lesson()->input());
    EXPECT_EQ(speaker.bg().mouseEnabled(), false);
    stage.pointerMove({400, 1100});  // the pointer leaves the speaker
    tap(board->cards()[1]->bgplatta());
    // Frame 1 means untouched: the tap on the second card had no effect.
    EXPECT_EQ(board->cards()[1]->platta().currentFrame(), 1);
    // The speaker keeps its playing look although the pointer has left it and another card was
    // tapped.
    EXPECT_EQ(speaker.shownLook(), 3);
    learner->waitFor([&] { return lesson()->input(); }, 10);
    EXPECT_TRUE(lesson()->input());
    EXPECT_TRUE(speaker.bg().mouseEnabled());
}

TEST_F(Course3, NextWhileAPhrasePlaysLandsOnAPageThatTakesInput) {
    open("3.2");
    tap(page<SoundBoardPage>()->cards()[0]->bgplatta());
    // Makes sure that the page is left while locked. The lock belongs to the lesson and not to the
    // page, so it would otherwise carry over to the quiz.
    ASSERT_FALSE(lesson()->input());  // the phrase plays
    next();
    ASSERT_NE(page<SoundQuizPage>(), nullptr);
    EXPECT_TRUE(lesson()->input());
}

TEST_F(Course3, ABoardStopsOnlyItsOwnPhraseNeverTheShellsSounds) {
    open("3.2");
    auto* board = page<SoundBoardPage>();
    // Starts a sound of the shell first. A board that silenced everything before its own phrase
    // would cut this one off.
    shell->f_snd_wrong();
    tap(board->cards()[0]->bgplatta());
    EXPECT_TRUE(audio.playing().contains(QStringLiteral("assets/wrong.mp3")));
    EXPECT_TRUE(audio.playing().contains(QStringLiteral("assets/speaker_tid_man/1a.mp3")));
}

TEST_F(Course3, APageStopsWhatItPlaysWhenHaltedOrDestroyed) {
    ModuleContext context{stage, clock, audio, random};
    // Halting and destroying are separate ways out, and each must stop the phrase without help
    // from the other.
    for (bool destroy : {false, true}) {
        std::unique_ptr<Module> module = lessonModules().at(QStringLiteral("7_4_3"))(context);
        stage.root().add(&module->root());
        // The module is built here without the real shell, so only its own clean-up can silence
        // the phrase.
        module->attach(nullShell());
        auto* board = dynamic_cast<SoundBoardPage*>(dynamic_cast<LessonModule&>(*module).page());
        ASSERT_NE(board, nullptr);
        tap(board->cards()[0]->bgplatta());
        ASSERT_TRUE(audio.playing().contains(QStringLiteral("assets/speaker_tid_man/1a.mp3")));
        if (destroy)
            module.reset();
        else
            module->halt();
        EXPECT_FALSE(audio.playing().contains(QStringLiteral("assets/speaker_tid_man/1a.mp3")))
            << (destroy ? "destroyed" : "halted");
    }
}

// ---- drag to boxes ----

TEST_F(Course3, ALabelDroppedOnAnOccupiedBoxTakesItAndTheOccupantFliesHome) {
    open("3.1", 2);
    auto* p = page<DragToBoxesPage>();
    ASSERT_NE(p, nullptr);
    const auto& l = p->labels();
    const auto& b = p->boxes();
    // The home position is noted before the first drag, while the label still lies there.
    const QPointF home1 = l[1]->node().pos();
    drop(l[1], b[0]);
    EXPECT_EQ(p->placedOn(*l[1]), 0);
    drop(l[0], b[0]);
    EXPECT_EQ(p->placedOn(*l[0]), 0);
    EXPECT_EQ(p->placedOn(*l[1]), -1);
    // Input stays off while the displaced label flies home, and 1.05 s is enough for the flight.
    EXPECT_FALSE(lesson()->input());
    clock.run(1.05);
    EXPECT_TRUE(lesson()->input());
    EXPECT_NEAR(l[1]->node().x(), home1.x(), 0.5);
    EXPECT_NEAR(l[1]->node().y(), home1.y(), 0.5);
}

// A box's number stays in sight with a label lying on it, on every page of numbered boxes.
TEST_F(Course3, ALabelOnABoxLeavesItsNumberInSight) {
    const struct {
        const char* address;
        int page;
    } pages[] = {{"3.1", 2}, {"3.2", 3}, {"3.3", 3}, {"3.4", 3}};
    for (const auto& at : pages) {
        SCOPED_TRACE(at.address);
        open(at.address, at.page);
        auto* p = page<DragToBoxesPage>();
        ASSERT_NE(p, nullptr);
        const auto& l = p->labels();
        const auto& b = p->boxes();
        for (std::size_t i = 0; i < l.size(); ++i) {
            ASSERT_FALSE(b[i].txt->text().isEmpty());
            drop(l[i], b[i]);
            // Label i belongs on box i. The drop must have taken hold, or the label would lie
            // elsewhere and the overlap check would prove nothing.
            ASSERT_EQ(p->placedOn(*l[i]), int(i));
            const QRectF label = l[i]->node().stageBounds(), number = b[i].txt->stageBounds();
            EXPECT_FALSE(label.intersects(number)) << i << " " << label.top() << " " << number.bottom();
        }
    }
}

TEST_F(Course3, LeavingWhileLabelsFlyHomeLeavesNothingBehind) {
    open("3.1", 2);
    auto* p = page<DragToBoxesPage>();
    drop(p->labels()[1], p->boxes()[0]);
    drop(p->labels()[0], p->boxes()[0]);  // the first flies home
    ASSERT_FALSE(lesson()->input());
    next();  // mid-flight, to the next part
    // Runs well past the one-second flight, so a callback left over from the old page would fire
    // now and could disturb the new lesson.
    clock.run(2);
    ASSERT_NE(lesson(), nullptr);
    EXPECT_EQ(lesson()->name(), QStringLiteral("7_4_3"));
    EXPECT_TRUE(lesson()->input());
}

TEST_F(Course3, OkLocksRightLabelsAndSendsWrongOnesHomeAfterASecond) {
    open("3.1", 2);
    auto* p = page<DragToBoxesPage>();
    const auto& l = p->labels();
    const auto& b = p->boxes();
    drop(l[0], b[0]);  // right
    // Box 1 expects label 1, so label 2 is wrong there. The other boxes stay empty, which shows
    // that OK can be used on a half-filled page.
    drop(l[2], b[1]);  // wrong
    const QPointF home2 = l[2]->home();
    tap(p->okButton());
    EXPECT_TRUE(b[0].locked());
    EXPECT_EQ(b[1].look(), SlotLook::Wrong);
    EXPECT_FALSE(lesson()->input());
    clock.run(1.0);
    // The wrong mark is cleared after one second, when the label sets off. The half second after
    // that covers its flight, and only then is input open again.
    EXPECT_EQ(b[1].look(), SlotLook::Empty);
    clock.run(0.5);
    EXPECT_TRUE(lesson()->input());
    EXPECT_NEAR(l[2]->node().x(), home2.x(), 0.5);
    // One right label is not enough for the bar.
    EXPECT_FALSE(navi());
    // A label released on a locked box goes home at once.
    drop(l[3], b[0]);
    EXPECT_EQ(p->placedOn(*l[3]), -1);
    EXPECT_EQ(b[0].look(), SlotLook::Right);
    // The right label is fixed: it cannot be taken off its box.
    learner->drag(l[0]->node(), {400, 1100});
    EXPECT_EQ(p->placedOn(*l[0]), 0);
}

TEST_F(Course3, ALabelOverTwoBoxesLandsOnTheLaterOneAndDroppedAgainStaysWhereReleased) {
    open("3.1", 2);
    auto* p = page<DragToBoxesPage>();
    const auto& l = p->labels();
    const auto& b = p->boxes();
    const QRectF r0 = b[0].slot->shape().stageBounds(), r1 = b[1].slot->shape().stageBounds();
    // Halfway between the facing edges of the two boxes the label overlaps both, and the box with
    // the higher index gets it.
    learner->drag(l[0]->node(), QPointF((r0.right() + r1.left()) / 2, r0.center().y()));
    EXPECT_EQ(p->placedOn(*l[0]), 1);
    const QPointF snapped = l[0]->node().pos();
    // Moved by only 6 and 4 units, the label is still over its box. It stays placed but does not
    // snap a second time, so its position differs from the snapped one.
    learner->drag(l[0]->node(), l[0]->node().stageBounds().center() + QPointF(6, 4));
    EXPECT_EQ(p->placedOn(*l[0]), 1);
    EXPECT_NE(l[0]->node().pos(), snapped);
}

TEST_F(Course3, TheHintShowsEachAnswerInItsBoxForAboutFiveSeconds) {
    open("3.1", 2);
    auto* p = page<DragToBoxesPage>();
    ASSERT_TRUE(shell->screen().btn_tips->isVisible());
    tap(*shell->screen().btn_tips_bg);
    clock.run(0.6);
    for (const auto& box : p->boxes()) EXPECT_NEAR(box.txtH->opacity(), 1, 1e-9);
    EXPECT_EQ(p->boxes()[0].txtH->text(), QStringLiteral("januari"));
    // 0.6 + 4.2 = 4.8 s after the press the hint is still fully visible; 0.7 s later, at 5.5 s, it
    // has gone.
    clock.run(4.2);
    EXPECT_NEAR(p->boxes()[0].txtH->opacity(), 1, 1e-9);
    clock.run(0.7);
    EXPECT_EQ(p->boxes()[0].txtH->opacity(), 0);
}

// ---- read-along ----

TEST_F(Course3, TheReadAlongEndsOnItsFirstFrameWithTheReplayAndReplaysFromFrame20) {
    open("3.4", 3);
    // Switches the hint button on by hand, so that finding it hidden on the clip page proves that
    // this page puts it away.
    shell->btn_tips().show(std::make_shared<int>(0), [] {});
    // Goes on directly, since page 3 has not been solved and there is no bar to tap.
    shell->goForward();
    clock.run(0.2);
    auto* p = page<KaraokePage>();
    ASSERT_NE(p, nullptr);
    // The speech ends before the clip does.
    const auto speech = audio.load(QStringLiteral("assets/speaker_tid_man/readalong/datum.mp3"));
    ASSERT_TRUE(speech->playable());
    // At 24 frames a second, 960 frames last 40 s, so the speech may take at most 39.5 s.
    EXPECT_LE(speech->seconds(), (980 - 20) / p->clip().frameRate() - 0.5);
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(navi());
    EXPECT_TRUE(p->replayPair().sign().isVisible());
    EXPECT_FALSE(p->replayPair().button().isVisible());
    // Stops a little under a second before the clip's end, and the 1.2 s that follow carry it
    // over. The bar must appear in that second step.
    clock.run(980 / p->clip().frameRate() - 1);
    EXPECT_FALSE(navi());
    clock.run(1.2);
    EXPECT_TRUE(navi());
    // This clip rests on its first frame when it ends, with the replay button in place of the
    // sign.
    EXPECT_EQ(p->clip().currentFrame(), 1);
    EXPECT_FALSE(p->clip().isPlaying());
    ASSERT_TRUE(p->replayPair().button().isVisible());
    EXPECT_FALSE(p->replayPair().sign().isVisible());
    EXPECT_EQ(p->replayPair().button().stageBounds().center(), p->replayPair().sign().stageBounds().center());
    tap(p->replayPair().button());
    EXPECT_GE(p->clip().currentFrame(), 20);
    EXPECT_LT(p->clip().currentFrame(), 24);
    EXPECT_TRUE(navi());
    EXPECT_FALSE(p->replayPair().button().isVisible());
    next();  // leaves during the replay, silencing it
    EXPECT_FALSE(audio.playing().contains(QStringLiteral("assets/speaker_tid_man/readalong/datum.mp3")));
}

// ---- spoken quiz ----

class Quiz : public Course3 {
  protected:
    void SetUp() override {
        // The base set-up runs first, because open() needs the shell it prepares.
        Course3::SetUp();
        open("3.2", 2);
        quiz = page<SoundQuizPage>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use quiz
        // without checking it again.
        ASSERT_NE(quiz, nullptr);
    }
    // The icon that answers the question now asked, as the learner hears it.
    const QuizIcon& answer() { return answerIn(*quiz); }
    // This overload hides the base's two-argument one, so the base name has to be written out.
    const QuizIcon& anotherThan(const QuizIcon& right) { return CourseHarness::anotherThan(*quiz, right); }
    SoundQuizPage* quiz = nullptr;
};

TEST_F(Quiz, ARightAnswerTicksScoresAndAsksTheNextQuestionAfterTwoSeconds) {
    const QuizIcon& right = answer();
    tap(*right.bg);
    EXPECT_TRUE(right.ik_correct->isVisible());
    EXPECT_EQ(quiz->replayPair().state(), ReplayPair::State::Closed);
    clock.run(0.8);
    EXPECT_TRUE(shell->screen().markers[0].filled->isVisible());
    EXPECT_TRUE(audio.takeStarted().contains(QStringLiteral("assets/correct_v2.mp3")));
    learner->tap(*quiz->icons()[0].ik_ram);  // during the pause: nothing
    // The sounds were taken just above, so wrong.mp3 could only have come from the tap during the
    // pause.
    EXPECT_FALSE(audio.takeStarted().contains(QStringLiteral("assets/wrong.mp3")));
    // 0.8 + 1.2 makes the full two seconds after the answer, when the tick goes and the next
    // question starts.
    clock.run(1.2);
    EXPECT_FALSE(right.ik_correct->isVisible());
    EXPECT_FALSE(audio.takeStarted().isEmpty());  // the next question is heard
}

TEST_F(Quiz, WrongAnswersLightTheLampsInTurnAndRepeatTheQuestion) {
    const QuizIcon& right = answer();
    const QuizIcon& wrong = anotherThan(right);
    ShellScreen& s = shell->screen();
    tap(*wrong.bg);
    EXPECT_TRUE(wrong.ik_error->isVisible());
    EXPECT_TRUE(right.ik_flash->isVisible());
    EXPECT_FALSE(s.err1.dim->isVisible());
    // Only the first lamp lights at the first mistake. The second is still dim, and the indicator
    // does not play yet.
    EXPECT_TRUE(s.err2.dim->isVisibleTo(s.mc_wrongs));
    EXPECT_FALSE(s.mc_wrongs->isPlaying());
    EXPECT_TRUE(audio.takeStarted().contains(QStringLiteral("assets/wrong.mp3")));
    clock.run(2.05);
    EXPECT_FALSE(wrong.ik_error->isVisible());
    const QuizIcon& again = answer();
    // Compares addresses: the same icon is the answer again, so the question was repeated and not
    // replaced.
    EXPECT_EQ(&again, &right);  // the same question
    tap(*wrong.bg);
    EXPECT_FALSE(s.err2.dim->isVisible());
    EXPECT_TRUE(s.mc_wrongs->isPlaying());
}

TEST_F(Course3, TheDateQuizTakesOneAnswerPerQuestionAndShowsTheRightTickAfterAWrongOne) {
    open("3.4", 5);
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    const QuizIcon& rightIcon = answerIn(*quiz);
    // The icons lie in one contiguous block, so the distance from the first gives the index.
    const int right = int(&rightIcon - quiz->icons().data());
    const QString asked = audio.playing().value(0);
    // Picks icon 0, or icon 1 if 0 is the answer.
    const int wrong = right == 0 ? 1 : 0;
    learner->tap(*quiz->icons()[wrong].ik_ram);
    EXPECT_TRUE(quiz->icons()[wrong].ik_error->isVisible());
    EXPECT_TRUE(quiz->icons()[right].ik_correct->isVisible());  // a tick, not a blink
    EXPECT_FALSE(quiz->icons()[right].ik_flash->isVisible());
    // Empties the list of started sounds, so that the tap on the closed question can be shown to
    // start none.
    audio.takeStarted();
    learner->tap(*quiz->icons()[right].ik_ram);  // the question is closed: nothing
    EXPECT_TRUE(audio.takeStarted().isEmpty());
    EXPECT_FALSE(shell->screen().markers[0].filled->isVisible());
    clock.run(2.1);
    EXPECT_FALSE(quiz->icons()[right].ik_correct->isVisible());
    // The same recording starts again after the pause: a wrong answer keeps the question and gives
    // no point.
    EXPECT_EQ(audio.takeStarted().value(0), asked);  // asked again
}

TEST_F(Quiz, TheLastRightAnswerShowsTheBarAndEndsTheQuestions) {
    // Ten questions, each answered afresh from what is heard. 2.05 s runs just past the two-second
    // pause, so the next round listens to a new question.
    for (int q = 0; q < 10; ++q) {
        tap(*answer().bg);
        clock.run(2.05);
    }
    EXPECT_TRUE(navi());
    for (const auto& icon : quiz->icons()) EXPECT_FALSE(icon.bg->isVisible());
    // After the last answer no further question opens, so there is nothing left to replay.
    EXPECT_EQ(quiz->replayPair().state(), ReplayPair::State::Closed);
    EXPECT_FALSE(quiz->replayPair().button().isVisible());
}

}  // namespace
}  // namespace tid::test
