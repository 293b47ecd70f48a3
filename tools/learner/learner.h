#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include "art/clock_face.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "shell/shell.h"

namespace tid {

class LessonModule;
class Page;
class ReplayPair;

/// A test learner: works a page through the pointer alone, from what is on screen and what it hears,
/// with what a learner of the course knows of Swedish words for time. It never reads a page's answers.
/// How it works each kind of page is in a file of its own beside this one.
class Learner {
  public:
    /// `recordings` is the table of what each recording says.
    Learner(Stage& stage, Audio& audio, CourseShell& shell, const QString& recordings);

    /// Works the page now shown until its navigation bar shows, or gives up; true when it shows.
    bool solvePage();

    /// How the learner points: with a mouse, which hovers over what it is about to press, or with a
    /// finger, which touches down with no hover and leaves none when lifted.
    enum class Pointing { Mouse, Touch };
    void setPointing(Pointing pointing) { pointing_ = pointing; }
    /// An erring learner takes every hint a page offers, and on each page that judges first gives one
    /// wrong answer before the right ones.
    void setErring(bool on) { erring_ = on; }
    bool erring() const { return erring_; }
    /// Presses the shell's hint button if it shows, and waits for the hint to be given; true if pressed.
    bool takeHint();

    void tap(const Node& n);
    void drag(const Node& item, QPointF to);
    /// How the learner types: on a keyboard, each key pressed and released; or on an on-screen keyboard,
    /// whose letters and Enter arrive as committed text, with no key releases.
    enum class Typing { Keys, OnScreen };
    void setTyping(Typing typing) { typing_ = typing; }
    /// Types text into the field that has the focus.
    void type(const QString& text);
    void pressEnter();
    void pressBackspace();
    /// Waits, in steps of the clock, until `done` or `seconds` have passed.
    bool waitFor(const std::function<bool()>& done, double seconds);
    bool navigationShown() const;
    /// Waits up to `seconds` for a recording of the table to start, and returns what it says (empty if
    /// none started).
    QString listen(double seconds);
    /// Listens as `listen` does; an item that played before the learner came to listen is asked for again
    /// with the pair's replay button, and heard for up to 2 s more.
    QString listen(const ReplayPair& pair, double seconds);
    /// Lets what has started so far pass: the next `listen` hears only what starts after it.
    void letPass() { overheard_ << audio_.takeStarted(); }
    /// Every sound that started while the learner listened, since the last call, oldest first.
    QStringList takeOverheard() { return std::exchange(overheard_, {}); }
    /// What a recording says, by its path under the data folder ("assets/...").
    QString says(const QString& recording) const { return says_.value(recording); }
    /// Everything the recordings of the table say: the sentences the learner has met.
    QStringList sayings() const { return says_.values(); }
    /// What the learner takes a text to mean, written plainly: "tredje" and "3:e" are "3", "januari" alone
    /// is "1", "den tjugoförsta mars 2024" is "21 mars 2024", the hours "06–09" are "morgon", "Jag
    /// arbetar." is "arbetar", "tolv" alone is "12". A time of the 24-hour clock is written "HH:MM"
    /// ("08:30", "sjutton och fyrtiofem" is "17:45", "klockan sjutton" is "17:00"); one of the 12-hour
    /// clock "h.mm" ("halv nio" is "8.30", "kvart i sex" is "5.45"), unless its part of the day tells the
    /// hour ("halv nio på morgonen" is "08:30", "halv nio på kvällen" "20:30").
    static QString meaning(const QString& text);
    /// Whether two meanings agree: the same, or the same time where one of them leaves open which half of
    /// the day it is ("8.30" agrees with "08:30" and "20:30"; a lone "8" with "8.00", "08:00" and "20:00").
    static bool agree(const QString& a, const QString& b);
    /// The time a dial shows, as the learner reads it from its hands and its face: "h.mm" on a plain face,
    /// "HH:MM" on a face that tells day (06–18) from evening and night.
    static QString reads(const look::ClockFace& dial);
    /// The meanings of what shows under a node, in stacking order: its visible texts, the pictures it can
    /// name and the dials.
    static QStringList meaningsIn(const Node& n);
    /// Whether anything that shows under a node agrees with a meaning.
    static bool means(const Node& n, const QString& meaning);
    /// What the learner takes a picture to show, as the words it would use for it ("act_work" shows
    /// "arbetar", "sky_morning" shows "morgon"); empty for a picture it cannot name.
    static QString shows(const QString& picture);
    /// The visible texts under a node, in stacking order.
    static QStringList textsIn(const Node& n);
    /// The names of the visible pictures under a node ("act_work"), in stacking order.
    static QStringList picturesIn(const Node& n);

    /// One thing the learner's hands do, at a moment of the clock, for another copy of the course to be
    /// given the same input at the same moment.
    struct Gesture {
        enum class Kind { Move, Press, Release, Letter, Enter };
        Kind kind;
        double time;     // the clock's time
        QPointF at{};    // on the stage, for the pointer
        QString text{};  // the letter typed
    };
    /// Told of each gesture just before the page gets it.
    std::function<void(const Gesture&)> mirror;

    Stage& stage() const { return stage_; }
    Clock& clock() const { return clock_; }
    Audio& audio() const { return audio_; }
    CourseShell& shell() const { return shell_; }

  private:
    void move(QPointF p);
    void press(QPointF p);
    void release(QPointF p, bool touch = false);
    void show(Gesture::Kind kind, QPointF at = {}, const QString& text = {}) {
        if (mirror) mirror({kind, clock_.now(), at, text});
    }

    Stage& stage_;
    Clock& clock_;
    Audio& audio_;
    CourseShell& shell_;
    QHash<QString, QString> says_;  // recording name -> its words
    Typing typing_ = Typing::Keys;
    Pointing pointing_ = Pointing::Mouse;
    bool erring_ = false;
    QStringList overheard_;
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
