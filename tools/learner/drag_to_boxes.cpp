#include <algorithm>

#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// What the learner takes a label or a box to show: what its words mean, each line of them too, what its
// pictures show and the time its dials read. A picture tile shows only its picture, so it is matched by
// what the picture shows, never by an answer.
QStringList seenIn(const Node& n) {
    QStringList seen = Learner::meaningsIn(n);
    for (const QString& text : Learner::textsIn(n))
        if (text.contains(QLatin1Char('\n')))
            for (const QString& line : text.split(QLatin1Char('\n'))) seen << Learner::meaning(line);
    seen.removeAll(QString());
    return seen;
}

bool agreeAny(const QStringList& a, const QStringList& b) {
    return std::any_of(a.begin(), a.end(), [&](const QString& x) {
        return std::any_of(b.begin(), b.end(), [&](const QString& y) { return Learner::agree(x, y); });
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
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QStringList want = seenIn(node);
        for (const auto& box : page.boxes()) {
            if (!agreeAny(want, seenIn(box.slot->root()))) continue;
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, dropPoint(box));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
