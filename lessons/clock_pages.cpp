#include "lessons/clock_pages.h"

#include "platform/utf8.h"

namespace tid {

Art dialArt(ClockTime time, bool dayNight) {
    return [face = time.dial(dayNight)](Node& parent, QRectF box) { look::clockFace(parent, box, face); };
}

SoundBoard clockBoard(const std::vector<ClockTime>& times, Naming naming, bool firstPage,
                      const std::function<int(ClockTime)>& take) {
    const bool twelve = naming == Naming::TwelveHour;
    // On the 12-hour clock two columns keep the dials large from five cards on. A time of the whole day
    // takes one line of its own, its words with the part of the day and its digits at the end.
    SoundBoard board{.prompt = QStringLiteral("speaker_tid_man/vadarklockan.mp3"),
                     .showNotepad = !firstPage,
                     .hideHint = !firstPage,
                     .columns = twelve && times.size() > 4 ? 2 : 1};
    for (const ClockTime& t : times)
        board.phrases.push_back({t.recording(naming, take ? take(t) : 1),
                                 {.word = twelve ? t.words() : t.wordsOfDay(),
                                  .sub = twelve ? QString() : t.digits(),
                                  .art = dialArt(t, !twelve)}});
    return board;
}

SoundQuiz clockQuiz(const std::vector<ClockTime>& times, Naming naming) {
    // Twelve dials stand in three rows of four; more, as the eighteen of the last clock quiz, in rows of
    // five.
    const bool many = times.size() > 12;
    SoundQuiz quiz{.form = SoundQuiz::Form::TickHint,
                   .hoverLook = false,
                   .instruction = u("Lyssna. Tryck på rätt klocka."),
                   .columns = many ? 5 : 4,
                   .iconSize = many ? QSizeF(140, 140) : QSizeF(168, 168)};
    for (const ClockTime& t : times) quiz.items.push_back({.file = t.recording(naming), .art = dialArt(t)});
    return quiz;
}

ListenAndPick clockPick(const std::vector<ClockTime>& times, Naming naming) {
    ListenAndPick pick{.segment = WrongSegment::Pulse3, .instruction = u("Lyssna. Tryck på rätt klocka.")};
    for (const ClockTime& t : times) pick.items.push_back({t.recording(naming), {.art = dialArt(t)}});
    return pick;
}

DragToBoxes clockTiles(const std::vector<ClockTime>& times) {
    DragToBoxes page{.instruction = u("Dra klockorna till rätt ruta. Tryck sedan på OK.")};
    for (const ClockTime& t : times) {
        page.answers.push_back(t.digits());
        page.tileFaces.push_back(dialArt(t, true));
        page.hints.push_back(t.digits());
        page.faces.push_back({.text = t.words() + u("\n") + t.partOfDay()});
    }
    return pictureTiles(std::move(page));
}

std::vector<ClockTime> at(const std::vector<int>& hours, int minute) {
    std::vector<ClockTime> out;
    for (int h : hours) out.emplace_back(h, minute);
    return out;
}

std::vector<ClockTime> hourly(ClockTime first) {
    std::vector<ClockTime> out;
    for (int k = 0; k < 12; ++k) out.emplace_back((first.hour() + k) % 24, first.minute());
    return out;
}

std::vector<ClockTime> boxTimes(ClockTime first) {
    const std::vector<ClockTime> frames = hourly(first);
    std::vector<ClockTime> out;
    for (int f : {3, 11, 2, 4, 5, 7, 6, 8, 1, 9, 10, 12}) out.push_back(frames[f - 1]);
    return out;
}

}  // namespace tid
