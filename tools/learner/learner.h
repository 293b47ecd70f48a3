#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "shell/shell.h"

namespace tid {

class LessonModule;
class Page;

/// A test learner: works a page through the pointer alone, from what is on screen and what it hears,
/// with what a learner of the course knows of Swedish words for time. It never reads a page's answers.
/// How it works each kind of page is in a file of its own beside this one.
class Learner {
  public:
    /// `recordings` is the table of what each recording says.
    Learner(Stage& stage, Audio& audio, CourseShell& shell, const QString& recordings);

    /// Works the page now shown until its navigation bar shows, or gives up; true when it shows.
    bool solvePage();

    void tap(const Node& n);
    void drag(const Node& item, QPointF to);
    /// How the learner types: on a keyboard, each key pressed and released; or on an on-screen keyboard,
    /// whose letters and Enter arrive as committed text, with no key releases.
    enum class Typing { Keys, OnScreen };
    void setTyping(Typing typing) { typing_ = typing; }
    /// Types text into the field that has the focus.
    void type(const QString& text);
    void pressEnter();
    /// Waits, in steps of the clock, until `done` or `seconds` have passed.
    bool waitFor(const std::function<bool()>& done, double seconds);
    bool navigationShown() const;
    /// Waits up to `seconds` for a recording of the table to start, and returns what it says (empty if
    /// none started).
    QString listen(double seconds);
    /// What a recording says, by its path under the data folder ("assets/...").
    QString says(const QString& recording) const { return says_.value(recording); }
    /// Everything the recordings of the table say: the sentences the learner has met.
    QStringList sayings() const { return says_.values(); }
    /// What the learner takes a text to mean, written plainly: "tredje" and "3:e" are "3", "januari" alone
    /// is "1", "den tjugoförsta mars 2024" is "21 mars 2024", the hours "06–09" are "morgon", "Jag
    /// arbetar." is "arbetar". A time is its 24-hour digits: "08:30", "sjutton och fyrtiofem" is "17:45",
    /// "halv nio på morgonen" is "08:30"; said on the 12-hour clock alone it is both its readings, "kvart i
    /// sex" is "05:45 eller 17:45".
    static QString meaning(const QString& text);
    /// Whether two meanings agree: they are the same, or they share a reading of a time.
    static bool sameMeaning(const QString& a, const QString& b);
    /// What the learner takes a picture to show, as the words it would use for it ("act_work" shows
    /// "arbetar", "sky_morning" shows "morgon"); empty for a picture it cannot name.
    static QString shows(const QString& picture);
    /// The visible texts under a node, in stacking order.
    static QStringList textsIn(const Node& n);
    /// The names of the visible pictures under a node ("act_work"), in stacking order.
    static QStringList picturesIn(const Node& n);
    /// The times that the visible dials under a node show by their hands ("08:30"), in stacking order.
    static QStringList dialsIn(const Node& n);
    /// What the learner takes a node to show: the meanings of its texts, its pictures and its dials.
    static QStringList meaningsIn(const Node& n);

    Stage& stage() const { return stage_; }
    Clock& clock() const { return clock_; }
    Audio& audio() const { return audio_; }
    CourseShell& shell() const { return shell_; }

  private:
    Stage& stage_;
    Clock& clock_;
    Audio& audio_;
    CourseShell& shell_;
    QHash<QString, QString> says_;  // recording name -> its words
    Typing typing_ = Typing::Keys;
};

class SoundBoardPage;
class DragToBoxesPage;
class SoundQuizPage;
class KaraokePage;
class MissingLetterPage;
class LetterTilesPage;
class PhraseBuilderPage;
class WordSplitPage;
class StoryQuizPage;
class ListenAndPickPage;
class WordToPicturePage;
/// How the learner works each kind of page; true when its navigation shows.
bool solve(Learner& learner, SoundBoardPage& page);
bool solve(Learner& learner, DragToBoxesPage& page);
bool solve(Learner& learner, SoundQuizPage& page);
bool solve(Learner& learner, KaraokePage& page);
bool solve(Learner& learner, MissingLetterPage& page);
bool solve(Learner& learner, LetterTilesPage& page);
bool solve(Learner& learner, PhraseBuilderPage& page);
bool solve(Learner& learner, WordSplitPage& page);
bool solve(Learner& learner, StoryQuizPage& page);
bool solve(Learner& learner, ListenAndPickPage& page);
bool solve(Learner& learner, WordToPicturePage& page);

}  // namespace tid
