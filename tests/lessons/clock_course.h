#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "art/clock_face.h"
#include "pages/listen_and_pick.h"
#include "tests/lessons/course.h"

namespace tid::test {

/// What the course shows of one time: its words (lines joined by a space), its digits, its dial as the
/// learner reads it, and its recording.
struct TimeRow {
    const char* words;
    const char* digits;
    const char* dial;
    const char* recording;
};

/// A recording of the clock lessons as the course plays it.
inline QString path(const char* recording) {
    return QStringLiteral("assets/speaker_tid_man/") + QString::fromLatin1(recording);
}

/// The course on the pages of the clock lessons.
class ClockCourse : public CourseHarness {
  protected:
    // The dials that show under `n` whose middle lies in `area`, as the learner reads them.
    static QStringList dialsOver(const Node& n, const QRectF& area) {
        QStringList out;
        for (Node* c : n.childNodes()) {
            if (!c->isVisible()) continue;
            if (auto* d = dynamic_cast<look::Dial*>(c); d && area.contains(d->stageBounds().center()))
                out << Learner::reads(d->face());
            out << dialsOver(*c, area);
        }
        return out;
    }
    // The texts that show under `n` whose middle lies in `area`, lines joined by a space.
    static QStringList textsOver(const Node& n, const QRectF& area) {
        QStringList out;
        for (Node* c : n.childNodes()) {
            if (!c->isVisible()) continue;
            if (auto* t = dynamic_cast<Text*>(c);
                t && !t->text().isEmpty() && area.contains(t->stageBounds().center()))
                out << t->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
            out << textsOver(*c, area);
        }
        return out;
    }

    // The dials and the texts that show under `n` whose middle lies in `area`.
    static std::vector<const Node*> shownOver(const Node& n, const QRectF& area) {
        std::vector<const Node*> out;
        for (Node* c : n.childNodes()) {
            if (!c->isVisible()) continue;
            const bool read = dynamic_cast<look::Dial*>(c) ||
                              (dynamic_cast<Text*>(c) && !static_cast<Text*>(c)->text().isEmpty());
            if (read && area.contains(c->stageBounds().center())) out.push_back(c);
            for (const Node* d : shownOver(*c, area)) out.push_back(d);
        }
        return out;
    }

    // ---- the checks that the clock lessons share, each run from a table of the lesson's pages ----

    // Waits for the next recording of a time to start and returns it.
    QString nextAsked() {
        QString asked;
        learner->waitFor(
            [&] {
                for (const QString& s : heard())
                    if (s.startsWith(path(""))) asked = s;
                return !asked.isEmpty();
            },
            4);
        return asked;
    }
    const Lamp& lamp(int n) const { return n == 1 ? shell->screen().err1 : shell->screen().err2; }
    static bool lit(const Lamp& l) { return !l.dim->isVisible(); }
    // Whether the wrong-answer indicator now plays its segment "pulse3".
    bool pulse3() const {
        const Clip& indicator = *shell->screen().mc_wrongs;
        return indicator.isPlaying() && indicator.currentFrame() >= int(WrongsLabel::Pulse3) &&
               indicator.currentFrame() < int(WrongsLabel::Pulse);
    }

    // The menu's button of `chapter` opens part `address` with the lesson `module` of `pages` pages, which
    // the learner plays page by page; next on its last page opens `following`.
    void playsFromChapterButton(int chapter, const char* address, const char* module, int pages,
                                const char* following) {
        tap(*menu()->btn[std::size_t(chapter - 1)]);
        clock.run(0.5);
        ASSERT_EQ(at(), QString::fromLatin1(address));
        ASSERT_NE(lesson(), nullptr);
        ASSERT_EQ(lesson()->pageCount(), pages);
        playsOnTo(QString::fromLatin1(module), QString::fromLatin1(following));
    }

    // What the shell shows beside a page: the notepad and the hint button.
    struct ShellRow {
        bool notepad;
        bool hint;
    };
    // The lesson at `address`, moved on page by page from its first, shows beside page p what row p says.
    void expectShellOnEveryPage(const char* address, const std::vector<ShellRow>& rows) {
        open(address);
        ASSERT_EQ(std::size_t(lesson()->pageCount()), rows.size());
        for (std::size_t p = 0; p < rows.size(); ++p) {
            EXPECT_EQ(shell->screen().notepad->isVisible(), rows[p].notepad) << "page " << p + 1;
            EXPECT_EQ(shell->screen().btn_tips->isVisible(), rows[p].hint) << "page " << p + 1;
            if (p + 1 < rows.size()) {
                shell->goForward();
                clock.run(0.5);
            }
        }
    }

    // Back on every page of the lesson at `address` opens part `previous`.
    void expectBackFromEveryPageTo(const char* address, const char* previous) {
        open(address);
        const int pages = lesson()->pageCount();
        for (int p = 1; p <= pages; ++p) {
            open(address, p);
            shell->goBackward();
            clock.run(0.5);
            EXPECT_EQ(at(), QString::fromLatin1(previous)) << "page " << p;
        }
    }

    // On the board now shown: the prompt, tapped again, replays and marks nothing, and a card heard again
    // counts once; the navigation shows as the last card not yet heard starts, before its phrase ends.
    void expectBoardEndsAsItsLastCardStarts() {
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        const auto input = [&] { return lesson()->input(); };
        const auto& cards = board->cards();
        learner->waitFor(input, 10);
        for (std::size_t k = 0; k + 1 < cards.size(); ++k) {
            tap(cards[k]->bgplatta());
            learner->waitFor(input, 10);
        }
        tap(cards[0]->bgplatta());
        learner->waitFor(input, 10);
        heard();
        tap(board->speakers().front()->bg());
        EXPECT_EQ(heard(), QStringList{path("vadarklockan.mp3")});
        learner->waitFor(input, 10);
        EXPECT_FALSE(navi());
        tap(cards.back()->bgplatta());
        EXPECT_FALSE(lesson()->input());  // its phrase plays
        EXPECT_TRUE(navi());
    }

    // On the board now shown a card is tapped, and next pressed while its phrase plays.
    void leaveBoardMidPhrase() {
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        learner->waitFor([&] { return lesson()->input(); }, 10);
        tap(board->cards()[0]->bgplatta());
        ASSERT_FALSE(lesson()->input());
        shell->goForward();
        clock.run(0.5);
    }

    // On drag page `p` of the lesson at `address`, a tile released where only its grab size meets box 1
    // lands there if the page judges a drop at the grab size, and goes home if it judges at the normal size.
    void expectDropJudgedAt(const char* address, int p, bool grabSize) {
        SCOPED_TRACE(testing::Message() << address << " page " << p);
        open(address, p);
        auto* drag = page<DragToBoxesPage>();
        ASSERT_NE(drag, nullptr);
        const Tile& tile = *drag->labels()[0];
        const QRectF tileBox = tile.node().stageBounds();
        const QRectF target = drag->boxes()[0].slot->shape().stageBounds();
        // Just above the area of box 1 that a tile must meet: the tile at its normal size misses it by a few
        // units, at 1.1 times its size it reaches in.
        const double gap = tileBox.height() * 0.03;
        learner->drag(tile.node(), QPointF(target.center().x(), target.top() - tileBox.height() / 2 - gap));
        clock.run(1.5);
        EXPECT_EQ(drag->placedOn(tile), grabSize ? 0 : -1);
    }

    // Drag page `p` of the lesson at `address`, its tiles grabbed and dropped, one of them twice: the page
    // after it shows `dials` dials, its own, and none of those tiles.
    void expectNoTileLeftOnThePageAfter(const char* address, int p, int dials) {
        SCOPED_TRACE(testing::Message() << address << " page " << p);
        open(address, p);
        auto* drag = page<DragToBoxesPage>();
        ASSERT_NE(drag, nullptr);
        for (std::size_t k = 0; k < drag->labels().size(); ++k) drop(drag->labels()[k], drag->boxes()[k]);
        drop(drag->labels()[0], drag->boxes()[1]);
        clock.run(1.5);
        shell->goForward();
        clock.run(0.5);
        EXPECT_EQ(dialsOver(lesson()->root(), QRectF(0, 0, Stage::kWidth, Stage::kHeight)).size(), dials);
    }

    // Each card of the board now shown as the table has it: its words and digits, its dial, and the
    // recording that starts when it is tapped. The words stand at the size of words to learn, and what is
    // read stands inside the card, clear of everything else on it; each speaker is a finger wide.
    void expectBoard(const std::vector<TimeRow>& rows) {
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->cards().size(), rows.size());
        learner->waitFor([&] { return lesson()->input(); }, 10);  // the prompt
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TimeRow& row = rows[k];
            Node& card = board->cards()[k]->bgplatta();
            const QRectF area = card.stageBounds();
            const std::vector<const Node*> shown = shownOver(lesson()->page()->root(), area);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const QRectF b = shown[i]->stageBounds();
                EXPECT_TRUE(area.contains(b)) << "card " << k + 1;
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(b.intersects(shown[j]->stageBounds())) << "card " << k + 1;
                if (const auto* t = dynamic_cast<const Text*>(shown[i]);
                    t && t->font().bold()) {  // the words
                    EXPECT_GE(t->font().pixelSize(), 28) << "card " << k + 1;
                }
            }
            EXPECT_GE(board->speakers()[k + 1]->bg().stageBounds().width(), 56) << "card " << k + 1;
            QStringList texts{QString::fromUtf8(row.words)};
            if (*row.digits) texts << QString::fromLatin1(row.digits);
            // A phrase too long for one line may stand on two: what counts is what is read, in order.
            EXPECT_EQ(textsOver(lesson()->page()->root(), area).join(QLatin1Char(' ')),
                      texts.join(QLatin1Char(' ')))
                << "card " << k + 1;
            EXPECT_EQ(dialsOver(lesson()->page()->root(), area), QStringList{QString::fromLatin1(row.dial)})
                << "card " << k + 1;
            heard();
            tap(card);
            EXPECT_EQ(heard(), QStringList{path(row.recording)}) << "card " << k + 1;
            learner->waitFor([&] { return lesson()->input(); }, 10);
        }
        EXPECT_TRUE(navi());
    }

    // The boxes of the drag page now shown as the table has them, with each box's hint, and its tiles
    // the dials of those times.
    void expectTiles(const std::vector<TimeRow>& rows) {
        auto* p = page<DragToBoxesPage>();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->boxes().size(), rows.size());
        tap(*shell->screen().btn_tips_bg);
        clock.run(0.6);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const DropBox& box = p->boxes()[k];
            const QRectF area = box.slot->root().stageBounds();
            EXPECT_TRUE(textsOver(box.slot->root(), area).contains(QString::fromUtf8(rows[k].words)))
                << "box " << k + 1;
            EXPECT_GE(box.faceText->font().pixelSize(), 28) << "box " << k + 1;  // the size of words to learn
            EXPECT_EQ(box.txt->text(), QString::fromLatin1(rows[k].digits)) << "box " << k + 1;
            EXPECT_GT(box.txt->opacity(), 0.9) << "box " << k + 1;
            // Tile k belongs on box k.
            const Node& tile = p->labels()[k]->node();
            EXPECT_EQ(dialsOver(tile, tile.stageBounds()), QStringList{QString::fromLatin1(rows[k].dial)})
                << "tile " << k + 1;
        }
    }
};

// ---- the pages that the clock lessons share, each checked from a table of the lesson's pages ----

/// A board: each card's words, digits (on a 24-hour board), dial and recording.
struct BoardCase {
    const char* part;
    int page;
    std::vector<TimeRow> cards;
};
class ClockBoards : public ClockCourse, public ::testing::WithParamInterface<BoardCase> {};

/// A quiz: icon k's recording and the time its dial shows, alone.
struct QuizCase {
    const char* part;
    int page;
    std::vector<std::pair<const char*, const char*>> icons;  // recording, dial
};
class ClockQuizzes : public ClockCourse, public ::testing::WithParamInterface<QuizCase> {};

/// A drag page: box k's words and its hint, which are the time of the dial that belongs on it.
struct TilesCase {
    const char* part;
    int page;
    std::vector<std::pair<const char*, const char*>> boxes;  // words, hint
};
class ClockTiles : public ClockCourse, public ::testing::WithParamInterface<TilesCase> {};

/// A case's name: its part and page ("6_1_page3").
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string part = info.param.part;
    std::replace(part.begin(), part.end(), '.', '_');
    return part + "_page" + std::to_string(info.param.page);
}

}  // namespace tid::test
