// Chapter 8: the parts of the day and the hours each of them covers.
#include "lessons/chapter8.h"

#include "platform/utf8.h"

namespace tid {

namespace {

/// A part of the day: its name, the phrase that names it with its hours, the hours as digits, its
/// recording and its sky.
struct PartOfDay {
    const char* name;
    const char* phrase;
    const char* hours;
    const char* file;
    const char* sky;
};

// From morning to night, in the order of the day.
constexpr PartOfDay kPartsOfDay[] = {
    {"morgon", "sex till nio: morgon", "06–09", "sextillniomorgon", "sky_morning"},
    {"förmiddag", "nio till tolv: förmiddag", "09–12", "niotilltolvformiddag", "sky_forenoon"},
    {"eftermiddag", "tolv till arton: eftermiddag", "12–18", "tolvtillartoneftermiddag", "sky_afternoon"},
    {"kväll", "arton till tjugotvå: kväll", "18–22", "artontilltjugotvakvall", "sky_evening"},
    {"natt", "tjugotvå till sex: natt", "22–06", "tjugotvatillsexnatt", "sky_night"},
};

// Hear each part of the day with its hours; put the names on their skies and hours.
Lesson partsOfTheDay() {
    std::vector<Phrase> spoken;
    std::vector<QString> names;
    std::vector<BoxFace> skies;
    for (const PartOfDay& p : kPartsOfDay) {
        spoken.push_back({u("speaker_tid_man/%1.mp3").arg(u(p.file)), {u(p.phrase), u(p.hours), u(p.sky)}});
        names.push_back(u(p.name));
        skies.push_back({u(p.sky), u(p.hours)});
    }
    return {
        SoundBoard{.phrases = spoken, .columns = 1},
        DragToBoxes{.answers = names,
                    .faces = skies,
                    .hintInCaption = true,
                    .hintFadeInDelayed = true,
                    .grabScale = 1,
                    .hideOkAtSuccess = true,
                    .instruction = u("Dra orden till rätt bild. Tryck sedan på OK."),
                    .numberFrom = 1},
    };
}

}  // namespace

std::map<QString, Lesson> chapter8() { return {{QStringLiteral("7_6_1"), partsOfTheDay()}}; }

}  // namespace tid
