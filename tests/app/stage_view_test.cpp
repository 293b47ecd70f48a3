#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

// The largest difference of a colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 255;
    int most = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// What the window keeps of what it painted shows as the stage drawn afresh, through moves by whole pixels
// and by parts of one, a tilt, a fade and a change of look, and a card dragged by whole pixels is not
// drawn again.
TEST(KeptPaintings, TheWindowShowsWhatAFreshDrawingShows) {
    loadFonts();
    Clock clock;
    Stage stage(clock);
    stage.root().make<Rect>(QRectF(0, 0, Stage::kWidth, Stage::kHeight), Qt::white);
    double radius = 40;
    int discPaints = 0, cardPaints = 0;
    auto* disc = stage.root().make<Painted>(QRectF(-50, -50, 100, 100), [&](QPainter& p, const QRectF& b) {
        ++discPaints;
        p.setPen(QPen(Qt::darkBlue, 3));
        p.setBrush(Qt::yellow);
        p.drawEllipse(b.center(), radius, radius);
    });
    disc->moveTo(300.3, 500.7);
    auto* card = stage.root().make<Node>();
    card->make<Painted>(QRectF(-70, -35, 140, 70), [&](QPainter& p, const QRectF& b) {
        ++cardPaints;
        p.setPen(QPen(Qt::darkGreen, 2.5));
        p.setBrush(QColor(250, 240, 220));
        p.drawRoundedRect(b.adjusted(2, 2, -2, -2), 12, 12);
    });
    card->make<Text>(QString::fromUtf8("Åsa-jåg"), 30, Qt::black)->moveTo(-60, -20);
    card->moveTo(250.25, 420.5);
    card->setRotation(-3);

    StageView view(stage);
    view.resize(400, 640);  // half scale
    view.show();
    QCoreApplication::processEvents();
    auto shows = [&](const char* what) {
        SCOPED_TRACE(what);
        const QImage fresh = stage.render(0.5);
        for (int i = 0; i < 3; ++i) EXPECT_LE(largestDifference(view.viewport()->grab().toImage(), fresh), 2);
    };
    shows("at first");
    // Dragged over the disc by whole pixels, two units at half scale.
    const int before = cardPaints;
    for (int step = 1; step <= 10; ++step) {
        card->moveTo(card->pos() + QPointF(4, 8));
        view.viewport()->grab();
    }
    EXPECT_EQ(cardPaints, before);
    shows("dragged by whole pixels");
    card->moveTo(card->pos() + QPointF(0.7, 0.3));
    shows("moved by part of a pixel");
    card->setRotation(5);
    shows("tilted");
    disc->setOpacity(0.5);
    shows("faded");
    disc->setOpacity(1);
    const int discBefore = discPaints;
    radius = 25;
    disc->refresh();
    shows("with a smaller disc");
    EXPECT_GT(discPaints, discBefore);
}

// A picture fades as a whole, on the window and off it: where one of its shapes covers another, the
// covered one does not show through.
TEST(KeptPaintings, APictureFadesAsOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("squares.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
               R"(<rect width="100" height="100" fill="#ff0000"/>)"
               R"(<rect x="25" y="25" width="50" height="50" fill="#0000ff"/></svg>)");
    file.close();
    Clock clock;
    Stage stage(clock);
    stage.root().make<Rect>(QRectF(0, 0, Stage::kWidth, Stage::kHeight), Qt::white);
    auto* picture = stage.root().make<Picture>(path, QRectF(200, 400, 400, 400));
    ASSERT_TRUE(picture->valid());
    StageView view(stage);
    view.resize(400, 640);  // half scale
    view.show();
    QCoreApplication::processEvents();
    const QRgb halfBlue = qRgb(128, 128, 255);  // half the blue over the white, none of the red
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (const double opacity : {0.5, 0.5, 0.25, 1.0}) {
        SCOPED_TRACE(opacity);
        picture->setOpacity(opacity);
        const QImage fresh = stage.render(0.5);
        const QImage shown = view.viewport()->grab().toImage();
        EXPECT_LE(largestDifference(shown, fresh), 2);
        if (opacity == 0.5) {
            EXPECT_TRUE(near(fresh.pixel(200, 300), halfBlue)) << std::hex << fresh.pixel(200, 300);
            EXPECT_TRUE(near(shown.pixel(200, 300), halfBlue)) << std::hex << shown.pixel(200, 300);
        }
    }
}

}  // namespace
}  // namespace tid
