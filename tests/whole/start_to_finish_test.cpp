// The whole course as a learner meets it: from the main menu through every page of every lesson and back to
// the menu, with the navigation bar alone.
#include "lessons/lessons.h"
#include "tests/whole/course_walk.h"

namespace tid::test {
namespace {

using StartToFinish = CourseWalk;

TEST_F(StartToFinish, ByMouse) {
    learner->setPointing(Learner::Pointing::Mouse);
    walkTheCourse();
}

TEST_F(StartToFinish, ByTouchWithAMistakeOnEveryPageThatJudgesAndEveryHint) {
    learner->setPointing(Learner::Pointing::Touch);
    learner->setTyping(Learner::Typing::OnScreen);
    learner->setErring(true);
    const Walk walk = walkTheCourse();
    int judging = 0;  // the pages of the course that judge with a sound
    for (const auto& [name, pages] : lessons())
        for (const PageSettings& p : pages)
            judging += std::holds_alternative<SoundBoard>(p) || std::holds_alternative<Karaoke>(p) ||
                               std::holds_alternative<DragToBoxes>(p)
                           ? 0
                           : 1;
    EXPECT_EQ(walk.judging, judging);
    EXPECT_GT(walk.hints, 0);
    EXPECT_TRUE(walk.unjudged.isEmpty())
        << "no wrong answer was judged on " << walk.unjudged.size() << " of " << walk.judging
        << " pages: " << walk.unjudged.join(QStringLiteral(", ")).toStdString();
    // A finger leaves no hover behind.
    EXPECT_EQ(stage.hovered(), nullptr);
}

}  // namespace
}  // namespace tid::test
