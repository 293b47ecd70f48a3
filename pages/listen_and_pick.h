#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "art/looks.h"
#include "module/module.h"
#include "pages/controls.h"
#include "pages/lesson.h"
#include "pages/sound_board.h"

namespace tid {

/// Settings of a listen-and-pick page: item k's recording is answered by item k's card.
struct ListenAndPick {
    std::vector<Phrase> items{};
    /// Counted: the first wrong lights lamp 1 and asks again, the second lights lamp 2 and starts the
    /// indicator's segment, after which the page takes no input. Uncounted: a wrong costs only the sound
    /// and the pause before the same item is asked again, as often as needed.
    bool countWrongs = true;
    WrongSegment segment = WrongSegment::Pulse;
    /// The entry hides the notepad (or leaves it as it is).
    bool hideNotepad = true;
    QString instruction = QString::fromUtf8("Lyssna. Tryck på rätt kort.");
    /// Cards per row; 0 chooses by their number.
    int columns = 0;
};

/// A card of the page: the whole card is the click target; its look (`platta`) is neutral, right or wrong.
class PickCard {
  public:
    PickCard(Node& parent, const QRectF& box, const CardFace& face);
    PickCard(const PickCard&) = delete;
    PickCard& operator=(const PickCard&) = delete;
    Node& root() const { return *root_; }
    look::PickLook look() const { return look_; }
    void show(look::PickLook look);

  private:
    Node* root_;
    Painted* platta_;  // the plate
    Node* markRight_;  // the tick
    Node* markWrong_;  // the cross
    look::PickLook look_ = look::PickLook::Neutral;
};

/// Listen and pick: the recording of an unsolved item, drawn at random, plays and the learner taps its
/// card. Right earns the next point and, 3 s later, the next item; wrong shows the tapped card wrong and
/// the right one right, plays the wrong-answer sound and, 3 s later, asks the same item again (or, at
/// the second counted wrong, lets the wrong-answer indicator send the learner on). Between a tap and the
/// next ask the page takes no input; it ends with its input off.
class ListenAndPickPage final : public Page {
  public:
    using Settings = ListenAndPick;
    ListenAndPickPage(LessonModule& module, ListenAndPick settings);
    void enter() override;
    void start() override;

    /// The cards in the order of the items (`mc_1` ...).
    const std::vector<std::unique_ptr<PickCard>>& cards() const { return cards_; }
    ReplayPair& replayPair() const { return *pair_; }
    /// Items solved and wrong taps on this visit.
    int solved() const { return num_corrects_; }
    int wrongs() const { return num_wrongs_; }

  private:
    void setButtons();          // wires the cards
    void clearButtons();        // every card neutral
    void playAgain(bool pick);  // asks an item: a new one drawn at random, or the current one again
    void playSound();           // plays the current recording; the replay button once it has ended
    void facit(int card);       // judges a tap on a card
    void wrong_logic();         // a counted wrong: a lamp, at the second the indicator
    void removeCorrect();       // the solved item leaves; the next is asked unless none is left
    int items() const { return int(settings_.items.size()); }

    ListenAndPick settings_;
    std::vector<std::unique_ptr<PickCard>> cards_;
    std::unique_ptr<ReplayPair> pair_;
    std::vector<int> arr_ljudRunner_;  // the unsolved items
    int lastGenNum_ = 0;               // the current item's place in arr_ljudRunner_
    int facitMc_ = -1;                 // the card that answers the current item
    int num_corrects_ = 0;
    int num_wrongs_ = 0;
    std::shared_ptr<Sound> snd_;  // the current item's recording, loaded when it is asked
    Prompt prompt_{*this};        // its recording
};

std::unique_ptr<Page> makePage(LessonModule& module, const ListenAndPick& settings);
std::vector<QString> recordings(const ListenAndPick& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const ListenAndPick& settings);

}  // namespace tid
