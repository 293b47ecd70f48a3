#include "pages/phrase_builder.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// The words the row must show, in order: the sentence heard from the replay button, or, where nothing is
// spoken, the days on the tiles in the order of the week.
QStringList wanted(Learner& l, PhraseBuilderPage& page, const QStringList& onTiles) {
    if (ReplayPair* pair = page.replayPair()) {
        if (!l.waitFor([&] { return pair->button().isVisible(); }, 10)) return {};
        l.letPass();
        l.tap(pair->button());
        return l.listen(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    static const QStringList week =
        QString::fromUtf8("måndag tisdag onsdag torsdag fredag lördag söndag").split(QLatin1Char(' '));
    QStringList days = onTiles;
    for (const QString& d : days)
        if (!week.contains(Learner::meaning(d))) return {};
    std::sort(days.begin(), days.end(), [](const QString& a, const QString& b) {
        return week.indexOf(Learner::meaning(a)) < week.indexOf(Learner::meaning(b));
    });
    return days;
}

}  // namespace

// Asks for each sentence with the replay button, drags the tile of each word it heard into the shown
// cells from left to right, and presses OK.
bool solve(Learner& l, PhraseBuilderPage& page) {
    for (int round = 0; round < 40 && !l.navigationShown(); ++round) {
        std::vector<const Node*> tiles;
        QStringList onTiles;
        for (const auto& t : page.tiles())
            if (t->node().isVisible()) {
                tiles.push_back(&t->node());
                onTiles << Learner::textsIn(t->node()).value(0);
            }
        std::vector<const Node*> cells;
        for (const auto& c : page.cells())
            if (c->root().isVisible()) cells.push_back(&c->root());
        QStringList sentence = wanted(l, page, onTiles);
        if (sentence.isEmpty() || sentence.size() != int(cells.size())) return false;
        // An erring learner swaps the first two words of the first sentence; it is asked again.
        if (l.erring() && round == 0 && sentence.size() > 1) sentence.swapItemsAt(0, 1);
        for (int k = 0; k < int(cells.size()); ++k) {
            const int t = int(onTiles.indexOf(sentence[k]));
            if (t < 0) return false;
            onTiles[t].clear();  // that tile is used
            l.drag(*tiles[t], cells[k]->stageBounds().center());
        }
        if (!l.waitFor([&] { return page.okButton().isVisible(); }, 1)) return false;
        l.tap(page.okButton());
        l.waitFor([&] { return l.navigationShown(); }, 1.2);
    }
    return l.navigationShown();
}

}  // namespace tid
