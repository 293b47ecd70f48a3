#pragma once

#include "lessons/lessons.h"
#include "pages/drag_to_boxes.h"
#include "pages/karaoke.h"
#include "pages/sound_board.h"
#include "pages/sound_quiz.h"
#include "tests/harness.h"
#include "tests/platform/warnings.h"
#include "tools/learner/learner.h"

namespace tid::test {

/// The real course on the stepped clock, with a test learner. A test fails if the trace log warns: the
/// shipped course has no file it cannot read and no page it leaves out.
class CourseHarness : public ShellHarness {
  protected:
    void SetUp() override {
        warnings_ = std::make_unique<Warnings>();
        start(courseModules());
        clock.run(1.5);
        learner = std::make_unique<Learner>(stage, audio, *shell, QString::fromUtf8(TID_RECORDINGS));
    }
    void TearDown() override {
        EXPECT_TRUE(Warnings::lines().isEmpty()) << "the trace log warned:\n"
                                                 << Warnings::lines().join(QLatin1Char('\n')).toStdString();
        warnings_.reset();
    }
    LessonModule* lesson() const { return dynamic_cast<LessonModule*>(shell->module()); }
    template <class P>
    P* page() const {
        return lesson() ? dynamic_cast<P*>(lesson()->page()) : nullptr;
    }
    void open(const char* address, int pageNumber = 1) {
        shell->jumpFromChild(QString::fromLatin1(address));
        clock.run(0.5);
        for (int p = 1; p < pageNumber; ++p) {
            shell->goForward();
            clock.run(0.5);
        }
    }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    void drop(const std::unique_ptr<Tile>& label, const DropBox& box) {
        const QRectF r = box.slot->root().stageBounds();
        learner->drag(label->node(), QPointF(r.center().x(), r.bottom() - 31));
    }
    // The icon whose text or dial means what the question now playing says, as the learner hears it.
    const QuizIcon& answerIn(const SoundQuizPage& quiz) {
        const QString heard = learner->listen(1);
        EXPECT_FALSE(heard.isEmpty()) << "no question is heard";
        for (const auto& icon : quiz.icons())
            if (Learner::means(*icon.root, Learner::meaning(heard))) return icon;
        ADD_FAILURE() << "no icon means " << heard.toStdString();
        return quiz.icons().front();
    }
    // Works every page of the lesson now open with the learner, ending on its last page solved.
    void solveEveryPage() {
        ASSERT_NE(lesson(), nullptr);
        for (int p = 1; p <= lesson()->pageCount(); ++p) {
            EXPECT_FALSE(navi()) << "page " << p << " starts finished";
            ASSERT_TRUE(learner->solvePage()) << lesson()->name().toStdString() << " page " << p;
            clock.run(1);
            if (p < lesson()->pageCount()) {
                tap(*shell->screen().mc_gonext.bg);
                clock.run(0.5);
                ASSERT_EQ(lesson()->currentPage(), p + 1);
            }
        }
    }
    // Works the lesson now open, named `module`, page by page; next on its last page opens `following`
    // with the next-part sound.
    void playsOnTo(const QString& module, const QString& following) {
        ASSERT_NE(lesson(), nullptr);
        ASSERT_EQ(lesson()->name(), module);
        ASSERT_NO_FATAL_FAILURE(solveEveryPage());
        heard();
        tap(*shell->screen().mc_gonext.bg);
        EXPECT_EQ(at(), following);
        EXPECT_TRUE(heard().contains(QStringLiteral(":/sounds/next.mp3")));
    }
    // Drags a label to `to` in steps of a frame and lets go there; returns the box's look just before.
    SlotLook dragShowing(Node& label, QPointF to, const DropBox& box) {
        const QPointF from = label.stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        for (int step = 1; step <= 10; ++step) {
            stage.pointerMove(from + (to - from) * (step / 10.0));
            clock.advance(1.0 / 60);
        }
        const SlotLook seen = box.look();
        stage.pointerUp(to);
        clock.run(0.1);
        return seen;
    }
    // An icon of the quiz other than this one.
    static const QuizIcon& anotherThan(const SoundQuizPage& quiz, const QuizIcon& icon) {
        return &quiz.icons()[0] == &icon ? quiz.icons()[1] : quiz.icons()[0];
    }
    std::unique_ptr<Learner> learner;

  private:
    std::unique_ptr<Warnings> warnings_;
};

}  // namespace tid::test
