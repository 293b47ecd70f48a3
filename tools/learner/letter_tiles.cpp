#include <QRegularExpression>

#include <algorithm>

#include "pages/letter_tiles.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

QStringList wordsOf(const QString& text) {
    return text.simplified()
        .toLower()
        .remove(QRegularExpression(QStringLiteral("[.,?!]")))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What a sentence heard has where its written form has blanks: "Jag äter frukost." against
// "Jag _ _ _ _ frukost." is "äter". With nothing written, it is all that is heard.
QString missingWord(const QString& heard, const QString& gapped) {
    const QStringList said = wordsOf(heard), shown = wordsOf(gapped);
    const auto blank = QStringLiteral("_");
    const int first = int(shown.indexOf(blank));
    if (first < 0) return said.join(QString());
    const int after = int(shown.size() - 1 - shown.lastIndexOf(blank));
    return said.mid(first, said.size() - first - after).join(QString());
}

}  // namespace

// Listens to the speaker, finds the word that the sentence leaves out and lays its letters on the row in
// order, then presses OK; word after word until the navigation shows.
bool solve(Learner& l, LetterTilesPage& page) {
    const auto grabbable = [&] {
        const auto& tiles = page.tiles();
        return !tiles.empty() && l.stage().handAt(tiles.front()->node().stageBounds().center());
    };
    for (int guard = 0; guard < 40 && !l.navigationShown(); ++guard) {
        SpeakerButton& speaker = page.speaker();
        if (!l.waitFor([&] { return grabbable() && speaker.bg().mouseEnabled(); }, 15)) return false;
        l.letPass();
        l.tap(speaker.bg());
        const QString sentence = page.sentence().isVisible() ? page.sentence().text() : QString();
        QString word = missingWord(l.listen(1), sentence);
        if (word.isEmpty() || word.size() != qsizetype(page.rowSlots().size())) return false;
        // An erring learner lays the first word backwards; it is asked again.
        if (l.erring() && guard == 0) std::reverse(word.begin(), word.end());
        std::vector<bool> used(page.tiles().size());
        for (int i = 0; i < word.size(); ++i) {
            int pick = -1;
            for (int k = 0; k < int(page.tiles().size()) && pick < 0; ++k)
                if (!used[k] && Learner::textsIn(page.tiles()[k]->node()).value(0) == word.mid(i, 1))
                    pick = k;
            if (pick < 0) return false;
            used[pick] = true;
            l.drag(page.tiles()[pick]->node(), page.rowSlots()[i].slot->root().stageBounds().center());
        }
        if (!l.waitFor([&] { return page.okButton().isVisible(); }, 1)) return false;
        l.tap(page.okButton().root());
        l.waitFor([&] { return l.navigationShown() || !grabbable(); }, 1);
    }
    return l.navigationShown();
}

}  // namespace tid
