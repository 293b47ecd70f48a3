/*
 * Joins the lesson maps of ten chapters into one table, built at the first call and kept for the
 * rest of the run, from which a module factory is made for each name.
 */
#include "lessons/lessons.h"

#include "lessons/chapter1.h"
#include "lessons/chapter10.h"
#include "lessons/chapter2.h"
#include "lessons/chapter3.h"
#include "lessons/chapter4.h"
#include "lessons/chapter5.h"
#include "lessons/chapter6.h"
#include "lessons/chapter7.h"
#include "lessons/chapter8.h"
#include "lessons/chapter9.h"

namespace tid {

const std::map<QString, Lesson>& lessons() {
    static const std::map<QString, Lesson> all = [] {
        std::map<QString, Lesson> joined;
        // merge moves over only names that joined does not yet have: if two chapters share a name,
        // the earlier in this list keeps it. The loop takes a copy because the elements of an
        // initializer list are const, and merge has to take entries out of its source.
        for (auto chapter : {chapter1(), chapter2(), chapter3(), chapter4(), chapter5(), chapter6(),
                             chapter7(), chapter8(), chapter9(), chapter10()})
            joined.merge(chapter);
        return joined;
    }();
    return all;
}

std::map<QString, ModuleFactory> lessonModules() {
    std::map<QString, ModuleFactory> modules;
    for (const auto& [name, lesson] : lessons()) modules[name] = moduleOf(name, lesson);
    return modules;
}

}  // namespace tid
