#pragma once

#include <QString>

#include <map>

#include "module/module.h"

namespace tid {

/// The lesson modules that are built into the program, by module name.
std::map<QString, ModuleFactory> lessonModules();

}  // namespace tid
