#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "pages/drag_to_boxes.h"
#include "pages/karaoke.h"
#include "pages/lesson.h"
#include "pages/sound_board.h"
#include "pages/sound_quiz.h"

namespace tid {

/// One page of a lesson, by its kind and settings.
using PageSettings = std::variant<SoundBoard, DragToBoxes, SoundQuiz, Karaoke>;

/// A lesson: its pages in order.
using Lesson = std::vector<PageSettings>;

inline PageFactory factoryOf(PageSettings settings) {
    return [settings = std::move(settings)](LessonModule& m) -> std::unique_ptr<Page> {
        return std::visit(
            [&m](const auto& s) -> std::unique_ptr<Page> {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, SoundBoard>) return std::make_unique<SoundBoardPage>(m, s);
                if constexpr (std::is_same_v<S, DragToBoxes>) return std::make_unique<DragToBoxesPage>(m, s);
                if constexpr (std::is_same_v<S, SoundQuiz>) return std::make_unique<SoundQuizPage>(m, s);
                if constexpr (std::is_same_v<S, Karaoke>) return std::make_unique<KaraokePage>(m, s);
            },
            settings);
    };
}

/// The module of a lesson, as the shell loads it.
inline ModuleFactory moduleOf(QString name, Lesson lesson) {
    return [name = std::move(name), lesson = std::move(lesson)](ModuleContext& c) -> std::unique_ptr<Module> {
        std::vector<PageFactory> pages;
        for (const auto& page : lesson) pages.push_back(factoryOf(page));
        return std::make_unique<LessonModule>(c, name, std::move(pages));
    };
}

}  // namespace tid
