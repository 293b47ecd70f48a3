#pragma once

#include <QString>

#include <map>

#include "module/module.h"
#include "pages/page_kinds.h"

namespace tid {

/// Every lesson of the course, by module name.
const std::map<QString, Lesson>& lessons();

/// The lesson modules that are built into the program, by module name.
std::map<QString, ModuleFactory> lessonModules();

}  // namespace tid
