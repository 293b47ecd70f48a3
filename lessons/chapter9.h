#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 9: daily routines: the morning (7_6_3), everyday activities (7_6_6) and the evening (7_6_9), by
/// module name.
std::map<QString, Lesson> chapter9();

}  // namespace tid
