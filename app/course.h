#pragma once

#include <QString>

#include <memory>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/stage.h"
#include "shell/shell.h"

namespace tid {

/// The whole program without its window: clock, stage, sound, chance and the shell with every module.
struct Course {
    /// The program reads its files (the chapter list, sounds, word times) in the background, so that slow
    /// storage never holds up the window; tools that step the clock without an event loop read them at
    /// once.
    Course(const QString& dataDir, std::unique_ptr<AudioOutput> output, std::uint64_t seed,
           Loading loading = Loading::Now);
    Clock clock;
    Stage stage{clock};
    Audio audio;
    Random random;
    std::unique_ptr<CourseShell> shell;
};

/// Every module the shell can load: the main menu and the lessons.
ModuleRegistry courseModules();

}  // namespace tid
