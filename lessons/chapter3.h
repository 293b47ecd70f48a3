#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 3: the months with their numbers (7_4_1), the ordinals (7_4_3, 7_4_6, 7_4_9) and dates
/// (7_4_9), by module name.
std::map<QString, Lesson> chapter3();

}  // namespace tid
