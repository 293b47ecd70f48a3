#include <algorithm>

#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// What the learner takes a label or a box to show: what each of its words, and each line of them, means,
// each of its pictures and each of its dials. A picture tile shows only its picture, so it is matched by what
// the picture shows (a dial by its hands), never by an answer.
QStringList seenIn(const Node& n) {
    QStringList seen = Learner::meaningsIn(n);
    for (const QString& text : Learner::textsIn(n))
        if (text.contains(QLatin1Char('\n')))
            for (const QString& line : text.split(QLatin1Char('\n'))) seen << Learner::meaning(line);
    seen.removeAll(QString());
    return seen;
}

// Whether a label and a box show one thing: a word and a picture of it, a time in words and its dial.
bool agree(const QStringList& label, const QStringList& box) {
    return std::any_of(label.begin(), label.end(), [&](const QString& l) {
        return std::any_of(box.begin(), box.end(), [&](const QString& b) { return Learner::agree(l, b); });
    });
}

// Where a label goes on a box: its place for a picture tile, else low in the box, below its caption.
QPointF dropPoint(const DropBox& box) {
    if (box.place) return box.place->stageBounds().center();
    const QRectF r = box.slot->root().stageBounds();
    return {r.center().x(), r.bottom() - 31};
}

}  // namespace

// Puts each label on the box that shows, in words, a picture or a dial, what the label shows, then presses
// OK.
bool solve(Learner& l, DragToBoxesPage& page) {
    if (l.erring() && !page.labels().empty() && page.boxes().size() > 1) {
        // An erring learner first puts a label on a box that shows something else and presses OK.
        Node& node = page.labels().front()->node();
        for (const auto& box : page.boxes())
            if (!agree(seenIn(node), seenIn(box.slot->root()))) {
                l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
                l.drag(node, dropPoint(box));
                break;
            }
        l.tap(page.okButton());
        l.clock().run(0.5);
        const auto& boxes = page.boxes();
        if (l.navigationShown() || std::none_of(boxes.begin(), boxes.end(),
                                                [](const DropBox& b) { return b.look() == SlotLook::Wrong; }))
            return false;  // the wrong label passed
        l.clock().run(2.5);
    }
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QStringList want = seenIn(node);
        for (const auto& box : page.boxes()) {
            if (!agree(want, seenIn(box.slot->root()))) continue;
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, dropPoint(box));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
