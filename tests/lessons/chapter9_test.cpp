/*
 * Plays the three parts of chapter 9, 7_6_3, 7_6_6 and 7_6_9, and checks what their pages show,
 * play and mark. Each part has a helper that opens one of its pages directly, so a test needs no
 * earlier page solved. Sound boards start with a prompt that blocks taps, so tests wait until the
 * lesson takes input before they go on. Timed steps run the clock slightly past a change, such as
 * 2.05 or 3.05 s, so that the page has moved on when it is next read. A bare heard() drops earlier
 * sounds, so that the following check sees only what the next action caused.
 */
#include <QRegularExpression>

#include "pages/letter_tiles.h"
#include "pages/missing_letter.h"
#include "pages/phrase_builder.h"
#include "pages/word_split.h"
#include "platform/utf8.h"
#include "tests/lessons/course.h"

#include <algorithm>
#include <numeric>

namespace tid::test {
namespace {

// All three parts greet the learner with this recording on their first page.
const char* const kPrompt = "assets/speaker_tid_fem/vadgordu.mp3";
// The order matters: entry k is what card k of the 7_6_6 board must play.
const char* const kSentences[] = {"jagarbetar", "jagtranar", "jagstadar",
                                  "jagdiskar",  "jaglaser",  "jagsover"};
// sentence(0) gives assets/speaker_tid_man/jagarbetar.mp3. k must be 0 to 5, as nothing checks it.
QString sentence(int k) { return u("assets/speaker_tid_man/%1.mp3").arg(u(kSentences[k])); }

class Course9 : public CourseHarness {
  protected:
    // Opens 7_6_6, the second part, at `pageNumber`.
    template <class P>
    P* activities(int pageNumber) {
        open("9.2", pageNumber);
        auto* p = page<P>();
        // Reports a wrong page type but still returns the null pointer, so each test asserts it
        // again before use.
        EXPECT_NE(p, nullptr);
        return p;
    }
    bool lampsShown() const {
        // Any trace of the lamps counts: the group visible, either dim picture hidden, or the
        // group still playing. The dim pictures are asked relative to the group, so a lamp left
        // lit is noticed even while the group itself is hidden.
        const ShellScreen& s = shell->screen();
        return s.mc_wrongs->isVisible() || !s.err1.dim->isVisibleTo(s.mc_wrongs) ||
               !s.err2.dim->isVisibleTo(s.mc_wrongs) || s.mc_wrongs->isPlaying();
    }
};

// ---- the lesson, reached from the menu's chapter 9 button, played to the third part ----

class Plays9 : public Course9, public ::testing::WithParamInterface<const char*> {};

TEST_P(Plays9, FromItsFirstPageToTheNextPart) {
    const QString module = QString::fromLatin1(GetParam());
    static const QMap<QString, QString> address{{"7_6_3", "9.1"}, {"7_6_6", "9.2"}, {"7_6_9", "9.3"}};
    static const QMap<QString, QString> following{{"7_6_3", "9.2"}, {"7_6_6", "9.3"}, {"7_6_9", "10.1"}};
    // Only the first part is reached through the menu; the other two are opened by address, so a
    // failure in one part does not stop the others from being tested.
    if (module == QStringLiteral("7_6_3")) {
        tap(*menu()->btn[8]);  // the road starts at the menu's chapter 9 button
        clock.run(0.5);
    } else {
        open(qPrintable(address[module]));
    }
    // Checked before playing, so that a wrong start is reported as such and not as a page that
    // could not be solved.
    ASSERT_EQ(at(), address[module]);
    playsOnTo(module, following[module]);
}

// The module doubles as the test's name suffix, which googletest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Chapter9, Plays9, ::testing::Values("7_6_3", "7_6_6", "7_6_9"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- 7_6_3: the morning heard after the prompt, its verbs built from letters, its sentences split ----

class Morning : public Course9 {
  protected:
    template <class P>
    P* morning(int pageNumber) {
        open("9.1", pageNumber);
        auto* p = page<P>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    int markersShown() const {
        int n = 0;
        // Adds each bool as 0 or 1. This counts the markers on show, filled or not, and so tells
        // how many points the page offers.
        for (const Marker& m : shell->screen().markers) n += m.root->isVisible();
        return n;
    }
    // The visible texts under `n` whose middle lies in `area`.
    static QStringList textsOver(const Node& n, const QRectF& area) {
        QStringList out;
        for (Node* c : n.childNodes()) {
            // A hidden node is skipped with everything below it, so a visible text inside a hidden
            // parent is not reported.
            if (!c->isVisible()) continue;
            if (auto* t = dynamic_cast<Text*>(c); t && area.contains(t->stageBounds().center()))
                out << t->text();
            out << textsOver(*c, area);
        }
        return out;
    }
    // Makes two sets of letters comparable whatever their order. The string is taken by value, so
    // the caller's copy keeps its order.
    static QString sorted(QString s) {
        std::sort(s.begin(), s.end());
        return s;
    }
    // The letters of the tiles now laid out, sorted.
    static QString letters(const LetterTilesPage& p) {
        QString all;
        for (const auto& t : p.tiles()) all += Learner::textsIn(t->node()).join(QString());
        return sorted(all);
    }
    // What a sentence heard has where the one shown has its blanks, its letters sorted; empty when the
    // rest of the two differs.
    static QString missingLetters(const QString& said, const QString& shown) {
        // En spaces become plain spaces first, since the spoken text has plain ones. Escaping then
        // puts a backslash before each space but leaves underscores alone, which the next pattern
        // relies on.
        QString pattern = QRegularExpression::escape(QString(shown).replace(QChar(0x2002), QLatin1Char(' ')));
        // A run of underscores parted by escaped spaces becomes one group that takes a single
        // word. If "Jag _ _ _ _ _ _." is shown and "Jag vaknar." is said, the group captures
        // "vaknar" and the result is "aaknrv". The number of blanks is not compared with the
        // number of letters.
        pattern.replace(QRegularExpression(QStringLiteral(R"(_(\\ _)*)")), QStringLiteral("([^ .]+)"));
        // The anchors make the whole sentence match, so a difference anywhere outside the gap
        // gives the empty string, which no set of tiles with letters can equal.
        const auto m = QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(said);
        return m.hasMatch() ? sorted(m.captured(1)) : QString();
    }
    // The visible letters of the word-split row, run together.
    static QString row(const WordSplitPage& p) {
        QString s;
        for (const LetterCell& c : p.cells())
            if (c.root->isVisible()) s += c.txt->text();
        return s;
    }
};

TEST_F(Morning, ThePromptPlaysAtOnceAndEachCardThenPlaysItsOwnSentenceThroughTheSpeakerAfterIt) {
    auto* board = morning<SoundBoardPage>(1);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    const auto& speakers = board->speakers();
    const auto& cards = board->cards();
    // One speaker more than there are cards: speaker 0 belongs to the prompt, which is why card k
    // pairs with speaker k + 1.
    ASSERT_EQ(speakers.size(), 7U);
    ASSERT_EQ(cards.size(), 6U);
    EXPECT_EQ(audio.playing(), QStringList{u(kPrompt)});
    EXPECT_EQ(learner->says(u(kPrompt)), u("Vad gör du?"));
    heard();
    // Tries both ways of starting a sentence, a card and a speaker, because the prompt must block
    // either.
    learner->tap(cards[3]->bgplatta());
    learner->tap(speakers[2]->bg());
    EXPECT_TRUE(heard().isEmpty()) << "nothing answers while the prompt plays";
    ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
    // The morning in its order: card K shows sentence K and plays it through speaker K + 1.
    const char* morningSentences[] = {"Jag vaknar.",      "Jag duschar.",      "Jag borstar tänderna.",
                                      "Jag klär på mig.", "Jag äter frukost.", "Jag åker buss."};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(textsOver(board->root(), cards[k]->bgplatta().stageBounds()),
                  QStringList{u(morningSentences[k])})
            << k;
        learner->tap(cards[k]->bgplatta());
        const QStringList playing = audio.playing();
        // Asserted, because the lines below read playing[0].
        ASSERT_EQ(playing.size(), 1) << k;
        EXPECT_EQ(learner->says(playing[0]), u(morningSentences[k])) << k;
        EXPECT_TRUE(playing[0].startsWith(u("assets/speaker_tid_man/"))) << k;
        EXPECT_EQ(speakers[k + 1]->shownLook(), 3) << k;
        // Next appears as soon as the sixth sentence starts, not when it ends; the following test
        // depends on this.
        EXPECT_EQ(navi(), k == 5) << k;
        ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
    }
}

TEST_F(Morning, NextWhileASentencePlaysStopsItAndThePageOfLetterTilesAnswersAtOnce) {
    auto* board = morning<SoundBoardPage>(1);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
    for (int k = 0; k < 6; ++k) {
        learner->tap(board->cards()[k]->bgplatta());
        // The sixth sentence is deliberately not waited for, so it is still playing when next is
        // pressed.
        if (k < 5) {
            ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
        }
    }
    ASSERT_TRUE(navi());
    // value(0) gives an empty string when nothing plays, so the following assertion fails cleanly
    // instead of the list being read out of range.
    const QString last = audio.playing().value(0);
    ASSERT_FALSE(last.isEmpty());
    tap(*shell->screen().mc_gonext.bg);  // while "Jag åker buss." still plays
    EXPECT_FALSE(audio.playing().contains(last));
    auto* tiles = page<LetterTilesPage>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_EQ(markersShown(), 6);
    EXPECT_EQ(shell->pointMaximum(), 6);
    // Its first sentence plays at once: the one shown, its gap filled by the letters of the tiles.
    ASSERT_EQ(audio.playing().size(), 1);
    // Both sides are sorted, because the tiles need not be compared in spelling order here. An
    // empty result, meaning that sentence and recording differ, fails too.
    EXPECT_EQ(missingLetters(learner->says(audio.playing()[0]), tiles->sentence().text()), letters(*tiles));
    // A tile goes into a slot.
    Tile& first = *tiles->tiles()[0];
    learner->drag(first.node(), tiles->rowSlots()[0].slot->root().stageBounds().center());
    EXPECT_EQ(first.node().pos(), tiles->rowSlots()[0].slot->snap());
}

TEST_F(Morning, EachVerbIsPicturedGappedInItsSentenceAndSpokenAndTheSixAreWorthSixPoints) {
    auto* tiles = morning<LetterTilesPage>(2);
    ASSERT_NE(tiles, nullptr);
    QStringList asked;
    for (int w = 0; w < 6; ++w) {
        const QStringList playing = audio.playing();
        ASSERT_EQ(playing.size(), 1) << w;
        const QString said = learner->says(playing[0]);
        QString word;
        // Tile i belongs in slot i, so joining the tiles in list order spells the verb, wherever
        // they lie on the page. The drags below and the comparison with the list of verbs both
        // rely on that.
        for (const auto& t : tiles->tiles()) word += Learner::textsIn(t->node()).join(QString());
        asked << word;
        EXPECT_EQ(missingLetters(said, tiles->sentence().text()), sorted(word)) << said.toStdString();
        const QStringList pictures = Learner::picturesIn(tiles->picture());
        ASSERT_EQ(pictures.size(), 1) << w;
        // Picture and recording are compared by meaning, since the order of the verbs is drawn and
        // no fixed name can be expected for turn w.
        EXPECT_EQ(Learner::shows(pictures[0]), Learner::meaning(said)) << w;
        // Spelt right; the last word ends the page.
        for (int i = 0; i < int(tiles->tiles().size()); ++i)
            learner->drag(tiles->tiles()[i]->node(),
                          tiles->rowSlots()[i].slot->root().stageBounds().center());
        ASSERT_TRUE(tiles->okButton().isVisible()) << w;
        tap(tiles->okButton().root());
        EXPECT_EQ(navi(), w == 5);
        // After 4.05 s the next word is up and its sentence playing, which the top of the loop
        // expects. The last word has no successor and needs only a moment for the page to finish.
        clock.run(w < 5 ? 4.05 : 1.0);
    }
    const QStringList verbs{u("vaknar"), u("duschar"), u("borstar"), u("klär"), u("äter"), u("åker")};
    QStringList all = asked;
    // Sorted on both sides, since the verbs come in a drawn order. Equality then means that each
    // of the six was asked exactly once.
    all.sort();
    QStringList expected = verbs;
    expected.sort();
    EXPECT_EQ(all, expected);
    EXPECT_EQ(markersShown(), 6);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    // Opening the lesson again starts its board afresh and draws another order of the verbs.
    bool another = false;
    // One visit may begin with the same verb by chance, so up to four are tried. If each of six
    // verbs were equally likely to come first, all four would repeat it once in 1296 runs.
    for (int visit = 0; visit < 4 && !another; ++visit) {
        open("9.1");
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(audio.playing(), QStringList{u(kPrompt)});
        for (int k = 0; k < 6; ++k) {
            EXPECT_FALSE(board->started(k));
            EXPECT_EQ(board->cards()[k]->platta().currentFrame(), 1);
        }
        // Goes to the tiles without playing the board through, since only the first word drawn is
        // of interest.
        shell->goForward();
        clock.run(0.5);
        auto* again = page<LetterTilesPage>();
        ASSERT_NE(again, nullptr);
        QString first;
        for (const auto& t : again->tiles()) first += Learner::textsIn(t->node()).join(QString());
        another = first != asked.front();
    }
    EXPECT_TRUE(another) << "every visit began with " << asked.front().toStdString();
}

TEST_F(Morning, TheFiveSentencesComeInTheirOrderAndTheTwoWordsOfTheSecondHaveOneRightSplit) {
    auto* split = morning<WordSplitPage>(3);
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_EQ(markersShown(), 5);
    const char* rows[] = {"Jagäterfrukost.", "Jagduschar.", "Jagklärpåmig.", "Jagvaknar.", "Jagåkerbuss."};
    // Each number is the cell after which a gap belongs, counted from zero. In "Jagäterfrukost."
    // cell 2 is the g and cell 6 the r, which gives "Jag äter frukost."
    const std::vector<std::vector<int>> gaps{{2, 6}, {2}, {2, 6, 8}, {2}, {2, 6}};
    const auto open = [&](const std::vector<int>& at) {
        for (int k : at) learner->tap(*split->cells()[k].bgbtn);
    };
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(row(*split), u(rows[s])) << s;
        if (s == 1) {
            // "Jag duschar.": a gap after "Jag" and nowhere else.
            for (const auto& wrong : std::vector<std::vector<int>>{{2, 5}, {3}, {}}) {
                open(wrong);
                heard();
                tap(split->okButton().root());
                // The exact list shows that a wrong split plays this sound and nothing else.
                EXPECT_EQ(heard(), QStringList{u("assets/wrong.mp3")});
                EXPECT_EQ(split->stripLook(), look::StripLook::Wrong);
                clock.run(3.05);
            }
        }
        open(gaps[s]);
        tap(split->okButton().root());
        EXPECT_EQ(navi(), s == 4);
        if (s < 4) {
            EXPECT_EQ(split->stripLook(), look::StripLook::Right);
            clock.run(3.05);
        }
    }
    clock.run(1);
    EXPECT_EQ(markersShown(), 5);
    for (int m = 0; m < 5; ++m) EXPECT_TRUE(shell->screen().markers[m].filled->isVisible()) << m;
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(lampsShown());
}

// ---- 7_6_6 page 1: the prompt, then the six sentences ----

TEST_F(Course9, ThePromptPlaysAtOnceAndCardKPlaysSentenceKThroughSpeakerKPlusOne) {
    auto* board = activities<SoundBoardPage>(1);
    ASSERT_NE(board, nullptr);
    const auto& speakers = board->speakers();
    const auto& cards = board->cards();
    ASSERT_EQ(speakers.size(), 7U);
    ASSERT_EQ(cards.size(), 6U);
    EXPECT_EQ(audio.playing(), QStringList{u(kPrompt)});
    EXPECT_EQ(speakers[0]->shownLook(), 3);
    EXPECT_FALSE(lesson()->input());
    heard();
    learner->tap(cards[0]->bgplatta());  // while the prompt plays: nothing
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(cards[0]->platta().currentFrame(), 1);
    ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
    // Look 3 goes with a speaker that is playing, and look 1 with one at rest.
    EXPECT_EQ(speakers[0]->shownLook(), 1);
    // Playing the prompt again never counts toward the end of the board.
    for (int k = 0; k < 6; ++k) {
        learner->tap(cards[k]->bgplatta());
        EXPECT_EQ(audio.playing(), QStringList{sentence(k)}) << k;
        EXPECT_EQ(speakers[k + 1]->shownLook(), 3) << k;
        // A card's platta stands at frame 1 until the card is used and at frame 3 while its
        // sentence plays.
        EXPECT_EQ(cards[k]->platta().currentFrame(), 3) << k;
        EXPECT_EQ(navi(), k == 5) << k;
        ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
        // The prompt is replayed after three sentences. If it counted, the total would reach six
        // at k == 4, and the check of navi() would fail there, one card early.
        if (k == 2) {
            learner->tap(speakers[0]->bg());
            EXPECT_EQ(audio.playing(), QStringList{u(kPrompt)});
            ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
            EXPECT_FALSE(navi());
        }
    }
}

// ---- page 2: the verbs onto Sara's pictures ----

TEST_F(Course9, TheLabelsStartAtTheSamePlacesOnEveryVisitAndNotInTheOrderOfTheBoxes) {
    std::vector<QPointF> first;
    for (int visit = 0; visit < 3; ++visit) {
        auto* p = activities<DragToBoxesPage>(2);
        ASSERT_NE(p, nullptr);
        std::vector<QPointF> places;
        for (const auto& label : p->labels()) {
            EXPECT_EQ(label->node().pos(), label->home());
            places.push_back(label->home());
        }
        if (visit == 0) first = places;
        EXPECT_EQ(places, first) << "visit " << visit;
        // Moves the random generator on between visits, so places that depended on it would be
        // likely to differ next time.
        random.next();  // whatever chance did in between
    }
    // Read row by row, the labels do not follow the boxes.
    std::vector<int> byPlace(first.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
        return std::pair(first[a].y(), first[a].x()) < std::pair(first[b].y(), first[b].x());
    });
    // Stricter than asking for some other order: no label may lie at the place of its own number.
    // 1, 0, 3, 2, 5, 4 would pass, while 1, 0, 2, 4, 5, 3 would fail at 2.
    for (std::size_t i = 0; i < byPlace.size(); ++i) EXPECT_NE(byPlace[i], int(i)) << "label " << i;
}

TEST_F(Course9, TheBoxesShowOnlyTheirPicturesAndTheHintShowsEachVerbFromTheStartToFiveSeconds) {
    auto* p = activities<DragToBoxesPage>(2);
    ASSERT_NE(p, nullptr);
    const char* verbs[] = {"arbetar", "tränar", "städar", "diskar", "läser", "sover"};
    const auto& boxes = p->boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Before the hint a box must not name its verb in writing; the picture is the only clue.
        EXPECT_TRUE(Learner::textsIn(boxes[i].slot->root()).isEmpty()) << i;
        ASSERT_EQ(Learner::picturesIn(boxes[i].slot->root()).size(), 1);
        EXPECT_EQ(Learner::meaning(Learner::shows(Learner::picturesIn(boxes[i].slot->root())[0])),
                  u(verbs[i]));
    }
    tap(*shell->screen().btn_tips_bg);
    clock.run(0.2);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].txt->text(), u(verbs[i]));
        // A fifth of a second in, the name can already be seen, so this hint has no half-second
        // wait before its fade.
        EXPECT_GT(boxes[i].txt->opacity(), 0.1) << "fades in at once";
    }
    clock.run(0.35);
    for (const auto& box : boxes) EXPECT_NEAR(box.txt->opacity(), 1, 1e-9);
    clock.run(4.4);  // 4.95 s
    for (const auto& box : boxes) EXPECT_NEAR(box.txt->opacity(), 1, 1e-9);
    clock.run(0.6);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.txt->opacity(), 0);
        // What identifies the box is its picture, which the hint leaves alone.
        EXPECT_TRUE(box.picture->isVisible());
        EXPECT_EQ(box.picture->effectiveOpacity(), 1);
    }
}

TEST_F(Course9, ALabelDroppedOnAPictureLandsOnThatBox) {
    auto* p = activities<DragToBoxesPage>(2);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 6; ++i) {
        const DropBox& box = p->boxes()[i];
        Node& label = p->labels()[i]->node();
        EXPECT_EQ(dragShowing(label, box.picture->stageBounds().center(), box), SlotLook::Over) << i;
        EXPECT_EQ(p->placedOn(*p->labels()[i]), i);
    }
    // Each label lies on the box of its own number, so a single press solves the page.
    tap(p->okButton());
    EXPECT_TRUE(navi());
}

TEST_F(Course9, TheDropIsJudgedWithTheLabelAtItsNormalSize) {
    auto* p = activities<DragToBoxesPage>(2);
    ASSERT_NE(p, nullptr);
    const QRectF shape = p->boxes()[4].slot->shape().stageBounds();
    // Releases label 0 with its shown (grabbed) outline reaching `into` units into the shape from below,
    // where no other box lies.
    auto release = [&](double into) {
        // Starts from wherever the label is now, so the second call works whatever the first drop
        // did with it.
        Node& label = p->labels()[0]->node();
        const QPointF from = label.stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        // One frame has to pass before the outline is measured, so that the grab scale shows in
        // it.
        clock.advance(1.0 / 60);
        const QRectF grabbed = label.stageBounds();
        // Centres the label under the shape and puts its enlarged top edge `into` units above the
        // shape's bottom edge. Y grows downwards, hence the subtraction.
        const QPointF to =
            from + QPointF(shape.center().x() - grabbed.center().x(), shape.bottom() - into - grabbed.top());
        stage.pointerMove(to);
        clock.advance(1.0 / 60);
        EXPECT_LT(label.stageBounds().top(), shape.bottom()) << "the grabbed outline meets the shape";
        stage.pointerUp(to);
        clock.run(0.1);
        return p->placedOn(*p->labels()[0]);
    };
    // Measured before any grab, while the label has its normal size. A scale of 1.1 adds a tenth
    // of the height, half of it at each edge: a label 60 high reaches 3 further at the top.
    const double grown = [&] {
        const QRectF normal = p->labels()[0]->node().stageBounds();
        return normal.height() * 0.05;  // how far the grab scale of 1.1 reaches beyond each edge
    }();
    // Keeps grown - 1.5 above 0.5, so that the enlarged outline really overlaps the shape in the
    // first release.
    ASSERT_GT(grown, 2);
    // With a growth of 3, the first release overlaps by 1.5 when enlarged, but the normal outline
    // ends 1.5 short, so no box takes it and placedOn gives -1. The second overlaps by 4.5 when
    // enlarged and still by 1.5 at normal size, so it lands on box 4.
    EXPECT_EQ(release(grown - 1.5), -1) << "only the enlarged outline met the shape";
    EXPECT_EQ(release(grown + 1.5), 4);
}

TEST_F(Course9, ALabelDraggedOverALockedBoxLeavesItShowingRight) {
    auto* p = activities<DragToBoxesPage>(2);
    ASSERT_NE(p, nullptr);
    const auto& l = p->labels();
    const auto& b = p->boxes();
    // Only one label is placed; pressing OK with that one right locks its box while the others
    // stay open.
    drop(l[1], b[1]);
    tap(p->okButton());
    ASSERT_TRUE(b[1].locked());
    Node& other = l[3]->node();
    const QPointF from = other.stageBounds().center();
    const QPointF over = b[1].slot->shape().stageBounds().center();
    stage.pointerMove(from);
    stage.pointerDown(from);
    for (int step = 1; step <= 10; ++step) {
        stage.pointerMove(from + (over - from) * (step / 10.0));
        clock.advance(1.0 / 60);
    }
    // Checked while the label is still held over the box, since an open box would show
    // SlotLook::Over at this point. The check after the release covers the drop itself.
    EXPECT_EQ(b[1].look(), SlotLook::Right);
    stage.pointerUp(over);
    clock.run(0.1);
    EXPECT_EQ(b[1].look(), SlotLook::Right);
    EXPECT_EQ(p->placedOn(*l[3]), -1);
}

// ---- page 3: the spoken quiz whose wrong answers are not counted ----

class Quiz9 : public Course9 {
  protected:
    void SetUp() override {
        Course9::SetUp();
        quiz = activities<SoundQuizPage>(3);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use quiz without checking it.
        ASSERT_NE(quiz, nullptr);
    }
    const QuizIcon& answer() { return answerIn(*quiz); }
    // This name hides the harness's function of the same name, so the call has to be qualified to
    // reach it.
    const QuizIcon& anotherThan(const QuizIcon& right) { return CourseHarness::anotherThan(*quiz, right); }
    SoundQuizPage* quiz = nullptr;
};

TEST_F(Quiz9, WrongAnswersLightNoLampAndThePageAsksUntilAllSixAreRight) {
    EXPECT_FALSE(shell->screen().btn_tips->isVisible()) << "page 2's hint is out of reach";
    EXPECT_FALSE(lampsShown());
    for (int q = 0; q < 6; ++q) {
        const QuizIcon& right = answer();
        // Three misses on each question make 18 on the page, none of which may light a lamp or end
        // the quiz.
        for (int wrongs = 0; wrongs < 3; ++wrongs) {
            const QuizIcon& wrong = anotherThan(right);
            tap(*wrong.bg);
            EXPECT_TRUE(heard().contains(QStringLiteral("assets/wrong.mp3")));
            EXPECT_TRUE(wrong.ik_error->isVisible());
            EXPECT_TRUE(right.ik_flash->isVisible());
            EXPECT_FALSE(lampsShown()) << "question " << q << ", wrong " << wrongs;
            clock.run(2.05);
            // Compares addresses: the very same icon must be the answer again, so a miss neither
            // skips the question nor swaps it.
            EXPECT_EQ(&answer(), &right) << "the same question again";
        }
        EXPECT_FALSE(navi());
        tap(*right.bg);
        // The marker is looked at one second after the right answer; the further 1.05 s lets the
        // next question come up before the loop asks for its answer.
        clock.run(1);
        EXPECT_TRUE(shell->screen().markers[q].filled->isVisible()) << q;
        clock.run(1.05);
    }
    EXPECT_TRUE(navi());
    EXPECT_FALSE(lampsShown());
    EXPECT_TRUE(shell->screen().pokal->isVisible());
}

TEST_F(Quiz9, TheReplayButtonPlaysTheQuestionAgainAndARightIconStillLightsOnHover) {
    const QuizIcon& first = answer();
    const QString asked = audio.playing().value(0);
    // The question has to finish playing before the replay button is ready, otherwise the tap
    // would not test a replay.
    ASSERT_TRUE(learner->waitFor([&] { return quiz->replayPair().state() == ReplayPair::State::Ready; }, 10));
    heard();
    tap(quiz->replayPair().button());
    EXPECT_EQ(heard(), QStringList{asked});
    EXPECT_EQ(quiz->replayPair().state(), ReplayPair::State::Playing);
    tap(*first.bg);
    clock.run(2.05);
    answer();
    // At the next question the icon answered right lights while the pointer is over it, and not after.
    stage.pointerMove({400, 1250});
    clock.advance(1.0 / 60);
    stage.pointerMove(first.bg->stageBounds().center());
    clock.advance(1.0 / 60);
    EXPECT_TRUE(first.ik_over->isVisible());
    EXPECT_EQ(first.ik_over->opacity(), 1);
    stage.pointerMove({400, 1250});
    clock.advance(1.0 / 60);
    EXPECT_EQ(first.ik_over->opacity(), 0);
}

// ---- 7_6_9: the evening heard after the prompt, built from words, then written letter by letter ----

QString evening(const char* file) { return u("assets/speaker_tid_man/%1.mp3").arg(u(file)); }

class Evening9 : public Course9 {
  protected:
    template <class P>
    P* part(int pageNumber) {
        open("9.3", pageNumber);
        auto* p = page<P>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    bool marked(int points) const {
        // Demands exactly the first `points` markers: marked(2) on a page of six needs markers 0
        // and 1 filled and 2 to 5 not. A point too many fails as surely as one too few.
        for (int k = 0; k < shell->pointMaximum(); ++k)
            if (shell->screen().markers[k].filled->isVisible() != (k < points)) return false;
        return true;
    }
};

TEST_F(Evening9, ThePromptPlaysOnEntryLocksTheBoardAndCardOneThenPlaysTheFirstSentence) {
    auto* board = part<SoundBoardPage>(1);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->speakers().size(), 7U);
    ASSERT_EQ(board->cards().size(), 6U);
    EXPECT_EQ(audio.playing(), QStringList{u(kPrompt)});
    EXPECT_EQ(board->speakers()[0]->shownLook(), 3);
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(navi());
    heard();
    learner->tap(board->cards()[0]->bgplatta());
    learner->tap(board->speakers()[3]->bg());
    EXPECT_TRUE(heard().isEmpty()) << "the board takes no click while the prompt plays";
    // The blocked tap must not be remembered either, or card 0 would count as played without
    // having been heard.
    EXPECT_FALSE(board->started(0));
    ASSERT_TRUE(learner->waitFor([&] { return lesson()->input(); }, 10));
    learner->tap(board->cards()[0]->bgplatta());
    EXPECT_EQ(audio.playing(), QStringList{evening("jagtraffar")});
    EXPECT_EQ(board->speakers()[1]->shownLook(), 3);
    EXPECT_TRUE(board->started(0));
    EXPECT_EQ(board->cards()[0]->platta().currentFrame(), 3);
}

TEST_F(Evening9, TheSentencesAreBuiltInTheirOrderEachWithItsPictureAndRecording) {
    auto* builder = part<PhraseBuilderPage>(2);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(shell->pointMaximum(), 6);
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    struct Row {
        const char* file;
        const char* picture;
        int words;
    };
    const Row rows[] = {{"jagtraffar", "act_meet_friend_man", 4},
                        {"jaghandlar", "act_shop_man", 2},
                        {"jagstuderar", "act_study_swedish_man", 3},
                        {"jagtittar", "act_watch_tv_man", 4},
                        {"jaglagar", "act_cook_man", 3},
                        {"jagsomnar", "act_fall_asleep_man", 2}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        // Waits for the replay button to show, which also carries the test over the change from
        // one sentence to the next.
        ASSERT_TRUE(learner->waitFor([&] { return shown(builder->replayPair()->button()); }, 10));
        heard();
        learner->tap(builder->replayPair()->button());
        EXPECT_EQ(heard(), QStringList{evening(rows[r].file)});
        ASSERT_NE(builder->picture(), nullptr);
        EXPECT_EQ(builder->picture()->path(), look::picture(u(rows[r].picture)));
        const auto& cells = builder->cells();
        // The page has five cells and shows as many as the sentence has words: with 2 words, cells
        // 0 and 1 are visible and 2 to 4 hidden.
        for (int c = 0; c < 5; ++c) EXPECT_EQ(cells[c]->root().isVisible(), c < rows[r].words) << c;
        // Tile i belongs in cell i; OK shows once every cell in use holds a tile.
        for (int c = 0; c < rows[r].words; ++c) {
            // Checked before every drop, so OK may not appear while a word is still missing.
            EXPECT_FALSE(builder->okButton().isVisible()) << c;
            learner->drag(builder->tiles()[c]->node(), cells[c]->root().stageBounds().center());
        }
        EXPECT_TRUE(builder->okButton().isVisible());
        learner->tap(builder->okButton());
        clock.run(1.05);
        EXPECT_TRUE(marked(r + 1));
    }
    EXPECT_TRUE(navi());
}

TEST_F(Evening9, TheLettersAreWrittenTwiceOverAndItemSevenTakesOnlyItsCapital) {
    auto* gaps = part<MissingLetterPage>(3);
    ASSERT_NE(gaps, nullptr);
    EXPECT_EQ(shell->pointMaximum(), 12);
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    // The learner can type at once, without first tapping the box.
    EXPECT_EQ(stage.focus(), &gaps->input());
    struct Item {
        const char* file;
        const char* picture;
        const char* shown;  // the sentence, its gap an underscore
        const char* letter;
    };
    // Items k and k + 6 share a recording but ask for different letters: "handlar" lacks its n at
    // item 0, and its sentence lacks the capital J at item 6. From item 7 on the picture no longer
    // shows the action, so the sentence has to be heard or read.
    const Item items[] = {
        {"jaghandlar", "act_shop_man", "Jag ha_dlar.", "n"},
        {"jagtraffar", "act_meet_friend_man", "Jag träffar en v_n.", "ä"},
        {"jaglagar", "act_cook_man", "Jag lagar ma_.", "t"},
        {"jagtittar", "act_watch_tv_man", "Jag tittar p_ tv.", "å"},
        {"jagstuderar", "act_study_swedish_man", "Jag stu_erar svenska.", "d"},
        {"jagsomnar", "act_fall_asleep_man", "Jag somna_", "r"},
        {"jaghandlar", "act_shop_man", "_ag handlar.", "J"},
        {"jagtraffar", "listen_write", "Jag t_äffar en vän.", "r"},
        {"jaglagar", "listen_write", "Jag la_ar mat.", "g"},
        {"jagtittar", "listen_write", "Jag tittar på t_.", "v"},
        {"jagstuderar", "listen_write", "Jag studerar svens_a.", "k"},
        {"jagsomnar", "listen_write", "Jag so_nar.", "m"},
    };
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gaps->item(), k);
        EXPECT_EQ(audio.playing(), QStringList{evening(items[k].file)});
        ASSERT_NE(gaps->picture(), nullptr);
        EXPECT_EQ(gaps->picture()->path(), look::picture(u(items[k].picture)));
        // The gap lies between two separate texts, so the sentence is joined again with an
        // underscore to compare it in one go.
        EXPECT_EQ(gaps->pre().text() + u("_") + gaps->post().text(), u(items[k].shown));
        const QString letter = u(items[k].letter);
        // True only for the "J" of item 6. The lower-case letter is tried first and must be
        // refused, and the wait lets the box recover before the capital is typed.
        if (letter != letter.toLower()) {
            learner->type(letter.toLower());
            learner->pressEnter();
            EXPECT_EQ(gaps->boxLook(), look::InputLook::Wrong) << "the lower-case letter";
            clock.run(2.05);
        }
        learner->type(letter);
        learner->pressEnter();
        EXPECT_EQ(gaps->boxLook(), look::InputLook::Right);
        clock.run(k < 11 ? 3.05 : 1.0);
        // Also holds for item 6, so the refused first try costs no point.
        EXPECT_TRUE(marked(k + 1));
    }
    EXPECT_TRUE(navi());
    EXPECT_EQ(gaps->total(), 12);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(gaps->answeredRight(k)) << k;
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_EQ(stage.focus(), nullptr) << "the keyboard goes away";
}

}  // namespace
}  // namespace tid::test
