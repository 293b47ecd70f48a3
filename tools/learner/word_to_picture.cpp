#include "pages/word_to_picture.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// The picture that shows in the panel, or the panel itself.
const Node& shownPicture(const Node& panel) {
    for (Node* c : panel.childNodes())
        if (dynamic_cast<const Picture*>(c) && c->isVisible()) return *c;
    return panel;
}

}  // namespace

// Listens to the word, finds the card that says it and drags it onto the picture; question after question
// until nothing more is asked, then waits for the navigation.
bool solve(Learner& l, WordToPicturePage& page) {
    l.letPass();  // what the page before played is not a question
    for (int guard = 0; guard < 30 && !l.navigationShown(); ++guard) {
        QString word = l.listen(8);
        // A word that played before the learner came to listen is asked for again.
        if (word.isEmpty() && page.speaker().root().isVisible()) {
            l.tap(page.speaker().bg());
            word = l.listen(2);
        }
        if (word.isEmpty()) break;
        const Node* card = nullptr;
        const Node* other = nullptr;
        for (const auto& c : page.cards()) {
            const QStringList texts = Learner::textsIn(c->node());
            if (!c->node().isVisible() || texts.isEmpty()) continue;
            (Learner::meaning(texts.join(QLatin1Char(' '))) == Learner::meaning(word) ? card : other) =
                &c->node();
        }
        if (!card) return false;
        // An erring learner first gives the picture another card; the same word is asked again.
        if (l.erring() && guard == 0 && other) card = other;
        if (!l.waitFor([&] { return l.stage().handAt(card->stageBounds().center()); }, 2)) return false;
        l.drag(*card, shownPicture(page.panel()).stageBounds().center());
    }
    return l.waitFor([&] { return l.navigationShown(); }, 6);
}

}  // namespace tid
