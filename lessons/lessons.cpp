#include "lessons/lessons.h"

#include "lessons/chapter3.h"

namespace tid {

const std::map<QString, Lesson>& lessons() {
    static const std::map<QString, Lesson> all{
        {QStringLiteral("7_4_1"), monthNumbers()},
        {QStringLiteral("7_4_3"), firstToTenth()},
        {QStringLiteral("7_4_6"), eleventhToTwentieth()},
        {QStringLiteral("7_4_9"), twentyFirstToThirtyFirst()},
    };
    return all;
}

std::map<QString, ModuleFactory> lessonModules() {
    std::map<QString, ModuleFactory> modules;
    for (const auto& [name, lesson] : lessons()) modules[name] = moduleOf(name, lesson);
    return modules;
}

std::vector<QString> recordingsOf(const Lesson& lesson) {
    std::vector<QString> out;
    for (const PageSettings& page : lesson)
        std::visit(
            [&out](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, SoundBoard>) {
                    if (!s.prompt.isEmpty()) out.push_back(s.prompt);
                    for (const auto& p : s.phrases) out.push_back(p.file);
                } else if constexpr (std::is_same_v<S, SoundQuiz>) {
                    for (const auto& i : s.items) out.push_back(i.file);
                } else if constexpr (std::is_same_v<S, Karaoke>) {
                    out.push_back(s.recording);
                }
            },
            page);
    return out;
}

}  // namespace tid
