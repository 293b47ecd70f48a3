#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "art/looks.h"
#include "pages/controls.h"
#include "pages/lesson.h"
#include "pages/tiles.h"
#include "platform/stage.h"

namespace tid {

/// One item: a heard sentence (or word) written with one letter left out.
struct GapItem {
    QString pre{};      // the text before the gap; may be empty
    QString letter{};   // the missing text, as it must be typed
    QString post{};     // the text after the gap; may be empty
    QString file{};     // its recording, under assets/
    QString picture{};  // its picture's name, or empty
};

/// Settings of a missing-letter page: the items in the order asked.
struct MissingLetter {
    std::vector<GapItem> items{};
    /// Sentences: letters of either case, a picture per item, the row laid out around the gap at each
    /// item. Lower-case only: single words without pictures, only the lower-case letters can be typed,
    /// the gap keeps one place, an OK sign shows once a letter is typed, and the hint gives the focus
    /// without asking for the on-screen keyboard.
    enum class Form { Sentences, LowerCaseOnly } form = Form::Sentences;
    QString instruction = QString::fromUtf8("Lyssna. Skriv bokstaven som saknas.");
};

/// The letters each form lets the learner type: a to z, å, ä, ö, in both cases or in lower case only.
QString typableLetters(MissingLetter::Form form);

/// The missing letter: the page plays a sentence and shows it with one letter left out; the learner types
/// the letter and submits it with Enter. A right answer earns a point and the next item follows; a wrong
/// one plays the wrong-answer sound and clears for another try.
class MissingLetterPage final : public Page {
  public:
    using Settings = MissingLetter;
    MissingLetterPage(LessonModule& module, MissingLetter settings);
    void enter() override;
    void start() override;

    /// What the learner sees: the input (`txt_str`), the texts around it, its box (`bgtext`), the speaker
    /// (`mc_sounder`), the hint (`mc_tips`), the picture (`imgcard`) and the OK sign.
    TextField& input() const { return *txt_str_; }
    Text& pre() const { return *txt_pre_; }
    Text& post() const { return *txt_post_; }
    Node& box() const { return *bgtext_; }
    look::InputLook boxLook() const { return boxLook_; }
    SpeakerButton& speaker() const { return *mc_sounder_; }
    Text& hint() const { return *txt_tips_; }
    Picture* picture() const { return imgcard_; }
    OkButton* okSign() const { return mc_ok_.get(); }
    /// The dash rows: one dash per letter of the answer (`txt_hints`), one per letter typed
    /// (`txt_hintsblack`).
    Node& answerDashes() const { return *txt_hints_; }
    Node& typedDashes() const { return *txt_hintsblack_; }
    int answerDashCount() const { return hintCount_; }
    int typedDashCount() const { return typedCount_; }
    /// The item now asked, from 0, and the items answered right.
    int item() const { return spelordning_; }
    int total() const { return totalpoang_; }
    bool answeredRight(int item) const { return numtxt_[item] != 0; }

  private:
    void genword();          // the dash row of the answer
    void funkspelaljud();    // starts or replays the current item
    void onSoundComplete();  // the item's recording has ended
    void layout();           // the row around the gap
    void joinWord();         // the solved word as it is written
    void setBoxSpan(double left, double width);
    void gotoVisaFeedback();   // judges the input
    void animeraBort();        // fades the item out
    void initieraNextRound();  // lays out the next item
    void animateSammaFraga();  // clears for another try
    void showhint();           // the hint
    void requestKeyboard();    // focus and the on-screen keyboard, while the page runs
    void setBoxLook(look::InputLook look);
    void redrawTyped();  // the typed-dash row, and the OK sign
    const GapItem& current() const { return settings_.items[spelordning_]; }
    bool ended() const { return totalpoang_ >= int(settings_.items.size()); }

    MissingLetter settings_;
    bool lowerCaseOnly_{};
    Node* mc_area_ = nullptr;  // holds the picture
    Picture* imgcard_ = nullptr;
    QString shownPicture_;
    // The sentence before and after the gap; the box round the gap; the learner's letters; a dash for each
    // letter of the answer and one for each letter typed; the hint; the speaker that plays the item again.
    Text* txt_pre_ = nullptr;
    Text* txt_post_ = nullptr;
    Painted* bgtext_ = nullptr;
    look::InputLook boxLook_ = look::InputLook::Neutral;
    TextField* txt_str_ = nullptr;
    Painted* txt_hints_ = nullptr;
    Painted* txt_hintsblack_ = nullptr;
    int hintCount_ = 0, typedCount_ = 0;
    Text* txt_tips_ = nullptr;
    std::unique_ptr<SpeakerButton> mc_sounder_;
    std::unique_ptr<OkButton> mc_ok_;
    std::vector<std::shared_ptr<Sound>> sounds_;
    Prompt prompt_{*this};     // the current item's recording
    Scope answer_{scope()};    // what the latest answer queued
    QString judgedWrong_;      // the text the box shows wrong, if it does
    double boxW_ = 0;          // the box's width
    int spelordning_ = 0;      // the current item
    std::vector<int> numtxt_;  // per item: 1 once answered right
    int totalpoang_ = 0;       // items answered right
    bool open_ = false;        // the item takes an answer
};

std::unique_ptr<Page> makePage(LessonModule& module, const MissingLetter& settings);
std::vector<QString> recordings(const MissingLetter& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const MissingLetter& settings);

}  // namespace tid
