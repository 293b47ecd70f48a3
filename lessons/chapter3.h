#pragma once

#include "pages/page_kinds.h"

namespace tid {

/// 7_4_1: the twelve months and their numbers.
Lesson monthNumbers();
/// 7_4_3: the ordinals first to tenth.
Lesson firstToTenth();
/// 7_4_6: the ordinals eleventh to twentieth.
Lesson eleventhToTwentieth();
/// 7_4_9: the ordinals twenty-first to thirty-first, and dates.
Lesson twentyFirstToThirtyFirst();

}  // namespace tid
