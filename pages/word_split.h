#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "art/looks.h"
#include "art/sentence_strip.h"
#include "pages/lesson.h"
#include "pages/tiles.h"
#include "platform/clip.h"

namespace tid {

/// Settings of a word-split page.
struct WordSplit {
    /// The sentences in their order, written as usual ("Jag äter frukost."); the page shows each without
    /// its blanks. Each has 2 to 4 words and at most 32 characters without its blanks.
    std::vector<QString> sentences{};
    QString instruction = QString::fromUtf8("Dela upp meningen i ord. Tryck mellan bokstäverna.");
};

/// A sentence as the page shows it: its characters with no blanks, each one letter cell, and the
/// numbers (from 0, ascending) of the characters after which a word ends.
struct RunTogether {
    QString text{};
    std::vector<int> key{};
};
RunTogether runTogether(const QString& sentence);

/// A letter cell (`l0` ... `l31`): its character `txt` on its plate `bg`, the gap button after it
/// (`bgbtn`, press: open the gap) and the open gap's button (`backagain`, press: close it).
struct LetterCell {
    Node* root = nullptr;
    Text* txt = nullptr;
    Painted* bg = nullptr;
    Painted* bgbtn = nullptr;
    Painted* backagain = nullptr;
    int idx = 0;
};

/// The word-split page: each sentence stands run together as a row of letter cells; the learner opens
/// the gaps where words end and presses OK. Right moves on after 3 s, wrong shows the sentence again,
/// closed, after 3 s. The hint shows the right split for 2 s; the reset button starts again from the
/// first sentence. Done at as many right answers as there are sentences.
class WordSplitPage final : public Page {
  public:
    using Settings = WordSplit;
    static constexpr int kCells = 32;

    WordSplitPage(LessonModule& module, WordSplit settings);
    void enter() override;
    void start() override;

    /// Every cell, `l0` to `l31`; the first `cellsInUse()` hold the current sentence.
    const std::vector<LetterCell>& cells() const { return cells_; }
    int cellsInUse() const { return arr_bokst_; }
    Node& strip() const { return *altbg_; }
    look::StripLook stripLook() const { return altbgLook_; }
    /// The strip's box on the page.
    QRectF stripArea() const { return stripBox_.translated(altbg_->pos()); }
    OkButton& okButton() const { return *ok_; }
    Node& resetButton() const { return *btn_reset_; }
    /// The notice (`mc_notification`): frame 1 a tick, 2 a cross, 3 nothing; every layout puts it on 3.
    Clip& notification() const { return *mc_notification_; }
    /// The current sentence, from 0.
    int sentence() const { return spelordning_2_; }

  private:
    void startOver();  // the reset button
    void reset();
    void sortLetters();  // lays the current sentence out, every gap closed
    void placeCells();   // each cell where the open gaps put it
    void fitStrip();     // strip and OK to the cells
    void hideAllLetters();
    void separeraBokstaver(int k);      // opens the gap after cell k
    void repareraBokstaver(int k);      // closes it
    int vilkaBokstaverArOppna() const;  // the score of the open gaps
    void gotoVisaFeedback();            // OK
    void hideBtns();                    // every gap button off; the cells stay where they are
    void wrong_logic();
    void nextFraga();        // the next sentence
    void resetsammafraga();  // the same sentence again, closed
    void goNextSlide();      // the end
    void showhint_2();
    void hideHint();
    void hideBaraHint();  // every gap button back
    void setStrip(look::StripLook look);

    WordSplit settings_;
    std::vector<RunTogether> arr_fraser_;  // the sentences as shown
    std::vector<LetterCell> cells_;
    std::vector<bool> open_;    // open_[k]: the gap after cell k is open
    int arr_bokst_ = 0;         // cells in use
    int spelordning_2_ = 0;     // the current sentence
    int fraspoang_ = 0;         // score of the open gaps; 3 is right
    int totalpoang_ = 0;        // right answers on this visit
    Painted* altbg_ = nullptr;  // the strip
    QRectF stripBox_;           // its box in its own units
    look::StripLook altbgLook_ = look::StripLook::Plain;
    std::unique_ptr<OkButton> ok_;
    Node* btn_reset_ = nullptr;
    Clip* mc_notification_ = nullptr;
    Scope steps_;         // the pauses after OK
    Scope hint_;          // the hint's pause
    bool asking_ = true;  // a sentence is asked: not in the pause after a right answer
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const WordSplit& settings);
/// The recordings a page of these settings plays: none.
std::vector<QString> recordings(const WordSplit& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const WordSplit& settings);

}  // namespace tid
