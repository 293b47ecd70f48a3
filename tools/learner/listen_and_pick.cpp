#include "pages/listen_and_pick.h"
#include "tools/learner/learner.h"

namespace tid {

// Listens to each item and taps the card that shows what it heard, until the navigation shows.
bool solve(Learner& l, ListenAndPickPage& page) {
    for (int guard = 0; guard < 60 && !l.navigationShown(); ++guard) {
        const QString heard = l.listen(page.replayPair(), 5);
        if (heard.isEmpty()) return false;
        const QString want = Learner::meaning(heard);
        const PickCard* answer = nullptr;
        const PickCard* other = nullptr;
        for (const auto& card : page.cards()) {
            if (Learner::means(card->root(), want))
                answer = card.get();
            else if (card->root().isVisible())
                other = card.get();
        }
        if (!answer) return false;
        // An erring learner answers the first item wrong; it is asked again.
        l.tap((l.erring() && guard == 0 && other ? other : answer)->root());
    }
    return l.navigationShown();
}

}  // namespace tid
