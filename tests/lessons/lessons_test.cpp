// The lessons as data: every page within its kind's limits, and one lesson for each part of the chapter
// list.
#include <algorithm>

#include "lessons/lessons.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tests/platform/warnings.h"

namespace tid::test {
namespace {

static_assert(std::tuple_size_v<decltype(ShellScreen::markers)> == kPointMarkers,
              "a page offers at most as many points as the shell has markers");

std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

TEST(Lessons, EveryPageOfTheCourseKeepsWithinItsKindsLimits) {
    ASSERT_FALSE(lessons().empty());
    for (const auto& [name, lesson] : lessons()) EXPECT_EQ(lines(checkOf(lesson)), "") << name.toStdString();
}

TEST(Lessons, EachIsThePartOfOneEntryOfTheChapterListAndEachEntryHasOne) {
    std::vector<QString> listed;
    for (const QString& module : shippedModules())
        if (module != QStringLiteral("meny")) listed.push_back(module);
    std::vector<QString> built;
    for (const auto& [name, lesson] : lessons()) built.push_back(name);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, built);  // both sorted; a module listed twice shows as a difference too
}

const Phrase kPhrase{QStringLiteral("speaker_tid_man/vadarklockan.mp3"), {.word = QStringLiteral("ett")}};

PhraseRow row(const char* text) { return {.text = u(text)}; }

StoryQuestion question(const char* key) {
    return {.question = u("Vad gör Sara?"),
            .recording = QStringLiteral("speaker_tid_fem/fraga1.mp3"),
            .answers = {u("Hon sover."), u("Hon äter."), u("Hon läser.")},
            .key = u(key)};
}

// Settings that break a page, each with what its kind's check says of them.
struct BadPage {
    const char* what;
    PageSettings page;
    const char* problems;
};

std::vector<BadPage> badPages() {
    std::vector<QString> many(31, u("ord"));
    std::vector<TileFace> faces(13, pictureFace(QStringLiteral("act_work")));
    const Karaoke story{.recording = QStringLiteral("speaker_tid_fem/readalong/sara.mp3")};
    return {
        {"a board of no phrases", SoundBoard{}, "no phrases"},
        {"a board of no columns", SoundBoard{.phrases = {kPhrase}, .columns = 0},
         "0 columns of cards: at least 1"},
        {"labels without boxes", DragToBoxes{}, "no labels"},
        {"31 labels", DragToBoxes{.answers = many}, "31 points: the point row holds 30"},
        {"tiles of too few faces", DragToBoxes{.answers = {u("a"), u("b")}, .tileFaces = {faces[0]}},
         "1 tile faces for 2 labels: one each or none"},
        {"more captions than boxes", DragToBoxes{.answers = {u("a")}, .captions = {u("1"), u("2")}},
         "2 captions for 1 labels: at most one each"},
        {"homes for some labels", DragToBoxes{.answers = {u("a"), u("b")}, .homes = {{100, 1000}}},
         "1 homes for 2 labels: one each or none"},
        {"thirteen picture tiles",
         DragToBoxes{.answers = std::vector<QString>(13, u("12:00")), .tileFaces = faces},
         "13 picture tiles: a page holds 12"},
        {"boxes in no columns", DragToBoxes{.answers = {u("a")}, .boxColumns = 0, .labelColumns = -1},
         "0 columns of boxes: at least 1\n-1 columns of labels: at least 1"},
        {"a quiz of nothing", SoundQuiz{.columns = 0, .iconSize = {}},
         "no items\n0 columns of icons: at least 1\nicons of no size"},
        {"a read-along without its recording", Karaoke{}, "no recording"},
        {"a read-along whose speech starts after its end",
         Karaoke{.recording = story.recording, .frames = 10},
         "the speech starts at frame 20 of a clip of 10 frames"},
        {"a read-along that never shows the navigation",
         Karaoke{.recording = story.recording, .atEnd = Karaoke::AtEnd::Done},
         "the navigation comes at frame 0 of a clip of 980 frames"},
        {"letter tiles of no words", LetterTiles{}, "no words"},
        {"a word of eight letters", LetterTiles{.words = {{.word = u("kalender")}, {.word = u("")}}},
         "word 1 (kalender) has 8 letters: the page has places for 7\nword 2 is empty"},
        {"a word longer than its places",
         LetterTiles{.words = {{.word = u("maj")}}, .markers = {{0, 0}, {80, 0}}},
         "word 1 (maj) has 3 letters: the page has places for 2"},
        {"sentences of one and five words", WordSplit{.sentences = {u("Jag"), u("Jag äter en god frukost.")}},
         "sentence 1 has 1 words: a sentence has 2 to 4\nsentence 2 has 5 words: a sentence has 2 to 4"},
        {"a sentence longer than the row",
         WordSplit{.sentences = {u("Mormorsmorbröderna promenerar tillsammans.")}},
         "sentence 1 has 40 letters: the row holds 32"},
        {"a six-word sentence",
         PhraseBuilder{.sentences = {row("Jag äter frukost."), row("Jag äter en god frukost nu.")}},
         "sentence 2 has 6 words: a row holds 2 to 5"},
        {"a one-word sentence", PhraseBuilder{.sentences = {row("Jag.")}},
         "sentence 1 has 1 words: a row holds 2 to 5"},
        {"a sequence longer than the page",
         PhraseBuilder{.sentences = {row("1 2 3 4 5 6 7 8 9 10")},
                       .form = PhraseBuilder::Form::SingleSequence},
         "sentence 1 has 10 words: a row holds 2 to 9"},
        {"two single sequences",
         PhraseBuilder{.sentences = {row("a b"), row("c d")}, .form = PhraseBuilder::Form::SingleSequence},
         "2 sequences: the single sequence is one"},
        {"no sentences to build", PhraseBuilder{}, "no sentences"},
        {"gaps of no letter, two letters and a digit",
         MissingLetter{.items = {{.letter = u("")}, {.letter = u("ar")}, {.letter = u("1")}}},
         "item 1 leaves out \"\": a gap holds one letter\nitem 2 leaves out \"ar\": a gap holds one letter\n"
         "item 3 leaves out \"1\", which cannot be typed"},
        {"a capital where only lower case is typed",
         MissingLetter{.items = {{.pre = u(""), .letter = u("J"), .post = u("ag")}},
                       .form = MissingLetter::Form::LowerCaseOnly},
         "item 1 leaves out \"J\", which cannot be typed"},
        {"a question whose key is no answer",
         StoryQuiz{.story = story, .questions = {question("Hon läser."), question("Hon dansar.")}},
         "question 2: its key \"Hon dansar.\" is none of its answers"},
        {"a quiz of a story without its recording", StoryQuiz{.questions = {question("Hon sover.")}},
         "the story: no recording"},
        {"nothing to pick", ListenAndPick{.columns = -1}, "no items\n-1 columns of cards"},
        {"no picture to name", WordToPicture{}, "no questions"},
        {"a word offered twice",
         WordToPicture{.questions = {{.word = u("måndag"), .others = {u("tisdag"), u("måndag")}}}},
         "question 1: its three cards need three words"},
    };
}

TEST(Lessons, EachKindsCheckNamesWhatBreaksItsPage) {
    for (const BadPage& c : badPages()) EXPECT_EQ(lines(checkOf(c.page)), c.problems) << c.what;
    EXPECT_EQ(lines(checkOf(Lesson{})), "no pages");
    EXPECT_EQ(lines(checkOf(Lesson{SoundBoard{.phrases = {kPhrase}}, WordToPicture{}})),
              "page 2: no questions");
}

// The program never runs a page past its limits: the lesson leaves it out, and says so once.
TEST(Lessons, APageThatCannotWorkIsLeftOutWithALineInTheTraceLog) {
    Clock clock;
    Stage stage{clock};
    Audio audio{clock, QString::fromUtf8(TID_DATA)};
    Random random{1};
    ModuleContext context{stage, clock, audio, random};
    Warnings warnings;
    const ModuleFactory factory = moduleOf(
        QStringLiteral("prov"),
        {PhraseBuilder{.sentences = {row("Jag äter en god frukost nu.")}}, SoundBoard{.phrases = {kPhrase}}});
    EXPECT_EQ(lines(Warnings::lines()),
              "lesson prov leaves out page 1: sentence 1 has 6 words: a row holds 2 to 5");
    const std::unique_ptr<Module> module = factory(context);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->pageCount(), 1);
    auto* lesson = dynamic_cast<LessonModule*>(module.get());
    ASSERT_NE(lesson, nullptr);
    EXPECT_NE(dynamic_cast<SoundBoardPage*>(lesson->page()), nullptr);

    // A lesson with no page left makes no module: the shell opens nothing, as for a part without a lesson.
    Warnings::lines().clear();
    EXPECT_EQ(moduleOf(QStringLiteral("tom"), {SoundBoard{}})(context), nullptr);
    EXPECT_EQ(lines(Warnings::lines()), "lesson tom leaves out page 1: no phrases");
}

}  // namespace
}  // namespace tid::test
