// Chapter 3: the months with their numbers, the ordinal numbers and dates.
#include "lessons/chapter3.h"

#include "lessons/words.h"
#include "platform/utf8.h"

namespace tid {

namespace {

// One card for each ordinal: its recording, the written word and the short form. The third face
// field, which holds the picture on the month cards, stays empty here.
std::vector<Phrase> spokenOrdinals(int first, int last) {
    std::vector<Phrase> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back({o.file, {o.word, o.short_, {}}});
    return out;
}

// The quiz shows plain digits, so the learner has to turn the spoken ordinal into a number: the
// item for the third ordinal is labelled "3".
std::vector<QuizItem> ordinalQuiz(int first, int last) {
    std::vector<QuizItem> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back({o.file, QString::number(o.number)});
    return out;
}

// Only the words, in the order of `words::ordinals`. The drag page pairs them with its number
// captions by position, so nothing may be skipped or sorted here.
std::vector<QString> writtenOrdinals(int first, int last) {
    std::vector<QString> out;
    for (const auto& o : words::ordinals(first, last)) out.push_back(o.word);
    return out;
}

// Hear the ordinals, pick each spoken one's number (from `columns` columns of numbers), put the written
// ones on their numbers.
Lesson ordinalLesson(int first, int last, int columns = 5) {
    // All three pages are built from the same `first` and `last`. On the drag page the answers and
    // the captions are separate lists, and a different range for one of them would put words on
    // wrong numbers.
    return {
        SoundBoard{.phrases = spokenOrdinals(first, last)},
        SoundQuiz{.items = ordinalQuiz(first, last),
                  .instruction = u("Lyssna. Tryck på rätt nummer."),
                  .columns = columns},
        DragToBoxes{.answers = writtenOrdinals(first, last),
                    .captions = words::numbers(first, last),
                    .fullEntry = false,
                    .instruction = u("Dra orden till rätt nummer. Tryck sedan på OK.")},
    };
}

// Hear the months with their numbers, then drag the names onto the numbers. Both lists are filled
// in one pass, so they share the order of `words::months()`.
Lesson monthNumbers() {
    std::vector<Phrase> spoken;
    std::vector<QString> names;
    for (const auto& m : words::months()) {
        // The number is padded to two digits, so month 3 reads "03", the same style as the
        // captions of the drag page.
        spoken.push_back(
            {m.numbered, {m.name, QStringLiteral("%1").arg(m.number, 2, 10, QLatin1Char('0')), m.picture}});
        names.push_back(m.name);
    }
    // Box k carries number k from 01 to 12, which is right only while the months come in calendar
    // order.
    return {
        SoundBoard{.phrases = spoken},
        DragToBoxes{.answers = names,
                    .captions = words::twoDigitNumbers(1, 12),
                    .instruction = u("Dra månaderna till rätt nummer. Tryck sedan på OK.")},
    };
}

// The usual ordinal pages with two more appended; pages run in the order they are pushed. Four
// columns lay the eleven numbers out in rows of 4, 4 and 3.
Lesson twentyFirstToThirtyFirst() {
    Lesson lesson = ordinalLesson(21, 31, 4);
    // A read-along about dates, then ten spoken dates, close to each other, to tell apart.
    lesson.push_back(Karaoke{
        .recording = QStringLiteral("speaker_tid_man/readalong/datum.mp3"),
        .title = u("Datum"),
        .text = u("I dag är det den 21 mars. Sara tittar i sin kalender. Hennes mamma fyller år den 23 mars. "
                  "Hennes bror fyller år den 31 maj. Sara har semester från den 26 juni till den 28 juli. "
                  "Hennes kurs i svenska slutar den 29 maj, och den börjar igen den 22 augusti. "
                  "Julafton är den 24 december. När fyller du år?"),
        .frameRate = 24.75,  // the navigation 0.9 s after the last word
    });
    // Recording, then label. The paths are written out because their names follow no single
    // pattern: "3ejuni2024" has an "e" after the day, "13juni2024" has none. Several labels differ
    // in one digit, as 12 and 2 maj, or 22 maj 2024 and 2025.
    const char* dates[][2] = {
        {"speaker_tid_man/21amars2024.mp3", "21 mars 2024"},
        {"speaker_tid_fem/23emars2024.mp3", "23 mars 2024"},
        {"speaker_tid_man/12emaj2024.mp3", "12 maj 2024"},
        {"speaker_tid_man/2amaj2024.mp3", "2 maj 2024"},
        {"speaker_tid_fem/22amaj2025.mp3", "22 maj 2025"},
        {"speaker_tid_man/22amaj2024.mp3", "22 maj 2024"},
        {"speaker_tid_man/24edecXXXX.mp3", "24 december"},
        {"speaker_tid_fem/3ejuni2024.mp3", "3 juni 2024"},
        {"speaker_tid_man/13juni2024.mp3", "13 juni 2024"},
        {"speaker_tid_man/30ejuni2024.mp3", "30 juni 2024"},
    };
    std::vector<QuizItem> items;
    for (const auto& d : dates) items.push_back({QString::fromLatin1(d[0]), u(d[1])});
    // Wide, low icons hold a line of text each; ten dates in two columns make five rows.
    lesson.push_back(SoundQuiz{.items = items,
                               .form = SoundQuiz::Form::TickHint,
                               .instruction = u("Lyssna. Tryck på rätt datum."),
                               .columns = 2,
                               .iconSize = {320, 92}});
    return lesson;
}

}  // namespace

// Each call builds the lessons afresh. Keys must differ, since a map built from a list keeps just
// one entry for a repeated key.
std::map<QString, Lesson> chapter3() {
    return {
        {QStringLiteral("7_4_1"), monthNumbers()},
        {QStringLiteral("7_4_3"), ordinalLesson(1, 10)},
        {QStringLiteral("7_4_6"), ordinalLesson(11, 20)},
        {QStringLiteral("7_4_9"), twentyFirstToThirtyFirst()},
    };
}

}  // namespace tid
