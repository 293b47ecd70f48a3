/*
 * Plays lesson 7_6_1 as a learner would, by tapping, dragging and moving a clock by hand, and
 * checks what is shown and heard. One test goes from the menu through the solved pages into part
 * 9.1. The others open page 2 afresh through the fixture and look at the hint, the dragging, the
 * order of the labels and the finished page. heard() hands over the sounds since its last call, so
 * a bare heard() before an action drops the earlier ones.
 */
#include "platform/utf8.h"
#include "tests/lessons/course.h"

#include <algorithm>
#include <numeric>

namespace tid::test {
namespace {

class Course8 : public CourseHarness {
  protected:
    // Page 2 of 7_6_1, the parts of the day onto their skies.
    DragToBoxesPage* partsOfTheDay() {
        open("8.1", 2);
        auto* p = page<DragToBoxesPage>();
        // Not an ASSERT, because googletest's fatal assertions only compile in functions returning
        // void. Callers must therefore assert the pointer before they use it.
        EXPECT_NE(p, nullptr);
        return p;
    }
};

// ---- the lesson, played from the menu's chapter 8 button to the first part of chapter 9 ----

class Plays8 : public Course8, public ::testing::WithParamInterface<const char*> {};

TEST_P(Plays8, FromTheChapterButtonToTheNextPart) {
    // The buttons count from zero, so index 7 is chapter 8.
    tap(*menu()->btn[7]);
    clock.run(0.5);
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), QString::fromLatin1(GetParam()));
    // A fatal failure inside a helper only leaves that helper; the wrapper ends the test here
    // instead of pressing on with an unsolved page.
    ASSERT_NO_FATAL_FAILURE(solveEveryPage());
    // The press that finds all five right awards all five points and takes the OK button away.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shell->screen().markers[i].filled->isVisible()) << i;
    // The sixth marker must stay hidden, as the page is worth five points.
    EXPECT_FALSE(shell->screen().markers[5].root->isVisible());
    EXPECT_FALSE(page<DragToBoxesPage>()->okButton().isVisible());
    heard();
    tap(*shell->screen().mc_gonext.bg);
    EXPECT_EQ(at(), QStringLiteral("9.1"));
    EXPECT_TRUE(heard().contains(QStringLiteral(":/sounds/next.mp3")));
}

INSTANTIATE_TEST_SUITE_P(Chapter8, Plays8, ::testing::Values("7_6_1"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- the parts of the day on their skies ----

TEST_F(Course8, EachBoxShowsItsSkyAndHoursAndTheHintFadesTheNameInAfterHalfASecond) {
    auto* p = partsOfTheDay();
    ASSERT_NE(p, nullptr);
    const char* names[] = {"morgon", "förmiddag", "eftermiddag", "kväll", "natt"};
    const char* hours[] = {"06–09", "09–12", "12–18", "18–22", "22–06"};
    const char* skies[] = {"sky_morning", "sky_forenoon", "sky_afternoon", "sky_evening", "sky_night"};
    const auto& boxes = p->boxes();
    ASSERT_EQ(boxes.size(), 5U);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // No box carries its answer: only its sky and its hours say which it is.
        EXPECT_TRUE(boxes[i].txt->text().isEmpty()) << i;
        // Comparing the whole list also proves that the box holds no text besides its hours.
        EXPECT_EQ(Learner::textsIn(boxes[i].slot->root()), QStringList{u(hours[i])});
        EXPECT_EQ(Learner::picturesIn(boxes[i].slot->root()), QStringList{u(skies[i])});
        ASSERT_TRUE(boxes[i].picture->valid());
    }
    tap(*shell->screen().btn_tips_bg);
    clock.run(0.45);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // At 0.45 s the name is already set and its node visible, so only the opacity tells
        // whether the learner can see it.
        EXPECT_EQ(boxes[i].txt->text(), u(names[i]));
        EXPECT_TRUE(boxes[i].txt->isVisible());
        EXPECT_EQ(boxes[i].txt->opacity(), 0) << "shown during the first half second";
    }
    clock.run(0.6);  // 1.05 s
    for (const auto& box : boxes) EXPECT_NEAR(box.txt->opacity(), 1, 1e-9);
    clock.run(3.9);  // 4.95 s
    for (const auto& box : boxes) EXPECT_NEAR(box.txt->opacity(), 1, 1e-9);
    clock.run(0.6);  // 5.55 s
    for (const auto& box : boxes) {
        EXPECT_EQ(box.txt->opacity(), 0);
        EXPECT_TRUE(box.picture->isVisible());
        EXPECT_TRUE(box.faceText->isVisible());
        EXPECT_EQ(box.picture->effectiveOpacity(), 1);
        EXPECT_EQ(box.faceText->effectiveOpacity(), 1);
    }
}

TEST_F(Course8, ALabelKeepsItsSizeWhileDraggedAndLandsWhereItsOwnOutlineMeetsABox) {
    auto* p = partsOfTheDay();
    ASSERT_NE(p, nullptr);
    Node& label = p->labels()[0]->node();
    const QRectF before = label.stageBounds();
    // Label 0 goes to box 2 rather than box 0, so landing does not depend on the answer being
    // right.
    const QRectF shape = p->boxes()[2].slot->shape().stageBounds();
    const QPointF from = before.center();
    stage.pointerMove(from);
    stage.pointerDown(from);
    for (int step = 1; step <= 10; ++step) {
        // Ten steps, one frame each, move the pointer evenly: step 5 is halfway. The size is
        // checked at every step, not just at the end.
        stage.pointerMove(from + (shape.center() - from) * (step / 10.0));
        clock.advance(1.0 / 60);
        EXPECT_NEAR(label.scaleX(), 1, 1e-9) << "step " << step;
        EXPECT_NEAR(label.stageBounds().width(), before.width(), 1e-6) << "step " << step;
    }
    stage.pointerUp(shape.center());
    clock.run(0.1);
    EXPECT_EQ(p->placedOn(*p->labels()[0]), 2);
    EXPECT_NEAR(label.scaleX(), 1, 1e-9);
}

TEST_F(Course8, ALabelDroppedOnASkyOrOnItsHoursLandsOnThatBox) {
    auto* p = partsOfTheDay();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i) {
        const DropBox& box = p->boxes()[i];
        Node& label = p->labels()[i]->node();
        // Even labels are dropped on the picture and odd ones on the hours. The cast gives both
        // branches of the conditional one pointer type.
        EXPECT_EQ(
            dragShowing(
                label, (i % 2 ? static_cast<Node*>(box.faceText) : box.picture)->stageBounds().center(), box),
            SlotLook::Over)
            << i;
        EXPECT_EQ(p->placedOn(*p->labels()[i]), i);
    }
}

TEST_F(Course8, TheShuffledLabelsAreNeverLaidOutInTheOrderOfTheBoxes) {
    // Five labels are few enough for chance to put them in order now and then: every visit is checked.
    for (int visit = 0; visit < 400; ++visit) {
        auto* p = partsOfTheDay();
        ASSERT_NE(p, nullptr);
        const auto& labels = p->labels();
        std::vector<int> byPlace(labels.size());
        std::iota(byPlace.begin(), byPlace.end(), 0);
        // Sorts label indices by where they lie, top to bottom and then left to right. If label 3
        // lies first, byPlace starts with 3.
        std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
            const QPointF pa = labels[a]->node().pos(), pb = labels[b]->node().pos();
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        // Label i belongs to box i, so 0, 1, 2, 3, 4 would give the answers away. Five labels have
        // 120 orders, so an even shuffle would show this one about three times in 400 visits.
        std::vector<int> answerOrder(labels.size());
        std::iota(answerOrder.begin(), answerOrder.end(), 0);
        ASSERT_NE(byPlace, answerOrder) << "visit " << visit;
    }
}

TEST_F(Course8, AfterTheSuccessfulPressTheOkButtonIsGoneAndItsPlaceDoesNothing) {
    auto* p = partsOfTheDay();
    ASSERT_NE(p, nullptr);
    // Taken before the page is solved, while the button is still there to be measured.
    const QPointF ok = p->okButton().stageBounds().center();
    ASSERT_TRUE(learner->solvePage());
    // Gives what the successful press started time to end, so that pokal playing at the end would
    // point to the second press.
    clock.run(2);
    EXPECT_FALSE(p->okButton().isVisible());
    heard();
    stage.pointerMove(ok);
    stage.pointerDown(ok);
    stage.pointerUp(ok);
    clock.run(1);
    EXPECT_FALSE(heard().contains(QStringLiteral("assets/correct_v2.mp3")));
    EXPECT_FALSE(shell->screen().pokal->isPlaying());
}

}  // namespace
}  // namespace tid::test
