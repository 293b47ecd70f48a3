/*
 * Checks the word-split page from the outside: a sentence is shown without its blanks, the learner
 * opens gaps between letters, and OK judges whether the open gaps are exactly the word ends. The
 * fixture opens the page through the shell, presses its controls through the stage and steps the
 * clock past the pauses. After OK or a hint the gap buttons and OK are gone for three or two
 * seconds, so a test must let that time pass before it answers again. Sounds gather until heard()
 * takes them, so a bare call to it starts the list from nothing.
 */
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

// The morning sentences in the order the lesson gives them, and where their words end.
const std::vector<QString> kSentences{u("Jag äter frukost."), u("Jag duschar."), u("Jag klär på mig."),
                                      u("Jag vaknar."), u("Jag åker buss.")};
// Each number is the index of a word's last letter in the run-together text, with the last word
// left out. In "Jagklärpåmig." the words end at 2, 6 and 8; the end of "mig." needs no gap.
const std::vector<std::vector<int>> kKeys{{2, 6}, {2}, {2, 6, 8}, {2}, {2, 6}};

TEST(RunTogether, TheLessonsSentencesLoseTheirBlanksAndKeepWhereTheirWordsEnd) {
    const std::vector<QString> texts{u("Jagäterfrukost."), u("Jagduschar."), u("Jagklärpåmig."),
                                     u("Jagvaknar."), u("Jagåkerbuss.")};
    const std::vector<int> lengths{15, 11, 13, 10, 12};
    for (std::size_t i = 0; i < kSentences.size(); ++i) {
        const RunTogether r = runTogether(kSentences[i]);
        EXPECT_EQ(r.text, texts[i]);
        EXPECT_EQ(r.text.size(), lengths[i]);
        EXPECT_EQ(r.key, kKeys[i]) << i;
    }
}

/// The word-split page as the only page of its lesson, opened from the shell on a stepped clock.
class WordSplitting : public ShellHarness {
  protected:
    void SetUp() override {
        ModuleRegistry modules = standIns();
        modules[QStringLiteral("7_6_3")] =
            moduleOf(QStringLiteral("7_6_3"), {WordSplit{.sentences = kSentences}});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("9.1"));
        clock.run(1.0);
        ASSERT_NE(page(), nullptr);
        heard();
    }
    // Looked up afresh on each call, and null while the shell shows another module or the lesson
    // another page. SetUp() asserts it once, and the helpers below rely on that.
    WordSplitPage* page() const {
        auto* lesson = dynamic_cast<LessonModule*>(shell->module());
        return lesson ? dynamic_cast<WordSplitPage*>(lesson->page()) : nullptr;
    }
    const LetterCell& cell(int i) const { return page()->cells()[i]; }
    QString row() const {
        QString s;
        for (const LetterCell& c : page()->cells())
            if (c.root->isVisible()) s += c.txt->text();
        return s;
    }
    std::vector<double> xs() const {
        std::vector<double> out(page()->cellsInUse());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = cell(int(i)).root->x();
        return out;
    }
    /// Where the cells of a row of n characters stand with these gaps open: each gap pushes the cells
    /// after it 15 to the right and those before it 15 to the left.
    static std::vector<double> placesWith(int n, const std::vector<int>& gaps) {
        std::vector<double> out(n);
        for (int i = 0; i < n; ++i) {
            // Gap g lies behind cell g, so that cell itself goes left. With gaps {2, 6}, cell 0
            // stands at 150 - 30 = 120, cell 3 at 255 + 15 - 15 = 255 and cell 7 at 395 + 30 =
            // 425.
            out[i] = 150 + 35 * i;
            for (int g : gaps) out[i] += g < i ? 15 : -15;
        }
        return out;
    }
    /// The gaps the learner can open and those it can close.
    std::vector<int> shownButtons(bool open) const {
        // True asks for backagain, which stands at an open gap and closes it; false asks for
        // bgbtn, which opens a closed one. Either way the result is in cell order, so it can be
        // compared with a plain list.
        std::vector<int> out;
        for (const LetterCell& c : page()->cells())
            if (c.root->isVisible() && (open ? c.backagain : c.bgbtn)->isVisible()) out.push_back(c.idx);
        return out;
    }
    void press(const Node& n) {
        // The centre is taken before the press, because a gap button moves the cells as soon as it
        // is pressed; the release goes to the same point.
        const QPointF p = n.stageBounds().center();
        stage.pointerDown(p);
        clock.run(0.05);
        stage.pointerUp(p);
    }
    void openGaps(const std::vector<int>& gaps) {
        for (int k : gaps) press(*cell(k).bgbtn);
    }
    void ok() { tap(page()->okButton().root()); }
    void answerRight() {
        // Looks the key up by the sentence the page is asking, so it is usable only while the gap
        // buttons are shown.
        openGaps(kKeys[page()->sentence()]);
        ok();
    }
    int filledMarkers() const {
        int n = 0;
        for (const Marker& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    bool editing() const {
        // A sentence waiting for an answer has OK on a plain strip, no gap open, and one opener
        // fewer than it has characters, 14 for 15 cells.
        return page()->okButton().isVisible() && page()->stripLook() == look::StripLook::Plain &&
               shownButtons(true).empty() && int(shownButtons(false).size()) == page()->cellsInUse() - 1;
    }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
};

TEST_F(WordSplitting, EntryShowsTheFirstSentenceClosedWithAGapPlaceAfterEveryCharacterButTheLast) {
    EXPECT_EQ(row(), u("Jagäterfrukost."));
    EXPECT_EQ(page()->cellsInUse(), 15);
    EXPECT_TRUE(editing());
    EXPECT_EQ(xs(), placesWith(15, {}));
    EXPECT_EQ(page()->stripArea().x(), 128);
    // Fourteen steps of 35 between 15 cells plus 90 make 580, so the strip runs from 128 to 708.
    EXPECT_EQ(page()->stripArea().width(), 35 * 14 + 90);
    const QRectF okBox = page()->okButton().root().stageBounds();
    EXPECT_DOUBLE_EQ(okBox.right(), page()->stripArea().right());
    EXPECT_EQ(page()->notification().currentFrame(), 3);
    int markers = 0;
    for (const Marker& m : shell->screen().markers) markers += m.root->isVisible();
    EXPECT_EQ(markers, 5);
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(navi());
    EXPECT_TRUE(page()->resetButton().isVisible());
    EXPECT_TRUE(heard().isEmpty());  // the page plays nothing of its own
}

TEST_F(WordSplitting, AFingerAnywhereBetweenTwoLettersHitsTheirGap) {
    // The gap after cell 4 reaches from the middle of cell 4 to the middle of cell 5, and is tall.
    const QRectF plate4 = cell(4).bg->stageBounds(), plate5 = cell(5).bg->stageBounds();
    // Half a pixel inside each centre: neighbouring centres are 35 apart, which leaves 34 to hold
    // against the limit of 33.
    const double from = plate4.center().x() + 0.5, to = plate5.center().x() - 0.5;
    EXPECT_GE(to - from, 33);
    const QRectF hit = cell(4).bgbtn->stageBounds();
    EXPECT_GE(hit.height(), 56);
    for (double x : {from, (from + to) / 2, to})
        for (double y : {hit.top() + 1, plate4.center().y(), hit.bottom() - 1})
            EXPECT_EQ(stage.pick({x, y}), cell(4).bgbtn) << x << "," << y;
    // The last character has no gap after it.
    EXPECT_NE(stage.pick(cell(14).bg->stageBounds().center() + QPointF(17, 0)), cell(14).bgbtn);
}

TEST_F(WordSplitting, AGapOpensOnPressPushingTheHalvesApartAndClosingItPutsEverythingBack) {
    const auto closed = xs();
    const QRectF strip = page()->stripArea();
    stage.pointerDown(cell(2).bgbtn->stageBounds().center());  // no release yet
    EXPECT_EQ(shownButtons(true), std::vector<int>{2});
    EXPECT_EQ(xs(), placesWith(15, {2}));
    // One gap adds 15 on either side, 30 in all, so two gaps give the 60 checked further down. The
    // OK button keeps to the moving right edge.
    EXPECT_EQ(page()->stripArea(), strip.adjusted(-15, 0, 15, 0));
    EXPECT_DOUBLE_EQ(page()->okButton().root().stageBounds().right(), page()->stripArea().right());
    stage.pointerUp(cell(2).bgbtn->stageBounds().center());

    press(*cell(9).bgbtn);
    EXPECT_EQ(xs(), placesWith(15, {2, 9}));
    EXPECT_EQ(page()->stripArea().width(), strip.width() + 60);

    const QPointF closer = cell(9).backagain->stageBounds().center();
    stage.pointerDown(closer);  // closes on press
    EXPECT_EQ(xs(), placesWith(15, {2}));
    stage.pointerUp(closer);
    press(*cell(2).backagain);
    EXPECT_EQ(xs(), closed);
    EXPECT_EQ(page()->stripArea(), strip);
    EXPECT_TRUE(editing());
}

TEST_F(WordSplitting, ARightSplitStaysInViewOnARightStripForThreeSecondsThenTheNextSentenceComes) {
    openGaps({2, 6});
    const auto split = xs();
    stage.pointerDown(page()->okButton().root().stageBounds().center());
    // OK differs from the gap buttons: it needs the release on it as well, so this attempt leaves
    // the sentence unanswered.
    stage.pointerUp({400, 1000});  // released elsewhere: no click
    EXPECT_TRUE(page()->okButton().isVisible());
    ok();
    EXPECT_EQ(page()->stripLook(), look::StripLook::Right);
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_TRUE(shownButtons(false).empty() && shownButtons(true).empty());
    EXPECT_EQ(xs(), split);
    EXPECT_TRUE(heard().contains(QStringLiteral("assets/correct_v2.mp3")));
    clock.run(2.8);
    EXPECT_EQ(filledMarkers(), 1);
    EXPECT_EQ(row(), u("Jagäterfrukost."));
    EXPECT_EQ(page()->stripLook(), look::StripLook::Right);
    clock.run(0.5);
    EXPECT_EQ(row(), u("Jagduschar."));
    EXPECT_EQ(page()->cellsInUse(), 11);
    EXPECT_TRUE(editing());
    EXPECT_DOUBLE_EQ(cell(0).root->x(), 150);
    EXPECT_FALSE(cell(11).root->isVisible());
}

// One wrong split: the sentence to try it on, reached by answering those before it, and the gaps
// to open. The sentence number is also the count of points already earned by then.
struct WrongCase {
    const char* name;
    int sentence;  // solved right before this one
    std::vector<int> gaps;
};

class WrongAnswers : public WordSplitting, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongAnswers, AreHeardAndShownForThreeSecondsThenTheSameSentenceComesBackClosed) {
    for (int s = 0; s < GetParam().sentence; ++s) {
        answerRight();
        clock.run(3.1);
    }
    const QString sentence = row();
    heard();
    openGaps(GetParam().gaps);
    const auto split = xs();
    ok();
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/wrong.mp3")});
    EXPECT_EQ(page()->stripLook(), look::StripLook::Wrong);
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_TRUE(shownButtons(false).empty() && shownButtons(true).empty());
    EXPECT_EQ(xs(), split);
    clock.run(2.9);
    EXPECT_EQ(page()->stripLook(), look::StripLook::Wrong);
    clock.run(0.15);
    EXPECT_EQ(row(), sentence);
    EXPECT_TRUE(editing());
    EXPECT_EQ(xs()[0], 150);
    EXPECT_EQ(filledMarkers(), GetParam().sentence);
    EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());  // no wrong lamps
    EXPECT_EQ(shell->screen().err1.red->currentFrame(), 1);
    // Wrong tries are unlimited; the right split still counts.
    answerRight();
    EXPECT_EQ(page()->stripLook(), look::StripLook::Right);
}

// An answer is right only if the open gaps equal the key, which is {2, 6}, {2} and {2, 6, 8} for
// the sentences used. The cases therefore cover no gap, a missing one, one too many and one in the
// wrong place.
INSTANTIATE_TEST_SUITE_P(WordSplit, WrongAnswers,
                         ::testing::Values(WrongCase{"NoGap", 0, {}}, WrongCase{"OneOfTwoWordEnds", 0, {6}},
                                           WrongCase{"TheSecondWordEndOnly", 0, {2}},
                                           WrongCase{"RightSplitAndOneMore", 0, {2, 6, 10}},
                                           WrongCase{"TwoWordsWithASecondGap", 1, {2, 5}},
                                           WrongCase{"TwoWordsSplitElsewhere", 1, {3}},
                                           WrongCase{"FourWordsWithOneMissing", 2, {2, 8}}),
                         [](const ::testing::TestParamInfo<WrongCase>& p) {
                             return std::string(p.param.name);
                         });

// Starting over starts the count over: every sentence is asked again, and the page ends only at the
// fifth right answer after the reset.
TEST_F(WordSplitting, ResetLaysTheFirstSentenceOutClosedAndStartsTheCountOver) {
    // Two points are earned first. If they still counted after the reset, the page would end at
    // the third answer of the loop below instead of at the fifth.
    for (int k = 0; k < 2; ++k) {
        answerRight();
        clock.run(3.1);
    }
    openGaps({2});
    stage.pointerDown(page()->resetButton().stageBounds().center());  // acts on press
    EXPECT_EQ(row(), u("Jagäterfrukost."));
    EXPECT_TRUE(editing());
    EXPECT_EQ(xs()[0], 150);
    EXPECT_EQ(filledMarkers(), 0);
    stage.pointerUp(page()->resetButton().stageBounds().center());
    for (int k = 0; k < 4; ++k) {
        answerRight();
        EXPECT_FALSE(navi()) << k;
        clock.run(1.0);
        EXPECT_EQ(filledMarkers(), k + 1);
        clock.run(2.1);
    }
    EXPECT_EQ(row(), u("Jagåkerbuss."));
    answerRight();
    EXPECT_TRUE(navi());
}

TEST_F(WordSplitting, AResetDuringThePauseAfterOkEndsThePendingStep) {
    answerRight();
    clock.run(1.0);
    press(page()->resetButton());
    EXPECT_EQ(row(), u("Jagäterfrukost."));
    EXPECT_TRUE(editing());
    // With 1.0 s before the reset and 2.1 s after it, this is past the three seconds at which the
    // pending step would have brought the second sentence.
    clock.run(2.1);
    EXPECT_EQ(row(), u("Jagäterfrukost."));
    EXPECT_TRUE(editing());
}

// Starting over starts the points over: the row shows no filled marker from the press on, whether the
// last award has filled its markers yet or not.
TEST_F(WordSplitting, StartingOverEmptiesThePointsRowAtOnce) {
    // A marker is filled within a second of the answer. The shorter pause catches an award still
    // under way, and the further second below would show a marker filled late.
    for (const double pause : {1.0, 0.3}) {
        answerRight();
        clock.run(pause);
        press(page()->resetButton());
        EXPECT_EQ(filledMarkers(), 0) << pause;
        EXPECT_TRUE(shell->screen().mc_points->isVisible()) << pause;
        clock.run(1.0);
        EXPECT_EQ(filledMarkers(), 0) << pause;
    }
    answerRight();
    clock.run(1.0);
    EXPECT_EQ(filledMarkers(), 1);
}

// The hint acts only on the sentence being asked: in the pause after a right answer it does nothing.
TEST_F(WordSplitting, AHintInThePauseAfterARightAnswerChangesNothing) {
    answerRight();
    clock.run(1.5);
    tap(*shell->screen().btn_tips_bg);
    // Sixty frames carry the pause from 1.5 to 2.5 s, and each is checked, so even a brief return
    // of the OK button would show.
    for (int f = 0; f < 60; ++f) {
        clock.advance(1.0 / 60);
        ASSERT_FALSE(page()->okButton().isVisible()) << f;
        if (row() == u("Jagäterfrukost.")) {
            EXPECT_EQ(page()->stripLook(), look::StripLook::Right) << f;
        }
    }
    clock.run(0.5);
    EXPECT_EQ(row(), u("Jagduschar."));
    EXPECT_TRUE(editing());
    clock.run(2.0);
    EXPECT_TRUE(editing());
}

TEST_F(WordSplitting, TheHintShowsTheRightSplitForTwoSecondsWithoutControlsAndNeverCountsAsAnAnswer) {
    // A gap the learner opened in the wrong place. The hint closes it and shows the key alone, so
    // 4 is absent from the expected places.
    openGaps({4});
    tap(*shell->screen().btn_tips_bg);
    const auto split = placesWith(15, {2, 6});
    EXPECT_EQ(xs(), split);
    EXPECT_TRUE(shownButtons(false).empty() && shownButtons(true).empty());
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_EQ(shell->screen().btn_tips->currentFrame(), 1);
    clock.run(1.9);
    EXPECT_EQ(xs(), split);
    clock.run(0.1);
    EXPECT_EQ(xs()[0], 150);
    EXPECT_TRUE(editing());
    heard();
    ok();  // the hint's gaps are closed again: nothing open is wrong
    EXPECT_EQ(page()->stripLook(), look::StripLook::Wrong);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/wrong.mp3")});
}

TEST_F(WordSplitting, ASecondHintPressShowsTheSplitForTwoSecondsFromThatPress) {
    tap(*shell->screen().btn_tips_bg);
    clock.run(1.0);
    tap(*shell->screen().btn_tips_bg);
    clock.run(1.5);  // past the first press's two seconds
    // This is 2.5 s after the first press but 1.5 s after the second. Cell 0 stands 30 to the left
    // because both gaps of the key lie after it, 15 each.
    EXPECT_EQ(xs()[0], 150 - 30);
    EXPECT_FALSE(page()->okButton().isVisible());
    clock.run(0.5);
    EXPECT_EQ(xs()[0], 150);
    EXPECT_TRUE(editing());
}

TEST_F(WordSplitting, FiveRightAnswersAwardOnePointEachAndTheLastEndsThePageAtOnce) {
    for (int s = 0; s < 4; ++s) {
        answerRight();
        clock.run(3.1);
        EXPECT_EQ(filledMarkers(), s + 1);
        EXPECT_FALSE(shell->screen().pokal->isVisible());
    }
    EXPECT_EQ(row(), u("Jagåkerbuss."));
    answerRight();
    EXPECT_TRUE(navi());
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_FALSE(page()->strip().isVisible());
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_FALSE(page()->resetButton().isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_TRUE(row().isEmpty());
    clock.run(1.0);
    EXPECT_EQ(filledMarkers(), 5);
}

TEST_F(WordSplitting, NothingPendingBringsASentenceBackAfterTheEnd) {
    for (int s = 0; s < 4; ++s) {
        answerRight();
        clock.run(3.1);
    }
    // A wrong answer on the last sentence, the hint after its pause, then the sentence right.
    ok();
    clock.run(3.1);
    tap(*shell->screen().btn_tips_bg);
    clock.run(2.1);
    answerRight();
    ASSERT_TRUE(navi());
    // Long enough for the hint's two seconds and for an answer's pause to run out, had either been
    // left pending.
    clock.run(3.0);
    EXPECT_TRUE(row().isEmpty());
    EXPECT_FALSE(page()->okButton().isVisible());
}

TEST_F(WordSplitting, TheLearnerSplitsEverySentenceItHasHeardWithoutAWrongAnswer) {
    // The learner is given the stage, the audio, the shell and the recordings, but neither
    // kSentences nor kKeys, so it has to find the splits from those.
    Learner learner(stage, audio, *shell, QString::fromUtf8(TID_RECORDINGS));
    EXPECT_TRUE(learner.solvePage());
    EXPECT_FALSE(heard().contains(QStringLiteral("assets/wrong.mp3")));
    EXPECT_EQ(filledMarkers(), 4);  // the fifth fills with its award
}

}  // namespace
}  // namespace tid::test
