// Chapter 2: the months and the seasons.
#include "lessons/chapter2.h"

#include "lessons/read_alongs.h"
#include "lessons/words.h"
#include "platform/utf8.h"

namespace tid {

namespace {

const words::Month& month(int number) { return words::months()[number - 1]; }

// One drag page of the months' run: the names of three months onto boxes that show each month's number
// and picture.
DragToBoxes monthsOntoPictures(const std::vector<int>& numbers, bool firstOfRun) {
    DragToBoxes page{.instruction = u("Dra månaderna till rätt bild. Tryck sedan på OK.")};
    for (int n : numbers) {
        page.answers.push_back(month(n).name);
        page.faces.push_back({month(n).picture, words::twoDigitNumbers(n, n).front()});
    }
    return inPageRun(std::move(page), firstOfRun);
}

// Each month with one letter left out: the letter at this place of its name, counted from 1.
GapItem monthGap(int number, int place) {
    const words::Month& m = month(number);
    return {.pre = m.name.left(place - 1),
            .letter = m.name.mid(place - 1, 1),
            .post = m.name.mid(place),
            .file = m.plain};
}

Lesson months() {
    std::vector<Phrase> spoken;
    for (const auto& m : words::months()) spoken.push_back({m.plain, {.word = m.name, .picture = m.picture}});
    const int gaps[] = {3, 5, 1, 4, 3, 2, 4, 2, 6, 3, 5, 8};
    std::vector<GapItem> gapped;
    for (int n = 1; n <= 12; ++n) gapped.push_back(monthGap(n, gaps[n - 1]));
    return {
        monthsReadAlong(),
        monthsOntoPictures({2, 4, 10}, true),
        monthsOntoPictures({12, 3, 8}, false),
        monthsOntoPictures({6, 9, 1}, false),
        monthsOntoPictures({5, 7, 11}, false),
        ListenAndPick{.items = spoken,
                      .countWrongs = false,
                      .hideNotepad = false,
                      .instruction = u("Lyssna. Tryck på rätt månad.")},
        MissingLetter{.items = gapped, .form = MissingLetter::Form::LowerCaseOnly},
    };
}

Lesson seasons() {
    std::vector<Phrase> board;
    // The board goes from winter: vinter, höst, vår, sommar.
    for (int k : {3, 2, 0, 1}) {
        const words::Season& s = words::seasons()[k];
        board.push_back({s.file, {.word = s.name, .picture = s.picture}});
    }
    std::vector<Phrase> pictured;
    std::vector<TileWord> spelt;
    for (const auto& s : words::seasons()) {
        pictured.push_back({s.file, {.picture = s.picture}});
        spelt.push_back({.word = s.name, .recording = s.file, .picture = s.picture});
    }
    return {
        SoundBoard{.phrases = board, .lockInput = false, .columns = 1},
        ListenAndPick{.items = pictured, .instruction = u("Lyssna. Tryck på rätt bild.")},
        LetterTiles{.words = spelt,
                    .form = LetterTiles::Form::WordOnly,
                    .instruction = u("Tryck på högtalaren. Bygg ordet och tryck på OK.")},
    };
}

}  // namespace

std::map<QString, Lesson> chapter2() {
    return {
        {QStringLiteral("7_3_1"), months()},
        {QStringLiteral("7_3_5"), seasons()},
    };
}

}  // namespace tid
