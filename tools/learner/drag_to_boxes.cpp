#include "pages/drag_to_boxes.h"
#include "tools/learner/learner.h"

namespace tid {

// Puts each label on the box whose caption means the same, then presses OK.
bool solve(Learner& l, DragToBoxesPage& page) {
    for (const auto& label : page.labels()) {
        Node& node = label->node();
        const QString want = Learner::meaning(Learner::textsIn(node).value(0));
        for (const auto& box : page.boxes()) {
            if (Learner::meaning(box.txt->text()) != want) continue;
            const QRectF r = box.slot->root().stageBounds();
            l.waitFor([&] { return l.stage().pick(node.stageBounds().center()) == &node; }, 3);
            l.drag(node, QPointF(r.center().x(), r.bottom() - 31));
        }
    }
    l.tap(page.okButton());
    return l.waitFor([&] { return l.navigationShown(); }, 2);
}

}  // namespace tid
