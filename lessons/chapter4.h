#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 4: the full hours on the clock (7_5_1), by module name.
std::map<QString, Lesson> chapter4();

}  // namespace tid
