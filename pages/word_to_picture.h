#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "pages/controls.h"
#include "pages/lesson.h"
#include "pages/tiles.h"

namespace tid {

/// One question of a word-to-picture page: a picture, its word spoken, and three word cards, the right
/// one and two others.
struct PictureQuestion {
    QString word{};                   // the right word
    std::array<QString, 2> others{};  // the two wrong words
    QString picture{};
    QString recording{};  // the right word spoken
};

/// Settings of a word-to-picture page: question k is asked k-th, each once it is answered right.
struct WordToPicture {
    std::vector<PictureQuestion> questions{};
    QString instruction = QString::fromUtf8("Lyssna. Dra rätt ord till bilden.");
};

/// A picture is shown and its word spoken; three word cards slide in and stand in a column, and the
/// learner drags the card with the word onto the picture. A right drop earns a point and the next
/// question comes; a wrong one marks the right card and asks the same question again. Wrongs are not
/// counted and there is no hint.
class WordToPicturePage final : public Page {
  public:
    using Settings = WordToPicture;
    WordToPicturePage(LessonModule& module, WordToPicture settings);
    void enter() override;
    void start() override;  // the first question

    // What the learner sees: the three word cards (`drag0` carries the right word), the picture panel
    // with its drop target and glow, the backdrop behind it and the speaker.
    const std::vector<std::unique_ptr<Tile>>& cards() const { return board_.tiles(); }
    /// A card's look: lit while it is the card over the target.
    look::TileLook cardLook(int card) const { return tint_[card]; }
    /// A card's mark of the right answer (`greenflasher`), shown on `drag0` after a wrong drop.
    Clip& flasher(int card) const { return *greenflasher_[card]; }
    Node& panel() const { return *mc_area_; }
    Node& backdrop() const { return *mc_skugga_; }
    /// The glow of the target (`mc_feed`): alpha 0.5 while a card is over it.
    Node& glow() const { return *mc_feed_; }
    /// The drop target (`dropzone`): Empty, or Right or Wrong with the dropped word.
    const Slot& target() const { return *dropzone_; }
    const Text& targetText() const { return *dropzoneTxt_; }
    SpeakerButton& speaker() const { return *mc_sounder_2_; }
    /// Questions started on this visit; the current one is this number, from 1.
    int asked() const { return spelordning_; }

  private:
    void f_nextg_part2();  // the next question, or the end
    void fadeIn();         // the panel, its backdrop and the speaker come in
    void onGrab(Tile& card);
    void checkForCollisions();  // the first card over the target lights it
    void onShapeUpHandler(Tile& card);
    void tint(int card, look::TileLook look);   // a card's look: right, wrong or neutral
    void removebuttonstruefalse(bool enabled);  // the cards enabled or disabled together
    void goBackYouDemon();                      // every card at once to its home
    void animateNextQ();                        // after a right drop
    void f_sameQ();                             // the same question again after a wrong one
    void hideFlashers();
    void showTarget(SlotLook look, const QString& word);
    void _funkspelaljud_2();  // the current word plays

    WordToPicture settings_;
    TileBoard board_;
    // The picture panel's shadow ("skugga"), the panel and its glow.
    Node* mc_skugga_ = nullptr;
    Node* mc_area_ = nullptr;
    Node* mc_feed_ = nullptr;
    std::vector<Picture*> imgcard_{};  // one picture per question, the current one shown
    Slot* dropzone_ = nullptr;
    Text* dropzoneTxt_ = nullptr;
    Node* dropzoneTick_ = nullptr;
    std::unique_ptr<SpeakerButton> mc_sounder_2_;
    std::array<Clip*, 3> greenflasher_{};
    std::array<look::TileLook, 3> tint_{};
    std::vector<double> homeY_{};  // each card's home y
    // Each question's word, and the current question ("spelordning": order of play).
    std::vector<std::shared_ptr<Sound>> arrSnds_{};
    int spelordning_ = 0;
    int activeDropper_ = -1;  // the card over the target at the latest test, or -1
    Pending speakerComing_;   // the speaker's coming in; a right drop, which hides it, calls it off
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const WordToPicture& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const WordToPicture& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const WordToPicture& settings);

}  // namespace tid
