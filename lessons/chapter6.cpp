// Chapter 6: a quarter past and a quarter to the hour, on the 12-hour and the 24-hour clock.
#include "lessons/chapter6.h"

#include "lessons/clock_time.h"

namespace tid {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kPrompt = QStringLiteral("speaker_tid_man/vadarklockan.mp3");

// Times said on the 12-hour clock: each card shows its dial and its words.
std::vector<Phrase> twelveHourPhrases(const std::vector<ClockTime>& times) {
    std::vector<Phrase> out;
    for (const ClockTime& t : times)
        out.push_back({t.recording(Naming::TwelveHour), {.word = t.words(), .art = t.dialArt()}});
    return out;
}

// Times said in 24-hour words: each card shows its dial, telling day from night, its words and its digits.
std::vector<Phrase> twentyFourHourPhrases(const std::vector<ClockTime>& times, Naming naming) {
    std::vector<Phrase> out;
    for (const ClockTime& t : times)
        out.push_back(
            {t.recording(naming), {.word = t.words24(), .sub = t.digits(), .art = t.dialArt(true)}});
    return out;
}

// A spoken prompt, then the phrases.
SoundBoard board(std::vector<Phrase> phrases, bool showNotepad = false) {
    const int columns = phrases.size() > 4 ? 2 : 1;
    return {.phrases = std::move(phrases), .prompt = kPrompt, .showNotepad = showNotepad, .columns = columns};
}

// A time said on the 12-hour clock is picked from twelve icons that show their dials alone.
SoundQuiz quiz(const std::vector<ClockTime>& times) {
    std::vector<QuizItem> items;
    for (const ClockTime& t : times)
        items.push_back({.file = t.recording(Naming::TwelveHour), .art = t.dialArt()});
    return {.items = items,
            .form = SoundQuiz::Form::TickHint,
            .hoverLook = false,
            .instruction = u("Lyssna. Tryck på rätt klocka."),
            .columns = 4,
            .iconSize = {172, 172}};
}

// Twelve dials onto twelve boxes that ask for their times in words with the part of the day; the hint
// gives each box its digits.
DragToBoxes dialsToBoxes(const std::vector<ClockTime>& times) {
    DragToBoxes page;
    for (const ClockTime& t : times) {
        page.answers.push_back(t.digits());
        page.tileFaces.push_back(t.dialArt(true));
        page.faces.push_back({.text = t.words() + u("\n") + t.partOfDay()});
    }
    page.instruction = u("Dra klockorna till rätt ruta. Tryck sedan på OK.");
    return pictureTiles(page);
}

std::vector<ClockTime> at(const std::vector<int>& hours, int minute) {
    std::vector<ClockTime> out;
    for (int h : hours) out.emplace_back(h % 24, minute);
    return out;
}

// The hours `from` and on, `count` of them, round the clock.
std::vector<int> hoursFrom(int from, int count) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) out.push_back((from + k) % 24);
    return out;
}

// The hours of the quiz icons: every hour on the 12-hour clock once.
const std::vector<int> kQuizHours{1, 12, 2, 3, 9, 4, 10, 6, 7, 11, 8, 5};

// The quarter before each of the named hours (1 to 12): "kvart i två" is 1:45.
std::vector<ClockTime> quarterTo(const std::vector<int>& named) {
    std::vector<ClockTime> out;
    for (int h : named) out.emplace_back((h + 11) % 12, 45);
    return out;
}

Lesson quarterPast() {
    return {
        board(twelveHourPhrases(at({2, 11, 5}, 15))),
        quiz(at(kQuizHours, 15)),
        board(twentyFourHourPhrases(at(hoursFrom(6, 12), 15), Naming::TwentyFour), true),
        dialsToBoxes(at(hoursFrom(6, 12), 15)),
    };
}

Lesson quarterTo() {
    // The evening and night hours of the tiles, 18 to 5, in the order of their boxes.
    const std::vector<int> evening{20, 4, 19, 21, 22, 0, 23, 1, 18, 2, 3, 5};
    return {
        board(twelveHourPhrases(quarterTo({2, 6, 4, 12, 7, 10}))),
        quiz(quarterTo(kQuizHours)),
        board(twentyFourHourPhrases(at(hoursFrom(17, 12), 45), Naming::TwentyFourTwoDigit), true),
        dialsToBoxes(at(evening, 45)),
        dialsToBoxes(at(evening, 15)),
    };
}

}  // namespace

std::map<QString, Lesson> chapter6() {
    return {
        {QStringLiteral("7_5_13"), quarterPast()},
        {QStringLiteral("7_5_15c"), quarterTo()},
    };
}

}  // namespace tid
