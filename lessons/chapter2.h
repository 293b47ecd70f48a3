#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 2: the twelve months (7_3_1) and the four seasons (7_3_5), by module name.
std::map<QString, Lesson> chapter2();

}  // namespace tid
