#pragma once

#include <QStringList>

#include <cstddef>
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
#include "platform/trace.h"

namespace tid {

/// The page kinds of the course. Each kind is one page class with its `Settings`, and beside it the
/// overloads `makePage` (its page from its settings), `recordings` (what it plays) and `check` (what keeps
/// a page of those settings from working), so that a kind missing any of them does not compile.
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

/// What keeps a page from working, in plain English; nothing when it works.
inline QStringList checkOf(const PageSettings& page) {
    return std::visit([](const auto& s) { return check(s); }, page);
}

/// What keeps the pages of a lesson from working, a line a problem: "page 3: no sentences".
inline QStringList checkOf(const Lesson& lesson) {
    QStringList out;
    if (lesson.empty()) out << QStringLiteral("no pages");
    for (std::size_t p = 0; p < lesson.size(); ++p)
        for (const QString& problem : checkOf(lesson[p]))
            out << QStringLiteral("page %1: %2").arg(QString::number(p + 1), problem);
    return out;
}

/// The module of a lesson, as the shell loads it. A page that cannot work is left out, with a line in the
/// trace log, so that it never runs past its limits; a lesson with no page left makes no module, and the
/// shell opens none.
inline ModuleFactory moduleOf(QString name, Lesson lesson) {
    Lesson working;
    for (std::size_t p = 0; p < lesson.size(); ++p) {
        if (const QStringList problems = checkOf(lesson[p]); !problems.isEmpty())
            TID_WARN << QStringLiteral("lesson %1 leaves out page %2: %3")
                            .arg(name, QString::number(p + 1), problems.join(QStringLiteral("; ")));
        else
            working.push_back(std::move(lesson[p]));
    }
    if (working.empty()) return [](ModuleContext&) { return std::unique_ptr<Module>(); };
    return
        [name = std::move(name), lesson = std::move(working)](ModuleContext& c) -> std::unique_ptr<Module> {
            std::vector<PageFactory> pages;
            for (const auto& page : lesson) pages.push_back(factoryOf(page));
            return std::make_unique<LessonModule>(c, name, std::move(pages));
        };
}

}  // namespace tid
