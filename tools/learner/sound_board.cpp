#include "pages/sound_board.h"
#include "tools/learner/learner.h"

namespace tid {

// Taps each card, listening to each phrase to its end.
bool solve(Learner& l, SoundBoardPage& page) {
    for (const auto& card : page.cards()) {
        Node& area = card->bgplatta();
        l.waitFor([&] { return l.stage().pick(area.stageBounds().center()) == &area; }, 20);
        l.tap(area);
        l.waitFor([&] { return l.audio().playing().isEmpty(); }, 20);
    }
    return l.waitFor([&] { return l.navigationShown(); }, 1);
}

}  // namespace tid
