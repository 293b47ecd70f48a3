#pragma once

#include <set>
#include <string>

#include "tests/lessons/course.h"

namespace tid::test {

/// The real course on the stepped clock with a test learner who walks it: from the main menu's first chapter
/// button through every page, pressing next once the navigation bar shows, back to the menu.
class CourseWalk : public CourseHarness {
  protected:
    struct Walk {
        int pages = 0;
        std::set<QString> lessons;
        int judging = 0;       // pages that judge answers
        int hints = 0;         // pages that offered a hint
        QStringList unjudged;  // judging pages where the learner heard no wrong-answer sound
    };

    /// Called on each page as it opens, and once it is solved and has come to rest.
    virtual void atEntry(const std::string& where) { (void)where; }
    virtual void atSolved(const std::string& where) { (void)where; }

    // The main menu's first chapter button, then on every page: work it, and press next once the
    // navigation bar shows. Next on the last page of the last lesson leads back to the menu.
    Walk walkTheCourse() {
        Walk walk;
        EXPECT_NE(menu(), nullptr);
        if (!menu()) return walk;
        learner->tap(*menu()->btn[0]);
        clock.run(1.5);
        for (int guard = 0; guard < 100 && !menu(); ++guard) {
            LessonModule* l = lesson();
            EXPECT_NE(l, nullptr) << "part " << at().toStdString() << " opened no lesson";
            if (!l) return walk;
            const std::string where =
                QStringLiteral("%1 (%2) page %3").arg(at(), l->name()).arg(l->currentPage()).toStdString();
            EXPECT_FALSE(navi()) << where << " starts finished";
            // Pages that judge with a sound (a drag page shows its wrong boxes, which its learner checks).
            const bool judges = !page<SoundBoardPage>() && !page<KaraokePage>() && !page<DragToBoxesPage>();
            if (shell->screen().btn_tips->isVisible()) ++walk.hints;
            learner->takeOverheard();
            atEntry(where);
            const bool solved = learner->solvePage();
            EXPECT_TRUE(solved) << where << ": the learner could not finish it";
            if (!solved) return walk;
            learner->letPass();
            if (judges) {
                ++walk.judging;
                if (!learner->takeOverheard().contains(QStringLiteral("assets/wrong.mp3")))
                    walk.unjudged << QString::fromStdString(where);
            }
            ++walk.pages;
            walk.lessons.insert(l->name());
            clock.run(1);
            atSolved(where);
            Node& next = *shell->screen().mc_gonext.bg;
            EXPECT_EQ(stage.pick(next.stageBounds().center()), &next) << where << ": next cannot be pressed";
            learner->tap(next);
            clock.run(1.5);
        }
        EXPECT_NE(menu(), nullptr) << "the course did not lead back to the menu";
        EXPECT_EQ(at(), QStringLiteral("1.1"));
        EXPECT_EQ(walk.pages, 66);
        EXPECT_EQ(walk.lessons.size(), 17u);
        return walk;
    }
};

}  // namespace tid::test
