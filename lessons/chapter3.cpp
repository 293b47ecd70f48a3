// Chapter 3: the months with their numbers, the ordinal numbers and dates.
#include "lessons/chapter3.h"

#include "lessons/words.h"

namespace tid {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

std::vector<Phrase> spokenOrdinals(int first, int last) {
    std::vector<Phrase> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back({o.file, {o.word, o.short_, {}}});
    return out;
}

std::vector<QuizItem> ordinalQuiz(int first, int last) {
    std::vector<QuizItem> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back({o.file, QString::number(o.number)});
    return out;
}

std::vector<QString> writtenOrdinals(int first, int last) {
    std::vector<QString> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back(o.word);
    return out;
}

// Hear the ordinals, pick each spoken one's number, put the written ones on their numbers.
Lesson ordinalLesson(int first, int last) {
    return {
        SoundBoard{.phrases = spokenOrdinals(first, last)},
        SoundQuiz{.items = ordinalQuiz(first, last), .instruction = u("Lyssna. Tryck på rätt nummer.")},
        DragToBoxes{.answers = writtenOrdinals(first, last),
                    .captions = words::numbers(first, last),
                    .instruction = u("Dra orden till rätt nummer. Tryck sedan på OK.")},
    };
}

}  // namespace

Lesson monthNumbers() {
    std::vector<Phrase> spoken;
    std::vector<QString> names;
    for (const auto& m : words::months()) {
        spoken.push_back(
            {m.numbered, {m.name, QStringLiteral("%1").arg(m.number, 2, 10, QLatin1Char('0')), m.picture}});
        names.push_back(m.name);
    }
    return {
        SoundBoard{.phrases = spoken},
        DragToBoxes{.answers = names,
                    .captions = words::twoDigitNumbers(1, 12),
                    .instruction = u("Dra månaderna till rätt nummer. Tryck sedan på OK.")},
    };
}

Lesson firstToTenth() { return ordinalLesson(1, 10); }

Lesson eleventhToTwentieth() { return ordinalLesson(11, 20); }

Lesson twentyFirstToThirtyFirst() {
    Lesson lesson = ordinalLesson(21, 31);
    std::get<SoundQuiz>(lesson[1]).columns = 4;
    return lesson;
}

}  // namespace tid
