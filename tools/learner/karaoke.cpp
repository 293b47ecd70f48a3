#include "pages/karaoke.h"
#include "tools/learner/learner.h"

namespace tid {

// Reads along to the end of the clip.
bool solve(Learner& l, KaraokePage&) {
    return l.waitFor([&] { return l.navigationShown(); }, 90);
}

}  // namespace tid
