#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "pages/drag_to_boxes.h"
#include "pages/karaoke.h"
#include "pages/lesson.h"
#include "pages/letter_tiles.h"
#include "pages/listen_and_pick.h"
#include "pages/missing_letter.h"
#include "pages/phrase_builder.h"
#include "pages/sound_board.h"
#include "pages/sound_quiz.h"
#include "pages/story_quiz.h"
#include "pages/word_split.h"
#include "pages/word_to_picture.h"

namespace tid {

/// The page kinds of the course. Each kind is one page class with its `Settings`, and beside it the
/// overloads `makePage` (its page from its settings) and `recordings` (what it plays), so that a kind
/// missing either does not compile.
template <class... Kinds>
struct KindList {
    using Settings = std::variant<typename Kinds::Settings...>;
    /// Calls fn with a pointer to the page as its own kind (or with none when it is no page of the list).
    template <class Fn>
    static void visit(Page& page, Fn&& fn) {
        (void)((dynamic_cast<Kinds*>(&page) ? (fn(*dynamic_cast<Kinds*>(&page)), true) : false) || ...);
    }
};
// clang-format off
using PageKinds = KindList<
    SoundBoardPage,
    DragToBoxesPage,
    SoundQuizPage,
    KaraokePage,
    LetterTilesPage,
    WordSplitPage,
    PhraseBuilderPage,
    MissingLetterPage,
    StoryQuizPage,
    ListenAndPickPage,
    WordToPicturePage>;
// clang-format on

/// One page of a lesson, by its kind and settings.
using PageSettings = PageKinds::Settings;

/// A lesson: its pages in order.
using Lesson = std::vector<PageSettings>;

inline PageFactory factoryOf(PageSettings settings) {
    return [settings = std::move(settings)](LessonModule& m) {
        return std::visit([&m](const auto& s) -> std::unique_ptr<Page> { return makePage(m, s); }, settings);
    };
}

/// The recordings a lesson plays, as paths under assets/, in page order.
inline std::vector<QString> recordingsOf(const Lesson& lesson) {
    std::vector<QString> out;
    for (const PageSettings& page : lesson)
        for (QString& file : std::visit([](const auto& s) { return recordings(s); }, page))
            out.push_back(std::move(file));
    return out;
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
