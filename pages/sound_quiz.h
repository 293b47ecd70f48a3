#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "module/module.h"
#include "pages/controls.h"
#include "pages/lesson.h"

namespace tid {

/// One item of a spoken quiz: its recording, the label of its icon and the picture above the label, if any,
/// or art in the picture's place (an icon with art and no label shows the art alone).
struct QuizItem {
    QString file{};
    QString label{};
    QString picture{};
    Art art{};
};

/// Settings of a spoken quiz: icon k answers recording k.
struct SoundQuiz {
    std::vector<QuizItem> items{};
    /// blink-hint: invisible click areas, the right icon blinks after a wrong answer; tick-hint: the
    /// frame takes the click and the right icon shows its tick.
    enum class Form { BlinkHint, TickHint } form = Form::BlinkHint;
    /// Wrong answers light the lamps and start the indicator (or cost only the sound and the pause).
    bool countWrongs = true;
    /// An icon answered right lights on hover at later questions like the others (or never again).
    bool rightKeepsHover = false;
    /// Hovering an icon lights it (or shows nothing on it).
    bool hoverLook = true;
    WrongSegment segment = WrongSegment::Pulse3;
    QString instruction = QString::fromUtf8("Lyssna. Tryck på rätt svar.");
    int columns = 5;
    QSizeF iconSize{140, 140};
};

/// An icon of the quiz.
struct QuizIcon {
    Node* root = nullptr;
    Rect* bg = nullptr;          // click area (blink-hint)
    Rect* ik_ram = nullptr;      // frame; the click area in tick-hint
    Node* ik_over = nullptr;     // hover highlight
    Node* ik_correct = nullptr;  // tick
    Node* ik_error = nullptr;    // cross
    Clip* ik_flash = nullptr;    // blink of the right icon
    Text* txt = nullptr;
    int over = 0, out = 0;  // hover listeners
};

/// The spoken quiz: the page plays one of N recordings and the learner taps the matching icon, every item
/// in a shuffled order until answered right.
class SoundQuizPage final : public Page {
  public:
    using Settings = SoundQuiz;
    SoundQuizPage(LessonModule& module, SoundQuiz settings);
    void enter() override;
    void start() override { timelineControlledNavEvents(); }

    const std::vector<QuizIcon>& icons() const { return ikArray_; }
    ReplayPair& replayPair() const { return *pair_; }

  private:
    void timelineControlledNavEvents(bool replay = false);  // asks the current question
    void fixatextviasndbtn(int q);                          // plays question q and makes its icon the answer
    void fixatext(int icon);                                // judges a tap on an icon
    void right(QuizIcon& x);
    void wrong(QuizIcon& x);
    void allikfalse();                        // clears every icon's marks
    void wrong_logic();                       // lights the wrong lamps
    void ikover(QuizIcon& icon, Node& area);  // hover highlight on, until the pointer leaves
    Node& clickArea(const QuizIcon& icon) const;

    SoundQuiz settings_;
    bool tick_{};  // the tick-hint form
    // The icons ("ik": icon).
    std::vector<QuizIcon> ikArray_{};
    std::vector<std::shared_ptr<Sound>> soundArray_{};
    std::vector<int> arr_order_;  // question q asks item arr_order_[q] (from 1)
    int playorder_ = 0;           // the current question
    int totalpoang_ = 0;          // right answers
    int num_wrongs_ = 0;
    int mc_facitstr_ = -1;  // the right icon of the question
    int currentClip_ = -1;  // the icon clicked last
    bool open_ = false;     // a question takes its answer
    Prompt prompt_{*this};  // the question's recording
    std::unique_ptr<ReplayPair> pair_;
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const SoundQuiz& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const SoundQuiz& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const SoundQuiz& settings);

}  // namespace tid
