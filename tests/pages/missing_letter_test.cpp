#include <QFontMetricsF>

#include "art/palette.h"
#include "pages/missing_letter.h"
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

GapItem gap(const char* pre, const char* letter, const char* post, const char* file, const char* picture) {
    return {u(pre), u(letter), u(post), QStringLiteral("speaker_tid_man/%1.mp3").arg(QLatin1String(file)),
            QString::fromLatin1(picture)};
}

// Six sentences twice, each time with another letter left out: item 6 ends at its gap, item 7 begins
// with it.
MissingLetter sentences() {
    return {.items = {
                gap("Jag ha", "n", "dlar.", "jaghandlar", "act_shop"),
                gap("Jag träffar en v", "ä", "n.", "jagtraffar", "act_meet_friend"),
                gap("Jag lagar ma", "t", ".", "jaglagar", "act_cook"),
                gap("Jag tittar p", "å", " tv.", "jagtittar", "act_watch_tv"),
                gap("Jag stu", "d", "erar svenska.", "jagstuderar", "act_study_swedish"),
                gap("Jag somna", "r", "", "jagsomnar", "act_fall_asleep"),
                gap("", "J", "ag handlar.", "jaghandlar", "act_shop"),
                gap("Jag t", "r", "äffar en vän.", "jagtraffar", "listen_write"),
                gap("Jag la", "g", "ar mat.", "jaglagar", "listen_write"),
                gap("Jag tittar på t", "v", ".", "jagtittar", "listen_write"),
                gap("Jag studerar svens", "k", "a.", "jagstuderar", "listen_write"),
                gap("Jag so", "m", "nar.", "jagsomnar", "listen_write"),
            }};
}

// Three month names in lower case, without pictures.
MissingLetter months() {
    return {.items = {gap("ja", "n", "uari", "jan", ""), gap("", "m", "ars", "mar", ""),
                      gap("ma", "j", "", "maj", "")},
            .form = MissingLetter::Form::LowerCaseOnly};
}

/// A missing-letter page as part 9.3 of the course, in the real shell on the stepped clock.
class Gap : public ShellHarness {
  protected:
    // The shell goes first: its last page gives up the focus while the counters below still exist.
    void TearDown() override { shell.reset(); }
    void open(MissingLetter settings) {
        ModuleRegistry modules = standIns();
        modules[QStringLiteral("7_6_9")] = moduleOf(QStringLiteral("7_6_9"), Lesson{std::move(settings)});
        start(std::move(modules));
        stage.requestKeyboard = [this] { ++keyboardUp; };
        stage.hideKeyboard = [this] { ++keyboardDown; };
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("9.3"));
        clock.run(0.05);
        ASSERT_NE(page(), nullptr);
        learner = std::make_unique<Learner>(stage, audio, *shell, QString::fromUtf8(TID_RECORDINGS));
    }
    MissingLetterPage* page() const {
        auto* lesson = dynamic_cast<LessonModule*>(shell->module());
        return lesson ? dynamic_cast<MissingLetterPage*>(lesson->page()) : nullptr;
    }
    TextField& input() const { return page()->input(); }
    look::InputLook box() const { return page()->boxLook(); }
    void press(int key, const char* text = "") { stage.keyDown(key, u(text)); }
    /// Enter as an on-screen keyboard may send it: a press with no release.
    void enter() {
        stage.keyDown(Qt::Key_Return);
        clock.advance(1.0 / 60);
    }
    void answer(const QString& letter) {
        stage.commitText(letter);
        enter();
    }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    double stageX(const Node& n) const { return n.stageBounds().left(); }

    int keyboardUp = 0, keyboardDown = 0;
    std::unique_ptr<Learner> learner;
};

TEST_F(Gap, TheFirstItemIsLaidOutHeardAndReadyForTypingInTheUpperHalf) {
    open(sentences());
    MissingLetterPage& p = *page();
    EXPECT_EQ(audio.playing(), QStringList{QStringLiteral("assets/speaker_tid_man/jaghandlar.mp3")});
    EXPECT_EQ(p.pre().text(), u("Jag ha"));
    EXPECT_EQ(p.post().text(), u("dlar."));
    ASSERT_NE(p.picture(), nullptr);
    EXPECT_EQ(p.picture()->path(), look::picture(QStringLiteral("act_shop")));
    EXPECT_EQ(stage.focus(), &input());
    EXPECT_TRUE(stage.keyboardRequested());
    EXPECT_GE(keyboardUp, 1);
    EXPECT_EQ(shell->pointMaximum(), 12);
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(navi());
    EXPECT_EQ(p.answerDashCount(), 1);
    EXPECT_EQ(p.typedDashCount(), 0);
    EXPECT_EQ(p.speaker().shownLook(), 3);
    // The box begins where the text before the gap ends; the input stands 15 inside it, the text after
    // the gap 5 beyond it.
    EXPECT_NEAR(p.box().x(), p.pre().x() + p.pre().box().width(), 0.01);
    EXPECT_NEAR(input().x(), p.box().x() + 15, 0.01);
    EXPECT_NEAR(p.post().x(), p.box().x() + 76 + 5, 0.01);
    EXPECT_NEAR(p.answerDashes().x(), input().x(), 0.01);
    EXPECT_NEAR(p.hint().x(), input().x(), 0.01);
    for (const Node* n :
         {static_cast<const Node*>(&p.box()), static_cast<const Node*>(&p.post()),
          static_cast<const Node*>(&p.speaker().root()), static_cast<const Node*>(p.picture())})
        EXPECT_LT(n->stageBounds().bottom(), Stage::kHeight / 2);
}

// Keys and committed text alike: the typed-dash row follows the text, one letter at most, and only
// letters of the set.
TEST_F(Gap, TypingTakesOneLetterOfTheSetByKeyOrInputMethodAndTheDashRowFollows) {
    open(sentences());
    struct Case {
        std::function<void()> act;
        const char* text;
    };
    const std::vector<Case> cases{
        {[&] { press(Qt::Key_1, "1"); }, ""},     {[&] { stage.commitText(u(" .,")); }, ""},
        {[&] { stage.commitText(u("ö")); }, "ö"}, {[&] { press(Qt::Key_A, "a"); }, "ö"},  // the field is full
        {[&] { press(Qt::Key_Backspace); }, ""},  {[&] { press(Qt::Key_Adiaeresis, "Ä"); }, "Ä"},
        {[&] { stage.commitText(u("n")); }, "Ä"}, {[&] { press(Qt::Key_Backspace); }, ""},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(input().text(), u(c.text));
        EXPECT_EQ(page()->typedDashCount(), input().text().size()) << c.text;
    }
}

TEST_F(Gap, ARightAnswerScoresOnceThenTheItemFadesAndTheNextIsHeardThreeSecondsLater) {
    open(sentences());
    MissingLetterPage& p = *page();
    clock.run(3);  // the recording has ended
    heard();
    press(Qt::Key_N, "n");
    enter();
    EXPECT_EQ(box(), look::InputLook::Right);
    EXPECT_TRUE(p.answeredRight(0));
    EXPECT_EQ(p.total(), 1);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/correct_v2.mp3")});
    enter();  // a second Enter does nothing
    stage.commitText(u("\n"));
    EXPECT_EQ(p.total(), 1);
    EXPECT_TRUE(heard().isEmpty());
    clock.run(1.9);
    EXPECT_EQ(p.pre().text(), u("Jag ha"));
    EXPECT_EQ(input().text(), u("n"));
    clock.run(0.15);  // 2 s: the texts clear, the box and the speaker fade
    EXPECT_EQ(p.pre().text(), QString());
    EXPECT_EQ(input().text(), QString());
    EXPECT_EQ(p.answerDashCount(), 0);
    EXPECT_GT(p.box().opacity(), 0);
    clock.run(0.65);
    EXPECT_EQ(p.box().opacity(), 0);
    EXPECT_EQ(p.speaker().root().opacity(), 0);
    EXPECT_EQ(p.item(), 0);
    clock.run(0.3);  // 3 s: the next item
    EXPECT_EQ(p.item(), 1);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/speaker_tid_man/jagtraffar.mp3")});
    EXPECT_EQ(p.pre().text(), u("Jag träffar en v"));
    EXPECT_EQ(box(), look::InputLook::Neutral);
    EXPECT_EQ(p.speaker().root().opacity(), 1);
    EXPECT_EQ(p.answerDashCount(), 1);
    clock.run(0.7);
    EXPECT_EQ(p.box().opacity(), 1);
    EXPECT_FALSE(navi());
}

TEST_F(Gap, AWrongAnswerSoundsIsJudgedAgainWhenChangedThenClearsWithoutReplaying) {
    open(sentences());
    MissingLetterPage& p = *page();
    clock.run(3);
    heard();
    const int requests = keyboardUp;
    enter();  // an empty input is wrong
    EXPECT_EQ(box(), look::InputLook::Wrong);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/wrong.mp3")});
    clock.run(1);
    answer(u("m"));  // judged again
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/wrong.mp3")});
    clock.run(1.0);  // 2 s after the first: the second answer's pause goes on
    EXPECT_EQ(box(), look::InputLook::Wrong);
    EXPECT_EQ(input().text(), u("m"));
    clock.run(1.0);  // 2 s after the second: cleared for another try
    EXPECT_EQ(box(), look::InputLook::Neutral);
    EXPECT_EQ(input().text(), QString());
    EXPECT_EQ(p.typedDashCount(), 0);
    EXPECT_EQ(p.answerDashCount(), 1);
    EXPECT_GT(keyboardUp, requests);
    clock.run(1.0);
    EXPECT_TRUE(heard().isEmpty());  // the recording is not played again
    EXPECT_EQ(p.total(), 0);
    EXPECT_FALSE(p.answeredRight(0));
}

TEST_F(Gap, ACapitalIsRightOnlyAsACapitalAndAnEmptyTextBeforeTheGapPutsTheBoxAtTheRowStart) {
    open(sentences());
    MissingLetterPage& p = *page();
    for (const char* letter : {"n", "ä", "t", "å", "d", "r"}) {
        learner->listen(5);
        answer(u(letter));
    }
    learner->listen(5);
    ASSERT_EQ(p.item(), 6);
    EXPECT_EQ(p.pre().text(), QString());
    EXPECT_EQ(p.pre().box().width(), 0);
    EXPECT_NEAR(input().x(), p.pre().x() + 15, 0.01);
    EXPECT_NEAR(p.box().x(), p.pre().x(), 0.01);
    answer(u("j"));
    EXPECT_EQ(box(), look::InputLook::Wrong);
    clock.run(2.1);
    answer(u("J"));
    EXPECT_EQ(box(), look::InputLook::Right);
    EXPECT_EQ(p.total(), 7);
}

// An answer ends what the one before it queued: a right answer soon after a wrong one keeps its look and
// its letter until the item moves on.
TEST_F(Gap, ARightAnswerSoonAfterAWrongOneIsNotClearedByTheWrongOnesRetry) {
    open(sentences());
    MissingLetterPage& p = *page();
    answer(u("x"));
    clock.run(0.5);
    press(Qt::Key_Backspace);
    answer(u("n"));
    EXPECT_EQ(box(), look::InputLook::Right);
    clock.run(1.9);
    EXPECT_EQ(box(), look::InputLook::Right);
    EXPECT_EQ(input().text(), u("n"));
    EXPECT_EQ(p.total(), 1);
    clock.run(1.1);
    EXPECT_EQ(p.item(), 1);  // the item moves on in its time
    EXPECT_EQ(box(), look::InputLook::Neutral);
}

// An Enter on the letter already judged wrong is not judged again: one wrong sound for one wrong letter.
TEST_F(Gap, EntersOnTheSameWrongLetterSoundWrongOnce) {
    open(sentences());
    clock.run(3);
    heard();
    answer(u("x"));
    enter();
    enter();
    clock.run(0.5);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/wrong.mp3")});
    clock.run(1.6);
    EXPECT_EQ(box(), look::InputLook::Neutral);
    EXPECT_EQ(input().text(), QString());
}

// The solved word stands as it is written: the letter between its neighbours with no gap around it.
TEST_F(Gap, ARightLetterStandsInTheWordAsItIsWritten) {
    for (const auto& settings : {sentences(), months()}) {
        open(settings);
        MissingLetterPage& p = *page();
        answer(settings.items[0].letter);
        const QString letter = settings.items[0].letter;
        const QFontMetricsF fm(input().label().font());
        // The letter begins where the text before it ends, and the text after it follows it.
        const double letterLeft = input().label().stageBounds().left();
        EXPECT_NEAR(letterLeft, p.pre().stageBounds().right(), 0.5);
        EXPECT_NEAR(p.post().stageBounds().left(), letterLeft + fm.horizontalAdvance(letter), 0.5);
        shell.reset();
    }
}

TEST_F(Gap, TheSpeakerReplaysOnlyOnceTheRecordingHasEndedAndKeepsWhatWasTyped) {
    open(sentences());
    MissingLetterPage& p = *page();
    heard();
    stage.commitText(u("a"));
    tap(p.speaker().bg());
    EXPECT_TRUE(heard().isEmpty());  // it takes no click while the recording plays
    learner->waitFor([&] { return audio.playing().isEmpty(); }, 5);
    EXPECT_EQ(p.speaker().shownLook(), 1);
    tap(p.speaker().bg());
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/speaker_tid_man/jaghandlar.mp3")});
    EXPECT_EQ(p.speaker().shownLook(), 3);
    EXPECT_EQ(input().text(), u("a"));
}

TEST_F(Gap, TheHintShowsTheLetterForAboutThreeSecondsAndASecondPressStartsItAgain) {
    open(sentences());
    MissingLetterPage& p = *page();
    stage.setFocus(nullptr);
    const int requests = keyboardUp;
    tap(*shell->screen().btn_tips_bg);
    EXPECT_EQ(p.hint().text(), u("n"));
    EXPECT_EQ(stage.focus(), &input());
    EXPECT_GT(keyboardUp, requests);
    EXPECT_EQ(p.hint().opacity(), 0);
    clock.run(1.0);
    EXPECT_NEAR(p.hint().opacity(), 1, 0.01);
    tap(*shell->screen().btn_tips_bg);  // 1 s in: again from the start
    EXPECT_EQ(p.hint().opacity(), 0);
    clock.run(2.9);
    EXPECT_NEAR(p.hint().opacity(), 1, 0.01);  // its first fade-out would have ended by now
    clock.run(0.7);
    EXPECT_EQ(p.hint().opacity(), 0);
}

TEST_F(Gap, TheHintShowsBetweenThePictureAndTheBoxWithRoomToSpare) {
    open(sentences());
    MissingLetterPage& p = *page();
    answer(u("x"));  // the box shows its mark as well
    tap(*shell->screen().btn_tips_bg);
    clock.run(1.0);
    ASSERT_NEAR(p.hint().opacity(), 1, 0.01);
    const QRectF hint = p.hint().stageBounds();
    const std::vector<QRectF> others{p.picture()->stageBounds(), p.box().stageBounds(),
                                     p.speaker().root().stageBounds(), p.pre().stageBounds(),
                                     p.post().stageBounds()};
    EXPECT_GE(hint.top() - others[0].bottom(), look::kUnit) << "the hint touches the picture";
    for (std::size_t k = 0; k < others.size(); ++k) EXPECT_FALSE(hint.intersects(others[k])) << k;
    EXPECT_FALSE(others[0].intersects(others[2])) << "the speaker on the picture";
}

// The learner hears each sentence and types the letter the text lacks, on a keyboard or an on-screen one.
class Solved : public Gap, public ::testing::WithParamInterface<Learner::Typing> {};

TEST_P(Solved, TheTwelfthRightAnswerEndsThePageAtOnceAndPutsTheKeyboardAway) {
    open(sentences());
    MissingLetterPage& p = *page();
    learner->setTyping(GetParam());
    ASSERT_TRUE(learner->solvePage());
    EXPECT_EQ(p.total(), 12);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(p.answeredRight(k)) << k;
    EXPECT_EQ(shell->screen().markers[11].root->isVisible(), true);
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(p.box().isVisible());
    EXPECT_FALSE(p.speaker().root().isVisible());
    EXPECT_FALSE(p.typedDashes().isVisible());
    EXPECT_EQ(stage.focus(), nullptr);
    EXPECT_GE(keyboardDown, 1);
    const int requests = keyboardUp;
    heard();
    answer(u("m"));  // no further answer is taken
    const QPointF boxAt = p.box().stageBounds().center();
    stage.pointerDown(boxAt);
    stage.pointerUp(boxAt);
    clock.run(3.1);
    EXPECT_EQ(keyboardUp, requests);
    EXPECT_EQ(p.total(), 12);
    EXPECT_FALSE(input().isVisible());
    EXPECT_FALSE(p.answerDashes().isVisible());
    EXPECT_EQ(p.pre().text(), QString());
    for (const QString& s : heard())
        EXPECT_FALSE(s.startsWith(QStringLiteral("assets/speaker_tid_man"))) << s.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typing, Solved, ::testing::Values(Learner::Typing::Keys, Learner::Typing::OnScreen),
                         [](const ::testing::TestParamInfo<Learner::Typing>& p) {
                             return std::string(p.param == Learner::Typing::Keys ? "Keys" : "OnScreen");
                         });

TEST_F(Gap, LeavingThePageTakesTheFocusAndPutsTheKeyboardAway) {
    open(sentences());
    ASSERT_EQ(stage.focus(), &input());
    shell->jumpFromChild(QStringLiteral("9.1"));
    clock.run(0.1);
    EXPECT_EQ(stage.focus(), nullptr);
    EXPECT_EQ(keyboardDown, 1);
}

// ---- lower case only ----

TEST_F(Gap, LowerCaseOnlyRefusesCapitalsAndKeepsTheGapInOnePlace) {
    open(months());
    MissingLetterPage& p = *page();
    EXPECT_EQ(p.picture(), nullptr);
    stage.commitText(u("NÅ1"));
    EXPECT_EQ(input().text(), QString());
    const double boxX = stageX(p.box());
    EXPECT_NEAR(stageX(p.pre()) + p.pre().box().width(), boxX, 0.01);
    answer(u("n"));
    clock.run(3.05);
    ASSERT_EQ(p.item(), 1);
    EXPECT_EQ(stageX(p.box()), boxX);
    EXPECT_EQ(p.pre().text(), QString());
    EXPECT_EQ(p.post().text(), u("ars"));
    EXPECT_NEAR(stageX(p.post()), boxX + 76 + 5, 0.01);
}

// The OK sign shows while the item takes an answer and a letter is typed: not on an item that has
// closed, nor on the next one before anything is typed.
TEST_F(Gap, LowerCaseOnlyShowsTheOkSignWhileALetterIsTypedAndItSubmits) {
    open(months());
    MissingLetterPage& p = *page();
    ASSERT_NE(p.okSign(), nullptr);
    EXPECT_FALSE(p.okSign()->isVisible());
    stage.commitText(u("x"));
    EXPECT_TRUE(p.okSign()->isVisible());
    tap(p.okSign()->root());  // wrong
    EXPECT_EQ(box(), look::InputLook::Wrong);
    clock.run(0.5);
    press(Qt::Key_Backspace);
    stage.commitText(u("n"));
    tap(p.okSign()->root());
    EXPECT_EQ(box(), look::InputLook::Right);
    EXPECT_FALSE(p.okSign()->isVisible());
    clock.run(2.0);  // past the wrong answer's retry
    EXPECT_FALSE(p.okSign()->isVisible());
    clock.run(1.05);
    ASSERT_EQ(p.item(), 1);
    EXPECT_FALSE(p.okSign()->isVisible());
    answer(u("m"));
    clock.run(3.05);
    answer(u("j"));
    EXPECT_TRUE(navi());
    EXPECT_FALSE(p.okSign()->isVisible());
}

TEST_F(Gap, LowerCaseOnlyHintGivesTheFocusWithoutTheOnScreenKeyboard) {
    open(months());
    MissingLetterPage& p = *page();
    stage.setFocus(nullptr);
    const int requests = keyboardUp;
    tap(*shell->screen().btn_tips_bg);
    EXPECT_EQ(stage.focus(), &input());
    EXPECT_FALSE(stage.keyboardRequested());
    EXPECT_EQ(keyboardUp, requests);
    clock.run(1.0);
    EXPECT_EQ(p.hint().text(), u("n"));
    EXPECT_NEAR(p.hint().opacity(), 1, 0.01);
}

}  // namespace
}  // namespace tid::test
