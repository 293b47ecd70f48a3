#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

// Puts each label on the box whose caption or face means the same (a label that is a picture means what
// it shows: a dial the time it reads), then presses OK.
bool solve(Learner& l, DragToBoxesPage& page) {
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QString want = Learner::meaningsIn(node).value(0);
        for (const auto& box : page.boxes()) {
            if (!Learner::means(box.slot->root(), want)) continue;
            const QRectF r = box.slot->root().stageBounds();
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, QPointF(r.center().x(), r.bottom() - 31));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
