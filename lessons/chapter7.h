#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 7: clock times at the quarter hours over the whole day and night, heard in the 12-hour way and
/// read in 24-hour form (7_5_18), by module name.
std::map<QString, Lesson> chapter7();

}  // namespace tid
