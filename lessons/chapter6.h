#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 6: a quarter past the hour (7_5_13) and a quarter to the hour (7_5_15c), by module name.
std::map<QString, Lesson> chapter6();

}  // namespace tid
