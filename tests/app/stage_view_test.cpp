#include <QTest>

#include <gtest/gtest.h>

#include "app/stage_view.h"
#include "platform/stage.h"

namespace tid {
namespace {

// The window turns real touches and mouse presses into the stage's one pointer, in stage units.
class StageViewTest : public ::testing::Test {
  protected:
    StageViewTest() {
        target = stage.root().make<Rect>(QRectF(100, 100, 200, 200), Qt::gray);
        target->setDecor(false);
        other = stage.root().make<Rect>(QRectF(500, 900, 200, 200), Qt::gray);
        other->setDecor(false);
        for (auto [node, name] : {std::pair{target, "target"}, std::pair{other, "other"}})
            for (auto t : {PointerType::Down, PointerType::Up, PointerType::Click, PointerType::Out})
                node->on(t, [this, n = std::string(name), t](PointerEvent& e) {
                    static const char* names[] = {"down", "up", "click", "over", "out", "move"};
                    log.push_back(n + ":" + names[int(t)]);
                    if (t == PointerType::Down) downAt = e.stagePos;
                });
        view.resize(400, 640);  // half scale
        view.show();
        QCoreApplication::processEvents();
    }
    // A stage point as a point of the window.
    QPoint onView(QPointF stagePos) const { return view.mapFromScene(stagePos); }

    Clock clock;
    Stage stage{clock};
    StageView view{stage};
    Rect* target;
    Rect* other;
    std::vector<std::string> log;
    QPointF downAt;
};

TEST_F(StageViewTest, TheFirstFingerOwnsThePointerAndLeavesNoHover) {
    auto* device = QTest::createTouchDevice();
    QTest::touchEvent(view.viewport(), device).press(0, onView({200, 200}));
    QTest::touchEvent(view.viewport(), device).stationary(0).press(1, onView({600, 1000}));
    QTest::touchEvent(view.viewport(), device).stationary(0).release(1, onView({600, 1000}));
    QTest::touchEvent(view.viewport(), device).release(0, onView({200, 200}));
    EXPECT_EQ(log, (std::vector<std::string>{"target:down", "target:up", "target:click", "target:out"}));
    EXPECT_NEAR(downAt.x(), 200, 2);
    EXPECT_NEAR(downAt.y(), 200, 2);
    EXPECT_EQ(stage.hovered(), nullptr);
}

TEST_F(StageViewTest, AMouseClickReachesTheObjectUnderIt) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onView({600, 1000}));
    EXPECT_EQ(log, (std::vector<std::string>{"other:down", "other:up", "other:click"}));
}

}  // namespace
}  // namespace tid
