#include <algorithm>

#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// What the learner takes a label or a box to show: what each of its words means, and each of its pictures.
// A picture tile shows only its picture, so it is matched by what the picture shows, never by an answer.
QStringList seenIn(const Node& n) {
    QStringList seen;
    for (const QString& text : Learner::textsIn(n)) seen << Learner::meaning(text);
    for (const QString& picture : Learner::picturesIn(n)) seen << Learner::meaning(Learner::shows(picture));
    seen.removeAll(QString());
    return seen;
}

// Where a label goes on a box: its place for a picture tile, else low in the box, below its caption.
QPointF dropPoint(const DropBox& box) {
    if (box.place) return box.place->stageBounds().center();
    const QRectF r = box.slot->root().stageBounds();
    return {r.center().x(), r.bottom() - 31};
}

}  // namespace

// Puts each label on the box that shows, in words or a picture, what the label shows, then presses OK.
bool solve(Learner& l, DragToBoxesPage& page) {
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QStringList want = seenIn(node);
        for (const auto& box : page.boxes()) {
            const QStringList there = seenIn(box.slot->root());
            if (std::none_of(want.begin(), want.end(), [&](const QString& w) { return there.contains(w); }))
                continue;
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, dropPoint(box));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
