// Chapter 9: daily routines, each activity a short sentence that the speaker says of himself.
#include "lessons/chapter9.h"

#include "platform/utf8.h"

#include <QStringList>

#include <span>

namespace tid {

namespace {

/// An activity of the day: the sentence that tells it, its verb, its recording and its picture.
struct Activity {
    const char* sentence;
    const char* verb;
    const char* file;
    const char* picture;
};

/// The spoken prompt of the activity boards: "Vad gör du?"
constexpr const char* kWhatDoYouDo = "speaker_tid_fem/vadgordu.mp3";

QString recording(const Activity& a) { return u("speaker_tid_man/%1.mp3").arg(u(a.file)); }

// The sentences are the man's, so the person in their pictures is the man: the variant of each activity's
// picture.
QString manPicture(const Activity& a) { return u(a.picture) + u("_man"); }

std::vector<Phrase> spoken(std::span<const Activity> activities) {
    std::vector<Phrase> out;
    for (const Activity& a : activities) out.push_back({recording(a), {u(a.sentence), {}, manPicture(a)}});
    return out;
}

std::vector<QuizItem> heard(std::span<const Activity> activities) {
    std::vector<QuizItem> out;
    for (const Activity& a : activities) out.push_back({recording(a), u(a.sentence), manPicture(a)});
    return out;
}

// The morning, S1 to S6 in the order of the board.
constexpr Activity kMorning[] = {
    {"Jag vaknar.", "vaknar", "jagvaknar", "act_wake_up"},
    {"Jag duschar.", "duschar", "jagduschar", "act_shower"},
    {"Jag borstar tänderna.", "borstar", "jagborstartanderna", "act_brush_teeth"},
    {"Jag klär på mig.", "klär", "jagklar", "act_get_dressed"},
    {"Jag äter frukost.", "äter", "jagater", "act_eat_breakfast"},
    {"Jag åker buss.", "åker", "jagaker", "act_ride_bus"},
};

// The sentence with its verb replaced by one blank for each letter: "Jag _ _ _ _ frukost."
QString gapped(const Activity& a) {
    QStringList blanks;
    for (int k = 0; k < u(a.verb).size(); ++k) blanks << QStringLiteral("_");
    return u(a.sentence).replace(u(a.verb), blanks.join(QLatin1Char(' ')));
}

// Hear the morning after the prompt, build each verb from its letters, then split the sentences into words.
Lesson morningRoutine() {
    std::vector<TileWord> words;
    for (int s : {5, 2, 4, 3, 6, 1}) {
        const Activity& a = kMorning[s - 1];
        words.push_back({u(a.verb), gapped(a), recording(a), manPicture(a)});
    }
    std::vector<QString> sentences;
    for (int s : {5, 2, 4, 1, 6}) sentences.push_back(u(kMorning[s - 1].sentence));
    return {
        SoundBoard{.phrases = spoken(kMorning), .prompt = u(kWhatDoYouDo), .columns = 1},
        LetterTiles{.words = words},
        WordSplit{.sentences = sentences},
    };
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
        pictures.push_back({manPicture(a), {}});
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

// Activities of the afternoon and evening, S1 to S6 in the order of the board.
constexpr Activity kEvening[] = {
    {"Jag träffar en vän.", "träffar", "jagtraffar", "act_meet_friend"},
    {"Jag handlar.", "handlar", "jaghandlar", "act_shop"},
    {"Jag lagar mat.", "lagar", "jaglagar", "act_cook"},
    {"Jag tittar på tv.", "tittar", "jagtittar", "act_watch_tv"},
    {"Jag studerar svenska.", "studerar", "jagstuderar", "act_study_swedish"},
    {"Jag somnar.", "somnar", "jagsomnar", "act_fall_asleep"},
};

// A sentence of kEvening with one letter left out: the text before it, the letter, the text after it.
GapItem gap(int sentence, const char* pre, const char* letter, const char* post,
            const char* picture = nullptr) {
    const Activity& a = kEvening[sentence - 1];
    return {u(pre), u(letter), u(post), recording(a), picture ? u(picture) : manPicture(a)};
}

// Hear the sentences after the prompt, build each from its words, then write the letter each lacks.
Lesson eveningActivities() {
    std::vector<PhraseRow> rows;
    for (int s : {1, 2, 5, 4, 3, 6}) {
        const Activity& a = kEvening[s - 1];
        rows.push_back({u(a.sentence), manPicture(a), recording(a)});
    }
    // Items 8 to 12 share one picture: by then the learner writes what is heard.
    const char* listen = "listen_write";
    return {
        SoundBoard{.phrases = spoken(kEvening), .prompt = u(kWhatDoYouDo), .columns = 1},
        PhraseBuilder{.sentences = rows},
        MissingLetter{.items =
                          {
                              gap(2, "Jag ha", "n", "dlar."),
                              gap(1, "Jag träffar en v", "ä", "n."),
                              gap(3, "Jag lagar ma", "t", "."),
                              gap(4, "Jag tittar p", "å", " tv."),
                              gap(5, "Jag stu", "d", "erar svenska."),
                              gap(6, "Jag somna", "r", ""),
                              gap(2, "", "J", "ag handlar."),
                              gap(1, "Jag t", "r", "äffar en vän.", listen),
                              gap(3, "Jag la", "g", "ar mat.", listen),
                              gap(4, "Jag tittar på t", "v", ".", listen),
                              gap(5, "Jag studerar svens", "k", "a.", listen),
                              gap(6, "Jag so", "m", "nar.", listen),
                          }},
    };
}

}  // namespace

std::map<QString, Lesson> chapter9() {
    return {
        {QStringLiteral("7_6_3"), morningRoutine()},
        {QStringLiteral("7_6_6"), everydayActivities()},
        {QStringLiteral("7_6_9"), eveningActivities()},
    };
}

}  // namespace tid
