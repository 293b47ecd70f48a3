// A careless learner: random taps, half-finished drags, second fingers, double taps and keys, and the hint,
// skip, menu and chapter list at any moment, in bursts over every page of the course. Nothing may crash,
// leak (the sanitizers' build runs it), or sound from a page that was left, and after each burst the test
// learner can still finish the page that is open.
//
// TID_ABUSE_INPUTS sets how many inputs (20000 unless told) and TID_ABUSE_SEED the seed (1 unless told).
#include <gtest/gtest-spi.h>

#include <QCoreApplication>
#include <QEvent>

#include <random>

#include "lessons/lessons.h"
#include "tests/whole/course_walk.h"

namespace tid::test {
namespace {

std::uint64_t setting(const char* name, std::uint64_t usual) {
    bool ok = false;
    const std::uint64_t v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : usual;
}

class Abuse : public CourseHarness {
  protected:
    void SetUp() override {
        CourseHarness::SetUp();
        seed_ = setting("TID_ABUSE_SEED", 1);
        inputs_ = setting("TID_ABUSE_INPUTS", 20000);
        chance_.seed(seed_);
        // Every page of the course, by its part's address and its number.
        for (int k = 0; k < int(shell->chapters().size()); ++k)
            for (int p = 0; p < int(shell->chapters()[k].parts.size()); ++p) {
                const QString address = QStringLiteral("%1.%2").arg(k + 1).arg(p + 1);
                const QString src = shell->chapters()[k].parts[p].src.section(QLatin1Char('.'), 0, 0);
                if (const auto l = lessons().find(src); l != lessons().end())
                    for (int page = 1; page <= int(l->second.size()); ++page)
                        pages_.push_back({address, page});
            }
    }

    std::string seedSays() const { return "seed " + std::to_string(seed_) + ": "; }
    std::string here() const {
        const LessonModule* l = lesson();
        return (l ? QStringLiteral("%1 (%2) page %3").arg(at(), l->name()).arg(l->currentPage())
                  : QStringLiteral("%1").arg(at()))
            .toStdString();
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance_); }
    double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(chance_); }
    QPointF anywhere() { return {between(-20, Stage::kWidth + 20), between(-20, Stage::kHeight + 20)}; }

    // A point on something that takes the pointer, or anywhere.
    QPointF somewhere() {
        std::vector<Node*> targets;
        collect(stage.root(), targets);
        if (targets.empty() || below(4) == 0) return anywhere();
        const QRectF r = targets[std::size_t(below(int(targets.size())))]->stageBounds();
        return {between(r.left(), r.right()), between(r.top(), r.bottom())};
    }
    static void collect(Node& n, std::vector<Node*>& out) {
        if (!n.isVisible() || !n.mouseChildren()) return;
        for (Node* c : n.childNodes()) {
            if (c->isVisible() && c->mouseEnabled() && !c->decor() &&
                (c->listens(PointerType::Click) || c->listens(PointerType::Down)))
                out.push_back(c);
            collect(*c, out);
        }
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            listenForLeftPages();
            // Between two frames the window's event loop delivers what was posted, such as the scene's
            // polish of the items added to it. Without it the scene's list of items waiting for that only
            // grows, every removal searches it, and a long run slows down with the square of its length.
            QCoreApplication::sendPostedEvents();
        }
    }
    void tapAt(QPointF p, bool touch) {
        if (!touch) stage.pointerMove(p);
        stage.pointerDown(p);
        frames(1 + below(3));
        stage.pointerUp(p, touch);
    }
    void tapShell(Node& n) {
        if (n.isVisible()) tapAt(n.stageBounds().center(), below(2) == 0);
    }

    // One input of a careless learner.
    void input() {
        const ShellScreen& s = shell->screen();
        const bool touch = below(2) == 0;
        switch (below(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                tapAt(somewhere(), touch);
                break;
            case 5: {  // a double tap
                const QPointF p = somewhere();
                tapAt(p, touch);
                frames(below(12));
                tapAt(p, touch);
                break;
            }
            case 6:
            case 7:
            case 8: {  // a drag that may end anywhere, be cancelled or be left held
                const QPointF from = somewhere(), to = below(2) ? somewhere() : anywhere();
                if (!touch) stage.pointerMove(from);
                stage.pointerDown(from);
                const int steps = 1 + below(12);
                for (int i = 1; i <= steps; ++i) {
                    stage.pointerMove(from + (to - from) * (double(i) / steps));
                    frames(1);
                }
                if (const int end = below(4); end == 0)
                    stage.pointerCancel();
                else if (end < 3)
                    stage.pointerUp(to, touch);
                break;  // else held: the next input comes with the pointer down
            }
            case 9: {  // a second finger while the first is down
                const QPointF first = somewhere(), second = somewhere();
                stage.pointerDown(first);
                frames(below(3));
                stage.pointerDown(second);
                stage.pointerMove(second);
                frames(below(3));
                stage.pointerUp(second, true);
                if (below(2)) stage.pointerUp(first, true);
                break;
            }
            case 10: {  // keys: a letter, Enter, a backspace, or a letter from the on-screen keyboard
                static const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzåäö ");
                const QChar c = letters[below(int(letters.size()))];
                switch (below(4)) {
                    case 0:
                        stage.keyDown(Qt::Key_Return, QStringLiteral("\r"));
                        stage.keyUp(Qt::Key_Return, QStringLiteral("\r"));
                        break;
                    case 1:
                        stage.keyDown(Qt::Key_Backspace);
                        stage.keyUp(Qt::Key_Backspace);
                        break;
                    case 2:
                        stage.commitText(QString(c));
                        break;
                    default:
                        stage.keyDown(c.toUpper().unicode(), QString(c));
                        stage.keyUp(c.toUpper().unicode(), QString(c));
                }
                break;
            }
            case 11:
            case 12:
                tapShell(*s.btn_tips_bg);  // the hint
                break;
            case 13:
                tapShell(below(3) ? *s.btn_secret : *s.btn_secretback);  // skip
                break;
            case 14:
                tapShell(*s.btn_backkap);  // back to the menu
                break;
            case 15: {  // the chapter list, and perhaps a row of it
                tapShell(*s.btn_meny);
                frames(10 + below(40));
                if (below(2)) tapAt(somewhere(), touch);
                break;
            }
            case 16:
                stage.pointerLeave();
                break;
            case 17:  // the navigation bar, when it shows
                tapShell(below(4) ? *s.mc_gonext.bg : *s.mc_backward_bg);
                break;
            default:  // the learner pauses
                frames(below(120));
        }
        frames(1 + below(8));
    }

    // A sound that plays must be the shell's or one of the page that is open.
    void listenForLeftPages() {
        const LessonModule* l = lesson();
        const Page* p = l ? l->page() : nullptr;
        if (p != lastPage_ || l != lastLesson_) {
            lastPage_ = p, lastLesson_ = l;
            allowed_.clear();
            if (l && p)
                for (const QString& f : std::visit([](const auto& s) { return recordings(s); },
                                                   lessons().at(l->name())[l->currentPage() - 1]))
                    allowed_.insert(QStringLiteral("assets/") + f);
        }
        for (const QString& name : audio.playing()) {
            const bool shells = name.startsWith(QStringLiteral(":/")) ||
                                name == QStringLiteral("assets/wrong.mp3") ||
                                name == QStringLiteral("assets/correct_v2.mp3");
            if (!shells && !allowed_.count(name) && said_.insert(name.toStdString() + here()).second)
                ADD_FAILURE() << seedSays() << name.toStdString() << " plays on " << here()
                              << ", which does not play it";
        }
    }

    // Ends the burst: lets go of the pointer, lets the page come to rest and has the test learner finish it.
    bool finishAfterBurst(int burst) {
        stage.pointerUp(stage.pointerPos());
        stage.pointerLeave();
        frames(180);
        // The wrong-answer indicator, once started, runs to its stop and takes the learner elsewhere.
        for (int i = 0; i < 60 * 20 && shell->screen().mc_wrongs->isPlaying(); ++i) frames(1);
        frames(60);
        if (shell->menuShown()) {  // the chapter list is put away
            tapShell(*shell->screen().btn_meny);
            frames(90);
        }
        if (menu() || !lesson() || navi()) return true;
        const std::string where = here();
        learner->letPass();
        if (learner->solvePage()) return true;
        ADD_FAILURE() << seedSays() << "after burst " << burst << " the learner could not finish " << where
                      << " (now at " << here() << ")";
        return false;
    }

    std::uint64_t seed_ = 1, inputs_ = 20000;
    std::mt19937_64 chance_;
    struct At {
        QString address;
        int page;
    };
    std::vector<At> pages_;
    const Page* lastPage_ = nullptr;
    const LessonModule* lastLesson_ = nullptr;
    std::set<QString> allowed_;
    std::set<std::string> said_;
};

// What the careless learner listens for: a recording that the open page does not play.
TEST_F(Abuse, ASoundOfAnotherPageIsHeard) {
    shell->jumpFromChild(QStringLiteral("1.2"));
    frames(30);
    ASSERT_NE(lesson(), nullptr);
    const auto faultsWhile = [&](const QString& recording) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            audio.stopAll();
            audio.play(audio.load(recording));
            listenForLeftPages();
        }
        return results.size();
    };
    // The first page of the week's lesson, and one of the months'.
    const auto own = recordingsOf(Lesson{lessons().at(lesson()->name()).front()});
    const auto other = recordingsOf(lessons().at(QStringLiteral("7_4_1")));
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(other.empty());
    ASSERT_EQ(std::count(own.begin(), own.end(), other.front()), 0);
    EXPECT_EQ(faultsWhile(QStringLiteral("assets/") + own.front()), 0);
    EXPECT_EQ(faultsWhile(QStringLiteral("assets/") + other.front()), 1);
}

TEST_F(Abuse, BurstsOfCarelessInputOnEveryPage) {
    ASSERT_EQ(pages_.size(), 66u);
    std::uint64_t given = 0;
    int burst = 0, failures = 0;
    while (given < inputs_ && failures < 5) {
        // Each burst starts on the next page of the course, reached as the shell reaches it.
        const At& at = pages_[std::size_t(burst) % pages_.size()];
        shell->jumpFromChild(at.address);
        frames(30);
        for (int p = 1; p < at.page; ++p) {
            shell->goForward();
            frames(30);
        }
        const int length = 40 + below(120);
        for (int i = 0; i < length; ++i, ++given) input();
        if (!finishAfterBurst(burst)) ++failures;
        ++burst;
    }
    std::printf("%s%llu inputs in %d bursts\n", seedSays().c_str(), static_cast<unsigned long long>(given),
                burst);
}

}  // namespace
}  // namespace tid::test
