#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 1: the seven weekdays (7_2_1), by module name.
std::map<QString, Lesson> chapter1();

}  // namespace tid
