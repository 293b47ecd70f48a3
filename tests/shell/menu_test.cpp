/*
 * Drives the main menu through the shell: a test presses buttons, runs the clock forward and reads
 * the frame on which a page's clip has come to rest. Frame 1 means closed; the contents pages rest
 * at 13 when open, the other two pages at 18. The shell swaps the menu for another module when a
 * part opens, so a reference taken from menu() is good only until the test leaves the menu.
 */
#include "tests/harness.h"

namespace tid::test {
namespace {

using Menu = ShellHarness;

TEST_F(Menu, ChapterButtonsOpenTheFirstLessonOfTheirChapter) {
    startAndSettle();
    // Address 1.1 is the menu itself, so button 0 leads to 1.2, while button 1 leads to the first
    // part of chapter 2, 2.1.
    const char* expected[10] = {"1.2", "2.1", "3.1", "4.1", "5.1", "6.1", "7.1", "8.1", "9.1", "10.1"};
    for (int i = 0; i < 10; ++i) {
        // The press in the round before left the menu, so it has to be opened again before the
        // next button exists to be pressed.
        shell->openKapitel(QStringLiteral("1.1"));
        clock.run(0.5);
        ASSERT_NE(menu(), nullptr);
        EXPECT_FALSE(shell->screen().mc_navi->isVisible());
        tap(*menu()->btn[i]);
        clock.run(0.2);
        EXPECT_EQ(at().toStdString(), expected[i]);
        EXPECT_TRUE(shell->screen().btn_backkap->isVisible());
    }
    tap(*shell->screen().btn_backkap);
    clock.run(0.2);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(shell->screen().btn_backkap->isVisible());
}

TEST_F(Menu, TheInfoPanelOpensThePagesAndTheContentsStopTwice) {
    startAndSettle();
    MenuModule& m = *menu();
    EXPECT_FALSE(m.mc_info->isVisible());
    tap(*m.btn_info);
    EXPECT_TRUE(m.mc_info->isVisible());
    tap(*m.info_btn_innehall);
    tap(*m.info_btn_innehall);  // during the opening run: it plays on
    clock.run(1);
    EXPECT_EQ(m.mc_innehall->currentFrame(), 13);
    tap(*m.info_btn_innehall);
    clock.run(1);
    // A press at rest on 13 moves on to the second stop, 14. The earlier double press came while
    // the clip still ran, and so ended at 13.
    EXPECT_EQ(m.mc_innehall->currentFrame(), 14);
    tap(*m.mc_innehall->btn_closepop);
    EXPECT_EQ(m.mc_innehall->currentFrame(), 1);
    EXPECT_FALSE(m.mc_innehall->isVisible());
    EXPECT_TRUE(m.mc_info->isVisible());
    tap(*m.info_btn_omvuk);
    clock.run(1);
    EXPECT_EQ(m.mc_omvuk->currentFrame(), 18);
    tap(*m.mc_omvuk->btn_closepop);
    EXPECT_EQ(m.mc_omvuk->currentFrame(), 1);
    tap(*m.info_btn_closepop);
    EXPECT_FALSE(m.mc_info->isVisible());
}

TEST_F(Menu, TheAboutWorkingPageClosesItsContentsFirstAndKeepsThemApart) {
    startAndSettle();
    MenuModule& m = *menu();
    tap(*m.btn_info);
    tap(*m.info_btn_omatt);
    clock.run(1);
    ASSERT_EQ(m.mc_omatt->currentFrame(), 18);
    tap(*m.info_btn_omatt);  // pressed again while open: the opening runs again
    // Read before the clock moves: the clip has already gone back from its resting frame.
    EXPECT_LT(m.mc_omatt->currentFrame(), 18);
    clock.run(1);
    tap(*m.omatt_btn_innehall);
    clock.run(1);
    EXPECT_EQ(m.omatt_innehall->currentFrame(), 13);
    EXPECT_EQ(m.mc_innehall->currentFrame(), 1);  // the panel's own contents are another clip
    tap(*m.mc_omatt->btn_closepop);
    EXPECT_EQ(m.omatt_innehall->currentFrame(), 1);
    EXPECT_EQ(m.mc_omatt->currentFrame(), 18);
    tap(*m.mc_omatt->btn_closepop);
    EXPECT_EQ(m.mc_omatt->currentFrame(), 1);
}

TEST_F(Menu, ThePageAskedForComesToTheTopOfThoseLeftOpen) {
    startAndSettle();
    MenuModule& m = *menu();
    tap(*m.btn_info);
    struct Ask {
        Rect* button;
        InfoPage* page;
    };
    // Each page opened over the others left open, and the first again over the last.
    const Ask asks[] = {{m.info_btn_omvuk, m.mc_omvuk},
                        {m.info_btn_innehall, m.mc_innehall},
                        {m.info_btn_omatt, m.mc_omatt},
                        {m.info_btn_omvuk, m.mc_omvuk},
                        {m.info_btn_innehall, m.mc_innehall}};
    for (const Ask& ask : asks) {
        tap(*ask.button);
        clock.run(1);
        // What a press in the middle of the pages lands on.
        const Node* top = stage.pick(m.mc_omvuk->btn_closepop->stageBounds().center() + QPointF(-300, 400));
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(ask.page->isAncestorOf(top)) << ask.page->currentFrame();
    }
    // Closing the top page shows the one under it.
    tap(*m.mc_innehall->btn_closepop);
    const Node* top = stage.pick(m.mc_omvuk->btn_closepop->stageBounds().center() + QPointF(-300, 400));
    // The fourth press raised mc_omvuk above mc_omatt, so it is the one uncovered here.
    EXPECT_TRUE(m.mc_omvuk->isAncestorOf(top));
}

TEST_F(Menu, AReopenedMenuStartsWithThePanelHiddenAndEveryPageClosed) {
    startAndSettle();
    tap(*menu()->btn_info);
    tap(*menu()->info_btn_omvuk);
    clock.run(1);
    next();
    clock.run(0.2);
    tap(*shell->screen().btn_backkap);
    clock.run(0.2);
    // This is a new menu module, which is why the test asks menu() afresh and holds no reference
    // across the part change.
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->mc_info->isVisible());
    EXPECT_EQ(menu()->mc_omvuk->currentFrame(), 1);
}

}  // namespace
}  // namespace tid::test
