// The pages that the clock lessons of chapters 4 to 6 share, each run over the tables of those chapters'
// tests.
#include <map>
#include <set>

#include "tests/lessons/clock_course.h"

namespace tid::test {

TEST_P(ClockBoards, PlayThePromptAndEachCardsTimeAndShowItsDialAndWords) {
    const BoardCase& c = GetParam();
    open(c.part, c.page);
    EXPECT_EQ(heard().value(0), path("vadarklockan.mp3"));
    EXPECT_EQ(audio.playing(), QStringList{path("vadarklockan.mp3")});
    expectBoard(c.cards);
}

TEST_P(ClockQuizzes, AskEachIconsTimeOnceAndShowTheDialsAlone) {
    const QuizCase& c = GetParam();
    open(c.part, c.page);
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->icons().size(), c.icons.size());
    std::map<QString, std::size_t> iconOf;
    for (std::size_t k = 0; k < c.icons.size(); ++k) {
        const QuizIcon& icon = quiz->icons()[k];
        const QString dial = QString::fromLatin1(c.icons[k].second);
        EXPECT_EQ(Learner::textsIn(*icon.root), QStringList{}) << "icon " << k + 1 << " shows no words";
        EXPECT_TRUE(textsOver(*icon.root, icon.root->stageBounds()).isEmpty()) << "icon " << k + 1;
        EXPECT_EQ(Learner::meaningsIn(*icon.root), QStringList{dial}) << "icon " << k + 1;
        EXPECT_EQ(dialsOver(*icon.root, icon.root->stageBounds()), QStringList{dial}) << "icon " << k + 1;
        iconOf[path(c.icons[k].first)] = k;
    }
    std::set<std::size_t> asked;
    for (std::size_t q = 0; q < c.icons.size(); ++q) {
        const QStringList playing = audio.playing();
        ASSERT_EQ(playing.size(), 1);
        ASSERT_TRUE(iconOf.contains(playing[0])) << playing[0].toStdString();
        const std::size_t k = iconOf[playing[0]];
        EXPECT_TRUE(asked.insert(k).second) << "asked twice: " << playing[0].toStdString();
        tap(*quiz->icons()[k].ik_ram);
        EXPECT_TRUE(quiz->icons()[k].ik_correct->isVisible());
        clock.run(2.1);
    }
    EXPECT_TRUE(navi());
}

TEST_P(ClockTiles, TakeEachDialOnTheBoxOfItsTimeInWordsWhoseHintIsItsDigits) {
    const TilesCase& c = GetParam();
    open(c.part, c.page);
    std::vector<TimeRow> rows;
    for (const auto& [words, hint] : c.boxes) rows.push_back({words, hint, hint, ""});
    ASSERT_NO_FATAL_FAILURE(expectTiles(rows));
    auto* p = page<DragToBoxesPage>();
    for (std::size_t k = 0; k < c.boxes.size(); ++k)
        learner->drag(p->labels()[k]->node(), p->boxes()[k].place->stageBounds().center());
    tap(p->okButton());
    EXPECT_TRUE(navi());
    EXPECT_FALSE(p->okButton().isVisible());
    // All twelve points at once: the trophy at the press, the markers filled as the point sound ends.
    ShellScreen& s = shell->screen();
    EXPECT_TRUE(s.pokal->isVisible());
    EXPECT_TRUE(s.markers[11].root->isVisible());
    EXPECT_FALSE(s.markers[12].root->isVisible());
    clock.run(0.8);
    EXPECT_TRUE(s.markers[11].filled->isVisible());
}

}  // namespace tid::test
