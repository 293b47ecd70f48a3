#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 8: the parts of the day and their hours (7_6_1), by module name.
std::map<QString, Lesson> chapter8();

}  // namespace tid
