#include "lessons/lessons.h"

namespace tid {

std::map<QString, ModuleFactory> lessonModules() { return {}; }

}  // namespace tid
