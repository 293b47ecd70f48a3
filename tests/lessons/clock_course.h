#pragma once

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

    // Each card of the board now shown as the table has it: its words and digits, its dial, and the
    // recording that starts when it is tapped.
    void expectBoard(const std::vector<TimeRow>& rows) {
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->cards().size(), rows.size());
        learner->waitFor([&] { return lesson()->input(); }, 10);  // the prompt
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TimeRow& row = rows[k];
            Node& card = board->cards()[k]->bgplatta();
            const QRectF area = card.stageBounds();
            QStringList texts{QString::fromUtf8(row.words)};
            if (*row.digits) texts << QString::fromLatin1(row.digits);
            EXPECT_EQ(textsOver(lesson()->page()->root(), area), texts) << "card " << k + 1;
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
            EXPECT_EQ(box.txt->text(), QString::fromLatin1(rows[k].digits)) << "box " << k + 1;
            EXPECT_GT(box.txt->opacity(), 0.9) << "box " << k + 1;
            // Tile k belongs on box k.
            const Node& tile = p->labels()[k]->node();
            EXPECT_EQ(dialsOver(tile, tile.stageBounds()), QStringList{QString::fromLatin1(rows[k].dial)})
                << "tile " << k + 1;
        }
    }
};

}  // namespace tid::test
