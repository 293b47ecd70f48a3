/*
 * Builds the settings of two read-alongs, each a recording, its text, its pictures and its timing.
 * The pictures come from the word lists, in the order in which the text names them.
 */
#include "lessons/read_alongs.h"

#include "lessons/words.h"
#include "platform/utf8.h"

namespace tid {

Karaoke weekdaysReadAlong() {
    std::vector<StoryPicture> days;
    for (const words::Weekday& d : words::weekdays()) days.push_back({d.name, d.picture});
    // The list gets an eighth entry because the text names måndag twice. Pushing a vector's own
    // element is allowed even when the push reallocates.
    days.push_back(days.front());  // "Sedan är det måndag igen."
    // 1462 frames at 31.5 a second make about 46.4 seconds.
    return {
        .recording = QStringLiteral("speaker_tid_man/readalong/veckan.mp3"),
        .title = u("Saras vecka"),
        .text =
            u("En vecka har sju dagar. Det här är Saras vecka. På måndag arbetar Sara. Hon arbetar på ett "
              "kontor. På tisdag arbetar hon också. På onsdag studerar hon svenska. På torsdag tränar hon. "
              "På fredag handlar hon mat. Sedan träffar hon en vän. På lördag städar hon och lagar mat. "
              "På söndag läser hon en bok. På kvällen tittar hon på tv. Sedan är det måndag igen. "
              "Vilken dag är det i dag?"),
        .pictures = std::move(days),
        .frames = 1462,
        .frameRate = 31.5,  // the navigation 0.9 s after the last word
    };
}

Karaoke monthsReadAlong() {
    std::vector<StoryPicture> months;
    for (const words::Month& m : words::months()) months.push_back({m.name, m.picture});
    // 523 frames at 25 a second make about 20.9 seconds; naviFrame lies 12 frames, about half a
    // second, before the last one.
    return {
        .recording = QStringLiteral("speaker_tid_man/readalong/manader.mp3"),
        .title = u("Årets månader"),
        .text = u(
            "Ett år har tolv månader. Den första är januari. Sedan kommer februari, mars, april, maj, juni, "
            "juli, augusti, september, oktober, november och december."),
        .pictures = std::move(months),
        .frames = 523,
        .frameRate = 25,  // the navigation 1.1 s after the last word
        .atEnd = Karaoke::AtEnd::Done,
        .naviFrame = 511,
    };
}

}  // namespace tid
