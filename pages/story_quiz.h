#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "art/looks.h"
#include "pages/controls.h"
#include "pages/karaoke.h"
#include "pages/lesson.h"

namespace tid {

/// One question about the story: its text and recording, the answers on buttons 0 to 2 (in place,
/// never shuffled) and the key, the text of the right answer.
struct StoryQuestion {
    QString question{};
    QString recording{};
    std::array<QString, 3> answers{};
    QString key{};
};

/// Settings of a story quiz: the story, which the learner can reopen at any time, and its questions in
/// asking order.
struct StoryQuiz {
    Karaoke story{};
    std::vector<StoryQuestion> questions{};
    QString instruction = QString::fromUtf8("Lyssna på frågan. Tryck på rätt svar.");
    QString done = QString::fromUtf8("Bra jobbat! Du har svarat rätt på alla frågor.");  // shown at the end
};

/// A text button that answers a question: its look, its text `txt` and its click area `bg`, scaled about
/// its centre.
class AnswerButton {
  public:
    AnswerButton(Clock& clock, Node& parent, const QRectF& box);
    AnswerButton(const AnswerButton&) = delete;
    AnswerButton& operator=(const AnswerButton&) = delete;
    Node& root() const { return *root_; }
    Rect& bg() const { return *bg_; }
    Text& txt() const { return *txt_; }
    look::AnswerLook look() const { return look_; }
    /// Shows the look and stops there; a Flashing button blinks until another look is shown.
    void show(look::AnswerLook look);

  private:
    Node* root_;
    Clip* plate_;  // its frames blink the Flashing look
    Text* txt_;
    Rect* bg_;
    look::AnswerLook look_ = look::AnswerLook::Def;
};

/// The story pop-up: the story again, with a close button; it plays from frame 1 when opened
/// and stops on its end frame.
struct StoryPopUp {
    Node* root = nullptr;
    ReadAlong* clip = nullptr;
    look::RoundButton btn_closepop;
    bool onPage = false;
};

/// The story quiz: one question about the story at a time, answered by one of three text buttons. A
/// wrong answer costs the wrong sound and the pause and asks the same question again; each question
/// gives one point. 3 s after the last right answer the questions go and the navigation shows. The story
/// button reopens the story in a pop-up at any time.
class StoryQuizPage final : public Page {
  public:
    using Settings = StoryQuiz;
    StoryQuizPage(LessonModule& module, StoryQuiz settings);
    void enter() override;
    void start() override { generateQuestion(); }

    /// The question shown (`rubbe` with its text `txt`).
    Node& rubbe() const { return *rubbe_; }
    Text& question() const { return *txt_; }
    const std::vector<std::unique_ptr<AnswerButton>>& answers() const { return buttons_; }
    ReplayPair& replayPair() const { return *pair_; }
    Rect& storyButton() const { return *btn_noty_; }
    const StoryPopUp& popUp() const { return pop_; }
    /// The question asked now, from 0.
    int current() const { return playorder_; }

  private:
    void generateQuestion();  // shows the current question and asks it
    void playSound();         // plays the current question's recording
    void buttonsEnabled(bool on);
    void f_btn(int k);  // an answer
    void goForward();   // the end of the pause
    void slackallt();   // the end: the question and its buttons go
    void addPop2();     // opens the story pop-up
    void removePop();   // closes it and stops every sound

    StoryQuiz settings_;
    Text* instruction_ = nullptr;
    Node* rubbe_ = nullptr;                               // the question's card
    Text* txt_ = nullptr;                                 // the question
    std::vector<std::unique_ptr<AnswerButton>> buttons_;  // the three answers
    std::unique_ptr<ReplayPair> pair_;
    Rect* btn_noty_ = nullptr;  // the story button
    StoryPopUp pop_;
    std::vector<std::shared_ptr<Sound>> arr_sound_;
    Prompt prompt_{*this};        // the question's recording
    int playorder_ = 0;           // the current question
    int num_corrects_ = 0;        // right answers so far
    double mc_altscale_ = 1;      // the answer buttons' normal scale
    bool lastRight_ = false;      // the answer before the pause was right
    bool questionWaits_ = false;  // the pause has ended while the story was open
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const StoryQuiz& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const StoryQuiz& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const StoryQuiz& settings);

}  // namespace tid
