// Chapter 9: daily routines, each activity a short sentence about Sara's day.
#include "lessons/chapter9.h"

#include <span>

namespace tid {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

/// An activity of the day: the sentence that tells it, its verb, its recording and Sara's picture of it.
struct Activity {
    const char* sentence;
    const char* verb;
    const char* file;
    const char* picture;
};

/// The spoken prompt of the activity boards: "Vad gör du?"
constexpr const char* kWhatDoYouDo = "speaker_tid_fem/vadgordu.mp3";

QString recording(const Activity& a) { return u("speaker_tid_man/%1.mp3").arg(u(a.file)); }

std::vector<Phrase> spoken(std::span<const Activity> activities) {
    std::vector<Phrase> out;
    for (const Activity& a : activities) out.push_back({recording(a), {u(a.sentence), {}, u(a.picture)}});
    return out;
}

std::vector<QuizItem> heard(std::span<const Activity> activities) {
    std::vector<QuizItem> out;
    for (const Activity& a : activities) out.push_back({recording(a), u(a.sentence), u(a.picture)});
    return out;
}

// Everyday activities, two words each.
constexpr Activity kEveryday[] = {
    {"Jag arbetar.", "arbetar", "jagarbetar", "act_work"},
    {"Jag tränar.", "tränar", "jagtranar", "act_exercise"},
    {"Jag städar.", "städar", "jagstadar", "act_clean"},
    {"Jag diskar.", "diskar", "jagdiskar", "act_wash_dishes"},
    {"Jag läser.", "läser", "jaglaser", "act_read"},
    {"Jag sover.", "sover", "jagsover", "act_sleep"},
};

// Hear the sentences after the prompt, put each verb on its picture, pick each spoken sentence's picture.
Lesson everydayActivities() {
    std::vector<QString> verbs;
    std::vector<BoxFace> pictures;
    for (const Activity& a : kEveryday) {
        verbs.push_back(u(a.verb));
        pictures.push_back({u(a.picture), {}});
    }
    return {
        SoundBoard{.phrases = spoken(kEveryday), .prompt = u(kWhatDoYouDo), .columns = 1},
        DragToBoxes{.answers = verbs,
                    .faces = pictures,
                    .hintInCaption = true,
                    .dropAtGrabScale = false,
                    .shuffled = false,
                    .instruction = u("Dra orden till rätt bild. Tryck sedan på OK.")},
        SoundQuiz{.items = heard(kEveryday),
                  .countWrongs = false,
                  .rightKeepsHover = true,
                  .instruction = u("Lyssna. Tryck på rätt bild."),
                  .columns = 3,
                  .iconSize = {236, 220}},
    };
}

}  // namespace

std::map<QString, Lesson> chapter9() { return {{QStringLiteral("7_6_6"), everydayActivities()}}; }

}  // namespace tid
