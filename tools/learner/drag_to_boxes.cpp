#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// Whether a box shows, in a word or a picture, what the learner takes a label to mean.
bool means(const DropBox& box, const QString& want) {
    const Node& shown = box.slot->root();
    for (const QString& text : Learner::textsIn(shown))
        if (Learner::meaning(text) == want) return true;
    for (const QString& picture : Learner::picturesIn(shown))
        if (Learner::meaning(Learner::shows(picture)) == want) return true;
    return false;
}

}  // namespace

// Puts each label on the box whose caption or face means the same, then presses OK.
bool solve(Learner& l, DragToBoxesPage& page) {
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QString want = Learner::meaning(Learner::textsIn(node).value(0));
        for (const auto& box : page.boxes()) {
            if (!means(box, want)) continue;
            const QRectF r = box.slot->root().stageBounds();
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, QPointF(r.center().x(), r.bottom() - 31));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
