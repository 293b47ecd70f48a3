#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "pages/controls.h"
#include "pages/lesson.h"
#include "pages/tiles.h"

namespace tid {

/// One word to spell from its letters.
struct TileWord {
    QString word{};
    /// The sentence with the word as one "_" per letter, the blanks apart: "Jag _ _ _ _ frukost."
    QString gapped{};
    /// What the speaker plays: the sentence, or the word alone.
    QString recording{};
    /// The picture of the word, or none.
    QString picture{};
};

/// Settings of a letter-tiles page: each word is spelt from its tilted letters on a row of slots.
struct LetterTiles {
    /// At most 7 letters a word.
    std::vector<TileWord> words{};
    /// tile-order: a picture and its gapped sentence show, and the sentence plays by itself at each new
    /// word and after a wrong row; the answer is read from the tiles lying on the row.
    /// word-only: the picture alone, with the row closer under it, and the word plays only when the
    /// speaker is pressed; the entry leaves the notepad as it is.
    /// slot-text: no picture and no sentence; the words come in their order and each plays by itself when
    /// it is laid out. The answer is the letters dropped into the slots, OK is offered at a drop that
    /// leaves every tile on the row, a grabbed tile turns upright over 0.6 s and is judged at its grab
    /// size, a wrong row makes the hint button blink, and the last word's tiles go 2 s after its point.
    enum class Form { TileOrder, WordOnly, SlotText } form = Form::TileOrder;
    QString instruction = QString::fromUtf8("Bygg ordet med bokstäverna. Tryck sedan på OK.");
    /// Where tile i first lies, relative to the row's y; empty for the usual places. Tiles that overlap
    /// there are pushed apart on a slot-text page.
    std::vector<QPointF> markers{};
};

/// A slot of the row (`mc_rect`): the letter last dropped into it (`txt`), and whether it is lit as the
/// target under a dragged tile.
struct LetterSlot {
    Slot* slot = nullptr;
    QString txt{};
    bool lit() const { return slot->look() == SlotLook::Lit; }
};

/// Builds pictured words from letter tiles: the learner drags the word's letters into a row of slots and
/// presses OK; a right word earns a point and the next word comes, a wrong row sends the tiles home.
class LetterTilesPage final : public Page {
  public:
    using Settings = LetterTiles;
    LetterTilesPage(LessonModule& module, LetterTiles settings);
    void enter() override;
    void start() override;

    // What the learner sees: the current word's tiles (`mc_letter`) and slots, the picture and sentence,
    // the speaker, OK, the feedback frame and the hint.
    const std::vector<std::unique_ptr<Tile>>& tiles() const;
    const std::vector<LetterSlot>& rowSlots() const { return arr_rects_; }
    Node& picture() const { return *mc_area_; }
    Text& sentence() const { return *rubbe_; }
    SpeakerButton& speaker() const { return *mc_sounder_; }
    OkButton& okButton() const { return *mc_ok_; }
    /// The feedback frame around the row and whether it shows right (green) or wrong (red).
    Node& frame() const { return *feed_; }
    bool frameRight() const { return feedRight_; }
    /// The hint: the current word, one letter over each slot.
    Node& hint() const { return *mc_tips_; }
    QString hintText() const;

  private:
    using Form = LetterTiles::Form;
    bool is(Form f) const { return settings_.form == f; }
    double slotX(int i) const;    // x of slot i of the current word
    void set_globalstr_o_fyll();  // lays out the current word
    void addrects(int letters);
    void addletters();
    void avoidcollisions();                // one pass pushing overlapping tiles apart
    void findcollision(const Tile& tile);  // lights the slots under the tile; the last becomes the target
    void finddropcollision(Tile& tile);
    void checkMyLetter();  // reads the row; OK shows when it is complete
    bool allOnRow() const;
    void checkFacitNu();  // the OK check
    void lockLetters(bool locked);
    void unlightSlots();
    void showFrame(bool right);
    void nollstallbrickornaochanimerain();  // fades the solved word out
    void tabortallabrickor();               // the next word
    void goBackAllYouDemons();              // every tile home after a wrong row
    void tabortforgood();                   // the word's slots and tiles leave the page
    void killallprocesses();
    void showhint();
    void playRecording();  // the current word's sentence, or the word

    LetterTiles settings_;
    bool sentence_;                     // shows the sentence and plays it by itself
    double pitch_;                      // from one slot to the next
    double rowY_;                       // y of the slot row
    double spawnY_;                     // where the markers and OK are laid out from
    std::unique_ptr<TileBoard> board_;  // the current word's tiles and slots
    Node* word_ = nullptr;              // holds the current word's slots and tiles
    // The current word's slots.
    std::vector<LetterSlot> arr_rects_{};
    Node* mc_area_ = nullptr;          // the picture and the sentence
    std::vector<Picture*> imgcard_{};  // one picture per word, the current one shown
    Text* rubbe_ = nullptr;            // the gapped sentence
    std::unique_ptr<SpeakerButton> mc_sounder_;
    std::unique_ptr<OkButton> mc_ok_;
    Painted* feed_ = nullptr;  // the feedback frame
    bool feedRight_ = true;
    Node* mc_tips_ = nullptr;  // the hint
    std::vector<std::shared_ptr<Sound>> sounds_{};
    Prompt prompt_{*this};                 // the word's recording
    Pending hintEnds_;                     // the end of the hint's lit slots
    std::vector<int> arr_bildslumpare_{};  // the word order
    int spelordning_ = 0;                  // position in the word order
    QString globalstr_{};                  // the current word
    int activedropmc_ = 0;                 // the drop target's slot number
    QString superstring_{};                // the row as last read complete
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const LetterTiles& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const LetterTiles& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const LetterTiles& settings);

}  // namespace tid
