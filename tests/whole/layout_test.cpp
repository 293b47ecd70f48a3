// What the learner sees of every page, at entry, while it is being worked and once it is solved: no text
// cut by the stage's edge or lying over another, nothing to touch off the stage, under the shell's
// controls, under something drawn above it, or smaller than a fingertip.
#include <QGraphicsScene>

#include <algorithm>

#include "art/looks.h"
#include "tests/whole/course_walk.h"

namespace tid::test {
namespace {

constexpr double kSmallestTarget = 44;   // a fingertip, in stage units
constexpr QRectF kBand(0, 0, 800, 170);  // the shell's top band
const QRectF kStage(0, 0, Stage::kWidth, Stage::kHeight);

bool seen(const Node& n) { return n.isVisible() && n.effectiveOpacity() > 0.01; }

// A node that takes the pointer: it listens for presses or clicks and no ancestor keeps the pointer from it.
bool touchable(const Node& n) {
    if (n.decor() || !n.mouseEnabled() || !(n.listens(PointerType::Click) || n.listens(PointerType::Down)))
        return false;
    for (const Node* a = n.parentNode(); a; a = a->parentNode())
        if (!a->mouseChildren()) return false;
    return true;
}

std::string describe(const Node& n) {
    QString what = dynamic_cast<const Rect*>(&n)      ? QStringLiteral("rect")
                   : dynamic_cast<const Painted*>(&n) ? QStringLiteral("drawing")
                                                      : QStringLiteral("node");
    if (auto* t = dynamic_cast<const Text*>(&n)) what = QStringLiteral("text \"%1\"").arg(t->text());
    if (auto* p = dynamic_cast<const Picture*>(&n)) what = QStringLiteral("picture %1").arg(p->path());
    if (!n.name().isEmpty()) what += QStringLiteral(" (%1)").arg(n.name());
    const QRectF r = n.stageBounds();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(what)
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0)
        .toStdString();
}

// About where a text's letters lie: its box without the line's leading above and below and the letters'
// spacing at the sides.
QRectF ink(const Text& t) {
    const QRectF r = t.stageBounds();
    const double v = r.height() * 0.15, h = std::max(2.0, r.width() * 0.12);
    return r.adjusted(h, v, -h, -v);
}

class Layout : public CourseWalk {
  protected:
    void collect(Node& n, std::vector<const Text*>& texts, std::vector<Node*>& targets) {
        if (!seen(n)) return;
        if (auto* t = dynamic_cast<const Text*>(&n); t && !t->text().isEmpty()) texts.push_back(t);
        if (touchable(n)) targets.push_back(&n);
        for (Node* c : n.childNodes()) collect(*c, texts, targets);
    }

    // Each fault of the stage as it stands that has not been said on this page yet.
    void check(const std::string& where, const char* moment) {
        for (const std::string& what : faults())
            if (said_.insert(what).second) ADD_FAILURE() << where << ", " << moment << ": " << what;
    }

    // Every fault of the stage as it stands.
    std::vector<std::string> faults() {
        std::vector<std::string> found;
        std::vector<const Text*> texts;
        std::vector<Node*> targets;
        collect(stage.root(), texts, targets);
        const ShellScreen& s = shell->screen();
        auto fault = [&](const std::string& what) { found.push_back(what); };
        for (const Text* t : texts) {
            const QRectF r = t->stageBounds();
            if (s.txt_title->isAncestorOf(t) || t == s.txt_title) continue;  // outside the learner's view
            if (r.intersects(kStage) && !kStage.contains(r))
                fault("cut by the stage's edge: " + describe(*t));
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Text &a = *texts[i], &b = *texts[j];
                const QRectF ra = ink(a), rb = ink(b);
                if (ra.intersects(rb) && ra.intersects(kStage))
                    fault("text over text: " + describe(a) + " and " + describe(b));
            }
        const bool naviShown = s.mc_navi->isVisible();
        for (Node* t : targets) {
            const QRectF r = t->stageBounds();
            if (!r.intersects(kStage)) continue;  // slid away, out of the learner's view
            if (!kStage.contains(r.adjusted(1, 1, -1, -1))) fault("touchable off the stage: " + describe(*t));
            // Where a fixed pitch of letters keeps a target narrower, it must be twice as tall instead.
            if (r.height() < kSmallestTarget ||
                (r.width() < kSmallestTarget && r.height() < 2 * kSmallestTarget))
                fault("touch target too small: " + describe(*t));
            if (s.kap_holder->isAncestorOf(t)) {
                if (r.intersects(kBand)) fault("touchable under the top band: " + describe(*t));
                if (naviShown && r.intersects(s.mc_navi->stageBounds()))
                    fault("touchable under the navigation bar: " + describe(*t));
            }
            const QPointF c = r.center();
            if (Node* hit = stage.pick(c); hit && hit != t && !t->isAncestorOf(hit) && !hit->isAncestorOf(t))
                fault("touchable covered: " + describe(*t) + " lies under " + describe(*hit));
            // What is drawn on top at its middle: the target itself, something of it, or a picture above it.
            for (QGraphicsItem* item : stage.scene().items(c)) {
                auto* n = dynamic_cast<Node*>(item);
                if (!n || !seen(*n) || !n->drawsSelf()) continue;
                if (n != t && !t->isAncestorOf(n) && dynamic_cast<Picture*>(n))
                    fault("touchable covered by a picture: " + describe(*t) + " under " + describe(*n));
                break;
            }
        }
        return found;
    }

    void atEntry(const std::string& where) override {
        check(where, "at entry");
        // Mid-way: the first moment, two seconds or more into the work, when nothing moves.
        midway_ = std::make_unique<Scope>(clock);
        frames_ = 0;
        midway_->everyFrame([this, where] {
            if (++frames_ < 120 || frames_ % 6 != 0 || stage.dragged() || moving(stage.root())) return;
            check(where, "mid-way");
            midway_->reset();
        });
    }
    void atSolved(const std::string& where) override {
        midway_.reset();
        check(where, "solved");
        said_.clear();
    }
    bool moving(const Node& n) const {
        if (clock.isTweening(n)) return true;
        for (Node* c : n.childNodes())
            if (moving(*c)) return true;
        return false;
    }

    std::unique_ptr<Scope> midway_;
    int frames_ = 0;
    std::set<std::string> said_;
};

// Each kind of fault, planted on a lesson page, is found.
TEST_F(Layout, FindsEachKindOfFault) {
    open("3.1");
    ASSERT_NE(lesson(), nullptr);
    EXPECT_TRUE(faults().empty());
    Node& page = lesson()->page()->root();
    auto target = [&](QRectF box) {
        auto* r = page.make<Rect>(box, Qt::gray);
        r->setDecor(false);
        r->on(PointerType::Click, [](PointerEvent&) {});
        return r;
    };
    target(QRectF(300, 700, 40, 60));   // too small
    target(QRectF(760, 900, 80, 80));   // off the stage
    target(QRectF(300, 120, 80, 80));   // under the top band
    target(QRectF(100, 1000, 80, 80));  // under a picture:
    page.make<Picture>(look::picture(QStringLiteral("hint")), QRectF(90, 990, 100, 100));
    page.make<Text>(QStringLiteral("kvart över"), 28, Qt::black)->moveTo(400, 1000);  // text over text
    page.make<Text>(QStringLiteral("halv nio"), 28, Qt::black)->moveTo(420, 1010);
    page.make<Text>(QStringLiteral("december"), 28, Qt::black)->moveTo(740, 1100);  // cut by the edge
    std::string all;
    for (const std::string& f : faults()) all += f + "\n";
    for (const char* kind :
         {"too small: rect at 300,700", "off the stage: rect at 760,900",
          "under the top band: rect at 300,120", "covered by a picture: rect at 100,1000",
          "text over text: text \"kvart över\"", "cut by the stage's edge: text \"december\""})
        EXPECT_NE(all.find(kind), std::string::npos) << kind << " not found in:\n" << all;
}

TEST_F(Layout, EveryPageAtEntryMidwayAndSolved) {
    const Walk walk = walkTheCourse();
    EXPECT_EQ(walk.pages, 66);
}

}  // namespace
}  // namespace tid::test
