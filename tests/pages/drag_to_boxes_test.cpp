#include <algorithm>
#include <set>

#include "art/grids.h"
#include "art/palette.h"
#include "lessons/words.h"
#include "pages/drag_to_boxes.h"
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

/// A page of the months' run: the names of three months onto boxes with their pictures and numbers.
DragToBoxes monthsPage(const std::vector<int>& months, bool first) {
    DragToBoxes page{.instruction = u("Dra månaderna till rätt bild. Tryck sedan på OK.")};
    for (int m : months) {
        const words::Month& month = words::months()[m - 1];
        page.answers.push_back(month.name);
        page.faces.push_back({month.picture, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))});
    }
    return inPageRun(std::move(page), first);
}

const std::vector<std::vector<int>> kRun{{2, 4, 10}, {12, 3, 8}, {6, 9, 1}};

/// Drag pages of a lesson hosted by the real shell on the stepped clock: `part` opens the lesson.
class DragPages : public ShellHarness {
  protected:
    void openLesson(const QString& module, const QString& part, Lesson lesson) {
        ModuleRegistry modules = standIns();
        modules[module] = moduleOf(module, std::move(lesson));
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(part);
        clock.run(0.5);
        ASSERT_NE(page(), nullptr);
        learner = std::make_unique<Learner>(stage, audio, *shell, u(TID_RECORDINGS));
    }
    LessonModule& lesson() const { return dynamic_cast<LessonModule&>(*shell->module()); }
    DragToBoxesPage* page() const { return dynamic_cast<DragToBoxesPage*>(lesson().page()); }
    void toNextPage() {
        next();
        clock.run(0.5);
        ASSERT_NE(page(), nullptr);
    }
    Tile& label(int i) const { return *page()->labels()[i]; }
    const DropBox& box(int i) const { return page()->boxes()[i]; }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }

    std::unique_ptr<Learner> learner;
};

/// A run of three drag pages as part 2.1, in the real shell on the stepped clock.
class Run : public DragPages {
  protected:
    void SetUp() override {
        Lesson lesson;
        for (int p = 0; p < int(kRun.size()); ++p) lesson.push_back(monthsPage(kRun[p], p == 0));
        openLesson(u("7_3_1"), u("2.1"), std::move(lesson));
    }
    void open() {
        shell->jumpFromChild(u("2.1"));
        clock.run(0.5);
        ASSERT_NE(page(), nullptr);
    }
    QPointF snapOf(int b) const { return box(b).slot->snap(); }
    void drop(int l, int b) { learner->drag(label(l).node(), snapOf(b)); }
    /// Where each label starts, as indices into the run's places.
    std::vector<int> homeOrder() const {
        std::vector<int> order;
        for (const auto& t : page()->labels())
            order.push_back(
                int(std::find(kRunHomes.begin(), kRunHomes.end(), t->home()) - kRunHomes.begin()));
        return order;
    }
    std::vector<SlotLook> looks() const { return {box(0).look(), box(1).look(), box(2).look()}; }
    void pressHint() { tap(*shell->screen().btn_tips_bg); }
};

TEST_F(Run, EachPageDealsItsThreeLabelsAfreshToTheColumnWhereNothingCoversThem) {
    std::set<std::vector<int>> orders;
    for (int visit = 0; visit < 3; ++visit) {
        if (visit > 0) open();
        for (int p = 0; p < int(kRun.size()); ++p) {
            if (p > 0) toNextPage();
            SCOPED_TRACE(testing::Message() << "visit " << visit << ", page " << p + 1);
            ASSERT_EQ(page()->labels().size(), 3u);
            std::vector<int> order = homeOrder();
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector{0, 1, 2}));  // one label at each place
            EXPECT_NE(order, (std::vector{0, 1, 2}));   // not read off in the order of the boxes
            orders.insert(order);
            for (int i = 0; i < 3; ++i) {
                const words::Month& month = words::months()[kRun[p][i] - 1];
                Node& n = label(i).node();
                EXPECT_EQ(n.pos(), label(i).home());
                EXPECT_EQ(Learner::textsIn(n), QStringList{month.name});
                EXPECT_EQ(stage.pick(n.stageBounds().center()), &n) << "label " << i << " is covered";
                // Each box shows its month's picture and number, and no answer.
                EXPECT_EQ(Learner::picturesIn(box(i).slot->root()), QStringList{month.picture});
                EXPECT_EQ(Learner::textsIn(box(i).slot->root()),
                          QStringList{QStringLiteral("%1").arg(month.number, 2, 10, QLatin1Char('0'))});
                EXPECT_EQ(box(i).look(), SlotLook::Empty);
            }
            EXPECT_TRUE(shown(page()->okButton()));
            EXPECT_EQ(stage.pick(page()->okButton().stageBounds().center()), &page()->okButton());
        }
    }
    EXPECT_GT(orders.size(), 2u);  // drawn afresh, not one order for every page
}

TEST_F(Run, OnlyTheRunsFirstPageHidesTheNotepad) {
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    shell->setNotepad(true);
    toNextPage();
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_TRUE(shown(*shell->screen().btn_tips));
}

TEST_F(Run, ALabelIsJudgedWhereItLandsAtItsNormalSize) {
    // Label 2 lies upright: released just below box 1's area, it meets the area only at its grab size.
    ASSERT_EQ(label(2).node().rotation(), 0);
    const QRectF area = box(1).slot->shape().stageBounds();
    const double half = label(2).node().stageBounds().height() / 2;
    const QPointF from = label(2).node().stageBounds().center(),
                  to(area.center().x(), area.bottom() + half + 1.4);
    stage.pointerDown(from);
    for (int s = 1; s <= 10; ++s) {
        stage.pointerMove(from + (to - from) * (s / 10.0));
        clock.advance(1.0 / 60);
    }
    const bool metWhileHeld = box(1).look() == SlotLook::Over;
    stage.pointerUp(to);
    clock.advance(1.0 / 60);
    EXPECT_TRUE(metWhileHeld);
    EXPECT_EQ(page()->placedOn(label(2)), -1);
    EXPECT_EQ(label(2).node().pos(), label(2).home());
    EXPECT_DOUBLE_EQ(label(2).node().scaleX(), 1.0);
    EXPECT_EQ(box(1).look(), SlotLook::Empty);
}

TEST_F(Run, ALabelDroppedOnABoxsPictureLandsOnThatBoxBesideIt) {
    for (int b = 0; b < 3; ++b) {
        learner->drag(label(0).node(), box(b).picture->stageBounds().center());
        EXPECT_EQ(page()->placedOn(label(0)), b);
        EXPECT_EQ(label(0).node().pos(), snapOf(b));
        // It lies clear of the picture and the number it is matched with.
        EXPECT_FALSE(label(0).node().stageBounds().intersects(box(b).picture->stageBounds()));
        EXPECT_FALSE(label(0).node().stageBounds().intersects(box(b).faceText->stageBounds()));
    }
}

TEST_F(Run, ALabelDroppedAgainOnItsOwnBoxSnapsBackOntoIt) {
    drop(0, 1);
    ASSERT_EQ(page()->placedOn(label(0)), 1);
    learner->drag(label(0).node(), snapOf(1) + QPointF(30, -20));
    EXPECT_EQ(page()->placedOn(label(0)), 1);
    EXPECT_EQ(label(0).node().pos(), snapOf(1));
    EXPECT_EQ(label(0).node().rotation(), 0);
    EXPECT_EQ(box(1).look(), SlotLook::Filled);
    // Judged there as anywhere else: wrong, and home.
    tap(page()->okButton());
    EXPECT_EQ(box(1).look(), SlotLook::Wrong);
    clock.run(1.6);
    EXPECT_EQ(label(0).node().pos(), label(0).home());
}

TEST_F(Run, OkLocksRightLabelsWithATickAndLeavesALabelAtHomeFreeForTheLastBox) {
    drop(0, 0);  // right
    drop(1, 2);  // wrong
    tap(page()->okButton());
    EXPECT_EQ(looks(), (std::vector{SlotLook::Right, SlotLook::Empty, SlotLook::Wrong}));
    // Right shows a tick, wrong a cross, not told by colour alone; the picture leaves their corner free.
    EXPECT_TRUE(box(0).ik_correct->isVisible());
    EXPECT_FALSE(box(2).ik_correct->isVisible());
    EXPECT_FALSE(box(0).picture->stageBounds().intersects(box(0).ik_correct->stageBounds()));
    EXPECT_FALSE(lesson().input());
    clock.run(0.9);  // the tap took 0.05 s
    EXPECT_EQ(box(2).look(), SlotLook::Wrong);
    clock.run(0.1);
    EXPECT_EQ(box(2).look(), SlotLook::Empty);
    clock.run(0.5);
    EXPECT_TRUE(lesson().input());
    EXPECT_EQ(label(1).node().pos(), label(1).home());
    EXPECT_TRUE(heard().filter(u("wrong")).isEmpty());  // a wrong check costs nothing

    drop(1, 1);  // right, the third still at home
    tap(page()->okButton());
    EXPECT_EQ(looks(), (std::vector{SlotLook::Right, SlotLook::Right, SlotLook::Empty}));
    EXPECT_FALSE(navi());
    EXPECT_TRUE(lesson().input());
    drop(2, 2);
    tap(page()->okButton());
    EXPECT_TRUE(navi());
    EXPECT_EQ(shell->pointMaximum(), 3);
    EXPECT_TRUE(heard().contains(u("assets/correct_v2.mp3")));
    // OK stays live: a further press rewards again.
    tap(page()->okButton());
    EXPECT_TRUE(heard().contains(u("assets/correct_v2.mp3")));
    EXPECT_TRUE(navi());
}

TEST_F(Run, TheLearnerSolvesEveryPageAndNoLabelOfAPageIsLeftOnTheNext) {
    for (int p = 0; p < int(kRun.size()); ++p) {
        if (p > 0) {
            toNextPage();
            const QStringList left = Learner::textsIn(lesson().root());
            for (int m : kRun[p - 1])
                EXPECT_FALSE(left.contains(words::months()[m - 1].name)) << "page " << p + 1;
        }
        EXPECT_FALSE(navi());
        ASSERT_TRUE(learner->solvePage()) << "page " << p + 1;
        EXPECT_EQ(shell->pointMaximum(), 3);
    }
}

TEST_F(Run, TheHintShowsThisPagesAnswersInItsBoxesAndASecondPressStartsItAgain) {
    toNextPage();
    pressHint();
    const double pressed = clock.now();
    clock.run(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box(i).txtH->text(), words::months()[kRun[1][i] - 1].name);
        EXPECT_NEAR(box(i).txtH->opacity(), 1, 1e-9);
        // The hint lies over the place of a label, apart from the box's picture and number.
        EXPECT_FALSE(box(i).txtH->stageBounds().intersects(box(i).picture->stageBounds()));
        EXPECT_FALSE(box(i).txtH->stageBounds().intersects(box(i).faceText->stageBounds()));
    }
    clock.run(pressed + 3 - clock.now());
    pressHint();
    clock.run(0.5);
    EXPECT_NEAR(box(0).txtH->opacity(), 1, 1e-9);
    clock.run(pressed + 7.9 - clock.now());  // the first press would have faded out by 5.5 s
    EXPECT_NEAR(box(0).txtH->opacity(), 1, 1e-9);
    clock.run(0.7);
    EXPECT_EQ(box(0).txtH->opacity(), 0);
}

/// Picture tiles, with pictures of activities standing in for clock dials: each tile shows a picture, each
/// box what it shows in words, over two lines as a time and its part of the day. Their answers are keys
/// that nothing on the page shows.
constexpr const char* kActivities[][2] = {
    {"act_wake_up", "vaknar"},
    {"act_shower", "duschar"},
    {"act_brush_teeth", "borstar tänderna"},
    {"act_get_dressed", "klär på mig"},
    {"act_eat_breakfast", "äter frukost"},
    {"act_ride_bus", "åker buss"},
    {"act_work", "arbetar"},
    {"act_exercise", "tränar"},
    {"act_clean", "städar"},
    {"act_wash_dishes", "diskar"},
    {"act_read", "läser"},
    {"act_sleep", "sover"},
    {"act_meet_friend", "träffar en vän"},
    {"act_shop", "handlar"},
    {"act_cook", "lagar mat"},
    {"act_watch_tv", "tittar på tv"},
    {"act_study_swedish", "studerar svenska"},
    {"act_fall_asleep", "somnar"},
};

DragToBoxes picturePage(int first, bool dropAtGrabScale = false) {
    DragToBoxes page;
    for (int i = first; i < first + 12; ++i) {
        page.answers.push_back(QStringLiteral("key%1").arg(i));
        page.tileFaces.push_back(pictureFace(u(kActivities[i][0])));
        page.faces.push_back({{}, u(kActivities[i][1]) + u(i % 2 ? "\npå eftermiddagen" : "\npå morgonen")});
        page.hints.push_back(QStringLiteral("%1:30").arg(i + 6, 2, 10, QLatin1Char('0')));
    }
    page = pictureTiles(std::move(page));
    page.dropAtGrabScale = dropAtGrabScale;
    return page;
}

/// Two pages of picture tiles as chapter 4 has them, the first testing a drop at the tile's grab size.
class PictureTiles : public DragPages {
  protected:
    void SetUp() override { openLesson(u("7_5_1"), u("4.1"), Lesson{picturePage(0, true), picturePage(6)}); }
    Tile& tile(int i) const { return label(i); }
    QPointF placeOf(int b) const { return box(b).place->stageBounds().center(); }
    void drop(int t, int b) { learner->drag(tile(t).node(), placeOf(b)); }
};

TEST_F(PictureTiles, TwelveTilesTwelveBoxesAndOkFitThePageWithNothingCovered) {
    const QRectF pageArea = look::kPageArea;
    std::vector<QRectF> taken;  // what the learner must see whole: boxes, tiles, OK
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        // A tile shows its picture and no word: the answers stay off the page.
        Node& t = tile(i).node();
        EXPECT_EQ(Learner::picturesIn(t), QStringList{u(kActivities[i][0])});
        EXPECT_TRUE(Learner::textsIn(t).isEmpty());
        EXPECT_EQ(stage.pick(t.stageBounds().center()), &t);
        taken.push_back(t.stageBounds());
        // A box shows its words, an empty place as large as a tile, and no answer, hint or caption.
        const DropBox& b = box(i);
        const QRectF r = b.slot->root().stageBounds();
        taken.push_back(r);
        EXPECT_EQ(b.slot->root().name(), QStringLiteral("ik%1").arg(i + 1));
        ASSERT_EQ(Learner::textsIn(b.slot->root()).size(), 1);
        EXPECT_TRUE(Learner::textsIn(b.slot->root())[0].startsWith(u(kActivities[i][1]) + u("\n")));
        EXPECT_EQ(b.look(), SlotLook::Empty);
        EXPECT_GE(b.faceText->font().pixelSize(), look::kSmallSize);
        EXPECT_TRUE(r.contains(b.faceText->stageBounds()));
        EXPECT_TRUE(b.place->stageBounds().contains(QRectF(QPointF(), t.stageBounds().size())
                                                        .translated(b.place->stageBounds().center() -
                                                                    t.stageBounds().center() +
                                                                    t.stageBounds().topLeft())));
        for (const QRectF& other :
             {b.faceText->stageBounds(), b.txt->stageBounds(), b.ik_correct->stageBounds()})
            EXPECT_FALSE(b.place->stageBounds().intersects(other));
        EXPECT_FALSE(b.txt->stageBounds().intersects(b.ik_correct->stageBounds()));
        EXPECT_FALSE(b.faceText->stageBounds().intersects(b.txt->stageBounds()));
    }
    taken.push_back(page()->okButton().stageBounds());
    EXPECT_TRUE(shown(page()->okButton()));
    for (int i = 0; i < int(taken.size()); ++i) {
        EXPECT_TRUE(pageArea.contains(taken[i])) << i;
        for (int j = i + 1; j < int(taken.size()); ++j)
            EXPECT_FALSE(taken[i].intersects(taken[j])) << i << " and " << j;
    }
    EXPECT_FALSE(shown(*shell->screen().notepad));
    EXPECT_TRUE(shown(*shell->screen().btn_tips));
}

TEST_F(PictureTiles, ATileIsJudgedAtTheSizeItsPageTestsTheDropAt) {
    // Released just below the area of box 10, in the lowest row: only the tile held at its grab size meets
    // it. The first page tests the drop at that size, the second at the normal size.
    for (const bool atGrabScale : {true, false}) {
        if (!atGrabScale) toNextPage();
        SCOPED_TRACE(atGrabScale ? "grab size" : "normal size");
        Tile& t = tile(2);  // upright
        ASSERT_EQ(t.node().rotation(), 0);
        const QRectF area = box(10).slot->shape().stageBounds();
        const double half = t.node().stageBounds().height() / 2;
        const QPointF to(area.center().x(), area.bottom() + half + 2);
        learner->drag(t.node(), to);
        EXPECT_EQ(page()->placedOn(t), atGrabScale ? 10 : -1);
        EXPECT_EQ(t.node().pos(), atGrabScale ? box(10).slot->snap() : t.home());
        EXPECT_DOUBLE_EQ(t.node().scaleX(), 1.0);
    }
}

// A tile dropped again inside the box it lies on goes back to the box's tile place, clear of its words
// and its hint, and stays there once locked.
TEST_F(PictureTiles, ATileDroppedAgainOnItsBoxGoesBackToTheBoxsTilePlace) {
    drop(0, 0);
    const QPointF snap = box(0).slot->snap();
    ASSERT_EQ(tile(0).node().pos(), snap);
    const QRectF area = box(0).slot->shape().stageBounds();
    learner->drag(tile(0).node(), QPointF(area.center().x(), area.bottom() - 4));
    EXPECT_EQ(page()->placedOn(tile(0)), 0);
    EXPECT_EQ(tile(0).node().pos(), snap);
    EXPECT_FALSE(tile(0).node().stageBounds().intersects(box(0).faceText->stageBounds()));
    EXPECT_FALSE(tile(0).node().stageBounds().intersects(box(0).txt->stageBounds()));
}

TEST_F(PictureTiles, OkLocksRightTilesSendsWrongOnesHomeAndHidesAtSuccess) {
    drop(0, 0);  // right
    drop(1, 2);  // wrong
    EXPECT_EQ(box(2).look(), SlotLook::Filled);
    tap(page()->okButton());
    EXPECT_EQ(box(0).look(), SlotLook::Right);
    EXPECT_TRUE(box(0).ik_correct->isVisible());
    EXPECT_EQ(box(2).look(), SlotLook::Wrong);
    EXPECT_FALSE(lesson().input());
    clock.run(1.5);
    EXPECT_TRUE(lesson().input());
    EXPECT_EQ(box(2).look(), SlotLook::Empty);
    EXPECT_EQ(tile(1).node().pos(), tile(1).home());
    EXPECT_EQ(page()->placedOn(tile(1)), -1);
    for (int i = 1; i < 12; ++i) drop(i, i);
    EXPECT_FALSE(navi());
    heard();
    tap(page()->okButton());
    EXPECT_TRUE(navi());
    EXPECT_FALSE(shown(page()->okButton()));
    EXPECT_EQ(shell->pointMaximum(), 12);
    EXPECT_EQ(heard().count(u("assets/correct_v2.mp3")), 1);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(box(i).look(), SlotLook::Right) << i;
    // Nothing on the page takes a grab any more; the hint still answers.
    learner->drag(tile(3).node(), placeOf(4));
    EXPECT_EQ(page()->placedOn(tile(3)), 3);
}

TEST_F(PictureTiles, TheHintShowsEachBoxsTimeInItsOwnPlaceBesideAPlacedTile) {
    drop(0, 0);
    tap(*shell->screen().btn_tips_bg);
    clock.run(0.5);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(box(i).txt->text(), QStringLiteral("%1:30").arg(i + 6, 2, 10, QLatin1Char('0')));
        EXPECT_NEAR(box(i).txt->opacity(), 1, 1e-9);
    }
    EXPECT_FALSE(box(0).txt->stageBounds().intersects(tile(0).node().stageBounds()));
    EXPECT_EQ(stage.pick(box(0).txt->stageBounds().center()), nullptr);  // nothing lies over it
    clock.run(4.4);                                                      // the tap took 0.05 s
    EXPECT_NEAR(box(0).txt->opacity(), 1, 1e-9);
    clock.run(0.6);
    EXPECT_EQ(box(0).txt->opacity(), 0);
}

TEST_F(PictureTiles, TheLearnerMatchesEachPictureToTheWordsOfItsBoxOnBothPages) {
    ASSERT_TRUE(learner->solvePage());
    EXPECT_EQ(shell->pointMaximum(), 12);
    toNextPage();
    EXPECT_FALSE(navi());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(box(i).look(), SlotLook::Empty);
    ASSERT_TRUE(learner->solvePage());
}

}  // namespace
}  // namespace tid::test
