#pragma once

#include <QHash>
#include <QString>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "shell/shell.h"

namespace tid {

/// A test learner: works a page through the pointer alone, from what is on screen and what it hears,
/// with what a learner of the course knows of Swedish words for time. It never reads a page's answers.
class Learner {
  public:
    /// `recordings` is the table of what each recording says.
    Learner(Stage& stage, Audio& audio, CourseShell& shell, const QString& recordings);

    /// Works the page now shown until its navigation bar shows, or gives up; true when it shows.
    bool solvePage();

    void tap(const Node& n);
    void drag(const Node& item, QPointF to);
    /// Waits, in steps of the clock, until `done` or `seconds` have passed.
    bool waitFor(const std::function<bool()>& done, double seconds);
    bool navigationShown() const;
    /// What the learner takes a text to mean, written plainly: "tredje" and "3:e" are "3", "januari" alone
    /// is "1", "den tjugoförsta mars 2024" is "21 mars 2024".
    static QString meaning(const QString& text);

  private:
    bool soundBoard();
    bool dragToBoxes();
    bool soundQuiz();
    bool karaoke();

    Stage& stage_;
    Clock& clock_;
    Audio& audio_;
    CourseShell& shell_;
    QHash<QString, QString> says_;  // recording name -> its words
};

}  // namespace tid
