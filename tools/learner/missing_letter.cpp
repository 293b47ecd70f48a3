#include "pages/missing_letter.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

// The letter that the heard words have between the texts shown before and after the gap, or none.
QString letterBetween(const QString& heard, const QString& pre, const QString& post) {
    if (!heard.startsWith(pre) || heard.size() <= pre.size()) return {};
    return heard.mid(pre.size() + 1).startsWith(post) ? heard.mid(pre.size(), 1) : QString();
}

}  // namespace

// Listens to each sentence, reads the text around the gap, and types the letter it heard there.
bool solve(Learner& l, MissingLetterPage& page) {
    for (int guard = 0; guard < 60 && !l.navigationShown(); ++guard) {
        QString heard = l.listen(5);
        // A sentence that played before the learner came to listen is asked for again.
        if (SpeakerButton& speaker = page.speaker(); heard.isEmpty() && speaker.root().isVisible()) {
            l.waitFor([&] { return speaker.bg().mouseEnabled(); }, 10);
            l.tap(speaker.bg());
            heard = l.listen(2);
        }
        if (heard.isEmpty()) return false;
        auto shown = [](const Text& t) { return t.isVisible() ? t.text() : QString(); };
        const QString letter = letterBetween(heard, shown(page.pre()), shown(page.post()));
        if (letter.isEmpty()) return false;
        // Whatever the field holds already is taken back first.
        for (qsizetype i = page.input().text().size(); i > 0; --i) l.pressBackspace();
        if (l.erring() && guard == 0) {
            // An erring learner first types another letter; the same sentence waits for the right one.
            l.type(letter == QStringLiteral("a") ? QStringLiteral("e") : QStringLiteral("a"));
            l.pressEnter();
            l.clock().run(2.5);
        }
        l.type(letter);
        l.pressEnter();
    }
    return l.navigationShown();
}

}  // namespace tid
