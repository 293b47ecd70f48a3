#include "app/course.h"

#include "lessons/lessons.h"
#include "shell/menu/menu_module.h"

namespace tid {

ModuleRegistry courseModules() {
    ModuleRegistry modules = lessonModules();
    modules[QStringLiteral("meny")] = [](ModuleContext& c) { return std::make_unique<MenuModule>(c); };
    return modules;
}

Course::Course(const QString& dataDir, std::unique_ptr<AudioOutput> output, std::uint64_t seed,
               Loading loading)
    : audio(clock, dataDir, std::move(output)), random(seed) {
    audio.setLoading(loading);
    loadFonts();
    shell = std::make_unique<CourseShell>(stage, audio, random, dataDir, courseModules());
}

}  // namespace tid
