#pragma once

#include <QString>

#include <map>

#include "pages/page_kinds.h"

namespace tid {

/// Chapter 10: the closing story of one day of Sara's, read along and then asked about (7_7_1), by
/// module name.
std::map<QString, Lesson> chapter10();

}  // namespace tid
