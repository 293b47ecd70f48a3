// Chapter 1: the weekdays, the first lesson of the course.
#include "lessons/chapter1.h"

#include <QStringList>

#include "lessons/read_alongs.h"
#include "lessons/words.h"
#include "platform/utf8.h"

namespace tid {

namespace {

const words::Weekday& day(int number) { return words::weekdays()[number - 1]; }

// Hear each day with its week, find the day of a week, put the days in order, spell them, then read
// along with Sara's week.
Lesson weekdays() {
    std::vector<Phrase> spoken;
    QStringList names;
    std::vector<TileWord> spelt;
    for (const words::Weekday& d : words::weekdays()) {
        spoken.push_back({d.recording, {d.name, {}, d.picture}});
        names.push_back(d.name);
        spelt.push_back({d.name, {}, d.recording, {}});
    }
    // Every day but Wednesday, out of the week's order; each with two other days to tell it from.
    const int asked[][3] = {{5, 4, 1}, {2, 4, 7}, {7, 6, 3}, {1, 5, 2}, {6, 7, 3}, {4, 2, 6}};
    std::vector<PictureQuestion> questions;
    for (const auto& [right, other1, other2] : asked)
        questions.push_back({day(right).name,
                             {day(other1).name, day(other2).name},
                             day(right).picture,
                             day(right).recording});
    return {
        SoundBoard{.phrases = spoken, .head = day(1).recording, .lockInput = false, .columns = 1},
        WordToPicture{.questions = questions},
        PhraseBuilder{.sentences = {{names.join(QLatin1Char(' '))}},
                      .form = PhraseBuilder::Form::SingleSequence,
                      .instruction = u("Lägg veckodagarna i rätt ordning. Tryck sedan på OK.")},
        LetterTiles{.words = spelt,
                    .form = LetterTiles::Form::SlotText,
                    .instruction = u("Lyssna och bygg ordet. Tryck sedan på OK.")},
        weekdaysReadAlong(),
    };
}

}  // namespace

std::map<QString, Lesson> chapter1() { return {{QStringLiteral("7_2_1"), weekdays()}}; }

}  // namespace tid
