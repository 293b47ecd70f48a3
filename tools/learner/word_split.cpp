#include "pages/word_split.h"
#include "tools/learner/learner.h"

namespace tid {

// Reads the letters of the row, recognises the sentence it has heard, opens a gap wherever a word of it
// ends and presses OK.
bool solve(Learner& l, WordSplitPage& page) {
    for (int guard = 0; guard < 40 && !l.navigationShown(); ++guard) {
        QString row;
        std::vector<const LetterCell*> shown;
        for (const LetterCell& c : page.cells())
            if (c.root->isVisible()) {
                row += c.txt->text();
                shown.push_back(&c);
            }
        QString sentence;
        for (const QString& s : l.sayings())
            if (QString(s).remove(QLatin1Char(' ')) == row) sentence = s;
        if (sentence.isEmpty() || !page.okButton().isVisible()) return false;
        // Gaps opened before are closed first.
        for (const LetterCell* c : shown)
            if (c->backagain->isVisible()) l.tap(*c->backagain);
        if (l.erring() && guard == 0 && !sentence.startsWith(row.left(1) + QLatin1Char(' '))) {
            // An erring learner first splits the sentence after its first letter; it is asked again.
            l.tap(*shown[0]->bgbtn);
            l.tap(page.okButton().root());
            if (!l.waitFor([&] { return page.stripLook() != look::StripLook::Wrong; }, 5)) return false;
            continue;
        }
        int letters = 0;
        for (QChar ch : sentence) {
            if (ch == QLatin1Char(' '))
                l.tap(*shown[letters - 1]->bgbtn);
            else
                ++letters;
        }
        l.tap(page.okButton().root());
        if (page.stripLook() == look::StripLook::Wrong) return false;
        l.waitFor([&] { return l.navigationShown() || page.okButton().isVisible(); }, 4);
    }
    return l.navigationShown();
}

}  // namespace tid
