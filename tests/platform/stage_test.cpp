// The stage: the pointer, text fields, overlap and text.
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/clock.h"
#include "platform/node.h"
#include "platform/stage.h"

namespace tid {
namespace {

class Pointer : public ::testing::Test {
  protected:
    Rect* area(Node& parent, QRectF box) {
        auto* r = parent.make<Rect>(box, Qt::gray);
        r->setDecor(false);
        return r;
    }
    std::vector<std::string> log;
    void record(Node& n, const std::string& what) {
        for (auto t :
             {PointerType::Down, PointerType::Up, PointerType::Click, PointerType::Over, PointerType::Out})
            n.on(t, [this, what, t](PointerEvent&) {
                static const char* names[] = {"down", "up", "click", "over", "out", "move"};
                log.push_back(what + ":" + names[int(t)]);
            });
    }
    Clock clock;
    Stage stage{clock};
};

TEST_F(Pointer, APressCapturesAndAClickNeedsTheReleaseOverThePressedObject) {
    auto* a = area(stage.root(), QRectF(0, 0, 100, 100));
    auto* b = area(stage.root(), QRectF(200, 0, 100, 100));
    record(*a, "a");
    record(*b, "b");
    stage.pointerDown({50, 50});
    stage.pointerUp({250, 50});  // released over b
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:down", "a:out", "b:over", "a:up"}));
    log.clear();
    stage.pointerDown({250, 50});
    stage.pointerUp({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:up", "b:click"}));
}

TEST_F(Pointer, DecorAndDisabledObjectsLetPressesThroughWhileAClosedGroupIsOneTarget) {
    auto* below = area(stage.root(), QRectF(0, 0, 100, 100));
    record(*below, "below");
    auto* look = stage.root().make<Rect>(QRectF(0, 0, 100, 100), Qt::red);  // decor on top
    (void)look;
    stage.pointerDown({10, 10});
    stage.pointerUp({10, 10});
    EXPECT_EQ(log.back(), "below:click");

    auto* cover = area(stage.root(), QRectF(0, 0, 100, 100));
    cover->setMouseEnabled(false);
    log.clear();
    stage.click(*below);
    EXPECT_EQ(stage.pick({10, 10}), below);

    auto* group = stage.root().make<Node>();
    area(*group, QRectF(0, 0, 50, 50));
    group->make<Rect>(QRectF(50, 0, 50, 50), Qt::blue);  // a decor child counts for the group
    group->setMouseChildren(false);
    EXPECT_EQ(stage.pick({75, 10}), group);
    group->setMouseEnabled(false);  // the whole group off: presses reach what lies beneath
    EXPECT_EQ(stage.pick({75, 10}), below);
    // Off the stage nothing takes the pointer, whatever lies there.
    auto* offstage = area(stage.root(), QRectF(820, 0, 100, 100));
    EXPECT_EQ(stage.pick({850, 50}), nullptr);
    (void)offstage;
}

TEST_F(Pointer, EventsTravelUpUntilStoppedAndSyntheticClicksTravelAlike) {
    auto* parent = stage.root().make<Node>();
    auto* child = area(*parent, QRectF(0, 0, 100, 100));
    int parentClicks = 0;
    Node* seenTarget = nullptr;
    parent->on(PointerType::Click, [&](PointerEvent& e) {
        ++parentClicks;
        seenTarget = e.target;
    });
    stage.click(*child);
    EXPECT_EQ(parentClicks, 1);
    EXPECT_EQ(seenTarget, child);
    child->on(PointerType::Click, [](PointerEvent& e) { e.stopPropagation(); });
    stage.pointerDown({5, 5});
    stage.pointerUp({5, 5});
    EXPECT_EQ(parentClicks, 1);
}

TEST_F(Pointer, ALiftedFingerLeavesNoHoverAndASecondFingerIsIgnored) {
    auto* a = area(stage.root(), QRectF(0, 0, 100, 100));
    record(*a, "a");
    stage.pointerDown({10, 10});
    stage.pointerDown({500, 500});  // a second finger
    stage.pointerUp({10, 10}, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:down", "a:up", "a:click", "a:out"}));
    EXPECT_EQ(stage.hovered(), nullptr);
}

TEST_F(Pointer, ADraggedObjectKeepsItsOffsetIsTakenFromItsTweenAndEndsOnCancel) {
    Scope scope(clock);
    auto* item = area(stage.root(), QRectF(0, 0, 40, 40));
    item->moveTo(100, 100);
    scope.tween(*item, 2, TweenTo{.x = 600.0});
    clock.run(0.2);
    const QPointF grab = item->stageBounds().topLeft() + QPointF(10, 10);
    int ups = 0;
    item->on(PointerType::Down, [&](PointerEvent&) { stage.startDrag(*item); });
    item->on(PointerType::Up, [&](PointerEvent&) {
        ++ups;
        stage.stopDrag();
    });
    stage.pointerDown(grab);
    stage.pointerMove(grab + QPointF(300, 200));
    clock.run(1);  // the tween no longer moves it
    EXPECT_NEAR(item->stageBounds().left(), grab.x() + 300 - 10, 0.01);
    EXPECT_NEAR(item->stageBounds().top(), grab.y() + 200 - 10, 0.01);
    stage.pointerCancel();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(stage.dragged(), nullptr);
}

TEST(TextField, TypingKeepsToTheRestrictionAndTheLimitAndTakesInputMethodText) {
    Clock clock;
    Stage stage(clock);
    auto* field = stage.root().make<TextField>(300, 30, Qt::black);
    field->setRestrict(QString::fromUtf8("abcdefghijklmnopqrstuvwxyzåäö"));
    field->setMaxChars(4);
    int changes = 0;
    field->onChange = [&] { ++changes; };
    stage.keyDown(Qt::Key_A, QStringLiteral("a"));  // no focus yet
    EXPECT_EQ(field->text(), QString());
    stage.setFocus(field);
    EXPECT_TRUE(stage.keyboardRequested());
    stage.keyDown(Qt::Key_A, QStringLiteral("A"));  // not in the set
    stage.commitText(QString::fromUtf8("bå1ä"));
    stage.keyDown(Qt::Key_Backspace);
    stage.commitText(QString::fromUtf8("öxyz"));
    EXPECT_EQ(field->text(), QString::fromUtf8("båöx"));
    EXPECT_EQ(changes, 3);
}

TEST(Overlap, PixelsCountOnlyWhereBothAreOpaqueAndHiddenObjectsStillCount) {
    Clock clock;
    Stage stage(clock);
    auto disc = [&](QPointF c) {
        auto* d = stage.root().make<Painted>(QRectF(-50, -50, 100, 100), [](QPainter& p, const QRectF& b) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(b);
        });
        d->moveTo(c);
        return d;
    };
    auto* a = disc({100, 100});
    auto* b = disc({190, 190});  // boxes meet at a corner, the discs do not
    EXPECT_TRUE(boundsOverlap(*a, *b));
    EXPECT_FALSE(pixelsOverlap(*a, *b));
    b->moveTo(170, 100);
    b->setVisible(false);
    EXPECT_TRUE(pixelsOverlap(*a, *b));
    b->setScaleBoth(0.2);  // small enough to clear the first disc
    EXPECT_FALSE(pixelsOverlap(*a, *b));
}

TEST(Overlap, AKeptDrawingAnswersAsAFreshOneAfterMovesAScaleAndAChangeOfWhatIsDrawn) {
    loadFonts();
    Clock clock;
    Stage stage(clock);
    double radius = 50;
    auto* disc = stage.root().make<Painted>(QRectF(-50, -50, 100, 100), [&](QPainter& p, const QRectF& b) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(b.center(), radius, radius);
    });
    disc->moveTo(200, 200);
    // A card: a word on a rounded plate, the word drawn over the plate's corner.
    auto* card = stage.root().make<Node>();
    auto* plate = card->make<Rect>(QRectF(0, 0, 120, 60), Qt::white, 12);
    auto* word = card->make<Text>(QString::fromUtf8("måndag"), 30, Qt::black);
    word->moveTo(10, 2);
    // Sweeps the card down onto the disc's edge in steps of whole and part units; the kept answer is asked
    // first, so that a stale mask shows as a disagreement. Counts the places where they meet.
    auto sweep = [&] {
        int meets = 0;
        for (double d = 0; d <= 100; d += 1.25) {
            card->moveTo(140 + d * 0.2, 40 + d);
            const bool kept = pixelsOverlap(*card, *disc);
            EXPECT_EQ(kept, pixelsOverlap(*card, *disc, true)) << "at " << d;
            meets += kept;
        }
        return meets;
    };
    const int whole = sweep();
    EXPECT_GT(whole, 0);
    EXPECT_LT(whole, 60);
    card->setScaleBoth(0.6);
    EXPECT_LT(sweep(), whole);
    card->setScaleBoth(1);
    radius = 20;
    disc->refresh();
    EXPECT_LT(sweep(), whole);
    radius = 50;
    disc->refresh();
    plate->setFill(Qt::transparent);  // only the word's letters are left to meet
    const int letters = sweep();
    EXPECT_GT(letters, 0);
    EXPECT_LT(letters, whole);
    word->setText({});
    EXPECT_EQ(sweep(), 0);
}

TEST(Text, LinesSetAStepApartStandThatFarApartInABoxOfTheirInkAndKeepTheirAlignment) {
    loadFonts();
    Clock clock;
    Stage stage(clock);
    auto* t = stage.root().make<Text>(QString::fromUtf8("ii\npå eftermiddagen"), 28, Qt::black);
    t->setWidth(400);
    t->setAlign(Align::Center);
    const double ownHeight = t->box().height();
    t->setLineStep(32);
    t->moveTo(0, 100);
    // The rows and columns with ink: they fill the box, the second line's start 32 units below the
    // first's, and the short first line stands in the middle.
    const QImage shot = stage.render().copy(0, 100, 400, 200);
    const auto inkIn = [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(shot.pixel(x, y)) < 128) return true;
        return false;
    };
    int firstTop = -1, secondTop = -1;
    for (int y = 0; y < int(t->box().height()); ++y)
        if (inkIn(y, y + 1, 0, 400)) {
            if (firstTop < 0)
                firstTop = y;
            else if (secondTop < 0 && y > firstTop + 20 && !inkIn(y - 1, y, 0, 400))
                secondTop = y;
        }
    ASSERT_GE(firstTop, 0);
    const int h = int(std::ceil(t->box().height()));
    EXPECT_LE(firstTop, 2);
    EXPECT_TRUE(inkIn(h - 4, h, 0, 400));
    EXPECT_FALSE(inkIn(h, 200, 0, 400));
    // From the dots of the first line's i, some 20 units above its baseline, down the step to the tail of
    // the p, 6 below the second baseline, and a unit more at each edge.
    EXPECT_NEAR(t->box().height(), 20 + 32 + 6 + 2, 3);
    EXPECT_NEAR(secondTop - firstTop, 32, 3);
    EXPECT_FALSE(inkIn(firstTop, firstTop + 20, 0, 180));
    EXPECT_TRUE(inkIn(firstTop, firstTop + 20, 190, 210));
    t->setLineStep(0);
    EXPECT_DOUBLE_EQ(t->box().height(), ownHeight);
}

// A plate stands its padding round the text: it is drawn there, and the text covers that much more.
TEST(Text, APlateStandsItsPaddingRoundTheText) {
    loadFonts();
    Clock clock;
    Stage stage(clock);
    auto* t = stage.root().make<Text>(QStringLiteral("n"), 40, Qt::black);
    t->setPlate(Qt::yellow, 8);
    t->moveTo(100, 100);
    const QRectF box = t->box().translated(100, 100);
    EXPECT_EQ(t->stageBounds(), box.adjusted(-8, -8, 8, 8));
    const QImage shot = stage.render();
    const QColor plate = Qt::yellow;
    EXPECT_EQ(shot.pixelColor(int(box.center().x()), int(box.top()) - 4), plate);  // inside the padding
    EXPECT_NE(shot.pixelColor(int(box.center().x()), int(box.top()) - 10), plate);
    t->setPlate(Qt::transparent);
    EXPECT_EQ(t->stageBounds(), box);
}

}  // namespace
}  // namespace tid
