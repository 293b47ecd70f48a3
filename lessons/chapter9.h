#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 9: daily routines; everyday activities (7_6_6) and those of the evening (7_6_9), by module name.
std::map<QString, Lesson> chapter9();

}  // namespace tid
