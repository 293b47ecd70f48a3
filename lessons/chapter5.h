#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 5: the half hours on the clock (7_5_7), by module name.
std::map<QString, Lesson> chapter5();

}  // namespace tid
