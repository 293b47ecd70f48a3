// Chapter 10: the course closes with a story of one day of Sara's, and questions on it.
#include "lessons/chapter10.h"

#include "platform/utf8.h"

namespace tid {

namespace {

// The story, in the words and clock times of the course, with Sara's pictures as the text reaches them.
Karaoke saraStory() {
    return {
        .recording = QStringLiteral("speaker_tid_man/readalong/sara.mp3"),
        .title = u("En dag med Sara"),
        .text = u("Sara vaknar halv sju på morgonen. Hon duschar och borstar tänderna. "
                  "Till frukost äter hon fil och flingor. Kvart över sju åker hon buss till jobbet. "
                  "Sara arbetar på ett kontor. Klockan fem på eftermiddagen går hon hem. "
                  "På kvällen lagar hon mat och studerar svenska. Klockan elva somnar hon. God natt, Sara!"),
        .pictures = {{u("vaknar"), u("act_wake_up")},
                     {u("duschar"), u("act_shower")},
                     {u("borstar"), u("act_brush_teeth")},
                     {u("frukost"), u("act_eat_breakfast")},
                     {u("åker"), u("act_ride_bus")},
                     {u("arbetar"), u("act_work")},
                     {u("eftermiddagen"), u("sky_afternoon")},
                     {u("lagar"), u("act_cook")},
                     {u("studerar"), u("act_study_swedish")},
                     {u("somnar"), u("act_fall_asleep")},
                     {u("natt"), u("act_sleep")}},
        .frames = 1032,
        .frameRate = 28.25,  // the story's close 0.9 s after its last word
        .atEnd = Karaoke::AtEnd::Stop,
    };
}

// A question with its recording (under speaker_tid_man/), its answers on buttons 0 to 2 and the number
// of the right one.
StoryQuestion ask(const char* question, const char* file, std::array<const char*, 3> answers, int right) {
    StoryQuestion q{.question = u(question), .recording = u("speaker_tid_man/%1.mp3").arg(u(file))};
    for (std::size_t k = 0; k < 3; ++k) q.answers[k] = u(answers[k]);
    q.key = q.answers[std::size_t(right)];
    return q;
}

Lesson closingStory() {
    return {
        saraStory(),
        StoryQuiz{
            .story = saraStory(),
            .questions =
                {
                    ask("När vaknar Sara?", "narvaknarsara", {"07:15", "06:30", "18:30"}, 1),
                    ask("Vad äter Sara till frukost?", "vadatersara",
                        {"Hon äter fil och flingor.", "Hon äter gröt.", "Hon äter ägg och bröd."}, 0),
                    ask("Hur åker Sara till jobbet?", "hurakersaratilljobbet",
                        {"Hon åker tåg.", "Hon åker buss.", "Hon åker bil."}, 1),
                    ask("Var arbetar Sara?", "vararbetarsara",
                        {"Hon arbetar i en affär.", "Hon arbetar på en skola.", "Hon arbetar på ett kontor."},
                        2),
                    ask("När går Sara hem?", "nargarsarahem", {"17:00", "05:00", "15:00"}, 0),
                    ask("Vad gör Sara på kvällen?", "vadgorsara",
                        {"Hon tränar.", "Hon studerar svenska.", "Hon tittar på tv."}, 1),
                },
        },
    };
}

}  // namespace

std::map<QString, Lesson> chapter10() { return {{QStringLiteral("7_7_1"), closingStory()}}; }

}  // namespace tid
