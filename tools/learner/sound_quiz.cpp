#include "pages/sound_quiz.h"
#include "tools/learner/learner.h"

namespace tid {

// Listens to each question and taps the icon that shows, in words, a picture or a dial, what it heard.
bool solve(Learner& l, SoundQuizPage& page) {
    for (int guard = 0; guard < 60 && !l.navigationShown(); ++guard) {
        const QString heard = l.listen(page.replayPair(), 5);
        if (heard.isEmpty()) return false;
        const QString want = Learner::meaning(heard);
        const QuizIcon* answer = nullptr;
        const QuizIcon* other = nullptr;
        for (const auto& icon : page.icons()) (Learner::means(*icon.root, want) ? answer : other) = &icon;
        if (!answer) return false;
        // An erring learner answers the first question wrong; it is asked again.
        l.tap(*(l.erring() && guard == 0 && other ? other : answer)->ik_ram);
        l.waitFor([&] { return l.navigationShown(); }, 2.2);
    }
    return l.navigationShown();
}

}  // namespace tid
