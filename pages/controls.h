#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "art/looks.h"
#include "platform/audio.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/node.h"

namespace tid {

class Page;

/// A button that plays a recording: click area `bg` and the looks idle (`playstate1`), hover
/// (`playstate2`) and playing (`playstate3`). While its recording plays its `bg` takes no pointer input.
class SpeakerButton {
  public:
    SpeakerButton(Node& parent, QPointF center, double diameter = 72);
    SpeakerButton(const SpeakerButton&) = delete;
    SpeakerButton& operator=(const SpeakerButton&) = delete;
    Rect& bg() const { return *looks_.bg; }
    Node& root() const { return *looks_.root; }
    /// Exactly one look shows.
    void show(int look) { look::showLook(looks_, look); }
    /// The look that shows: 1 idle, 2 hover, 3 playing.
    int shownLook() const {
        return looks_.playstate3->isVisible() ? 3 : looks_.playstate2->isVisible() ? 2 : 1;
    }
    /// The hover look while the pointer is over `bg`.
    void wireHover();
    /// The activation's steps on the speaker itself: no pointer-out, `bg` off, the playing look.
    void activate();
    /// The end of its recording: `bg` on and the idle look.
    void idle();

  private:
    look::RoundButton looks_;
    int outHandler_ = 0;
};

/// What a page asks or says and may say again: a recording of the page's own, of which only the latest
/// play is heard to its end. A play started before it gives no end; leaving the page ends them all.
class Prompt {
  public:
    explicit Prompt(Page& page);
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;
    /// Plays `sound`, stopping no other sound; `ended` runs once it has played to its end, unless another
    /// play of the prompt has begun or `stop` came first.
    void play(const std::shared_ptr<Sound>& sound, std::function<void()> ended = {});
    /// The latest play stops, and gives no end.
    void stop();

  private:
    Page& page_;
    Scope round_;
    std::weak_ptr<Channel> latest_;
};

/// Art that a lesson draws into a square `box` of a card or icon, as children of `parent`: a clock dial.
using Art = std::function<void(Node& parent, QRectF box)>;

/// What a phrase card shows: a word, a second line (a number or short form) and an optional picture, or
/// art in the picture's place.
struct CardFace {
    QString word{};
    QString sub{};
    QString picture{};  // a picture name, or empty
    Art art{};
};

/// A card paired with a speaker: its click area `bgplatta` counts as a click on the speaker, and its
/// look `platta` shows frame 1 (neutral), 3 (heard or right) or 4 (wrong).
class PhraseCard {
  public:
    PhraseCard(Clock& clock, Node& parent, const QRectF& box, const CardFace& face);
    Rect& bgplatta() const { return *bgplatta_; }
    Clip& platta() const { return *platta_; }

  private:
    Rect* bgplatta_;
    Clip* platta_;
};

/// A replay button laid on a playing sign: the sign while the item plays, the button after it has ended,
/// neither while the page has closed the pair.
class ReplayPair {
  public:
    enum class State { Playing, Ready, Closed };
    /// The button shows `icon`: the replay arrow, or a speaker where the item plays first on request.
    ReplayPair(Clock& clock, Node& parent, QPointF center, look::Icon icon = look::Icon::Replay);
    Rect& button() const { return *button_.bg; }
    Node& sign() const { return *sign_; }
    State state() const { return state_; }
    /// Places the button on the sign, at its place and scale.
    void place();
    void itemStarts();
    /// The button shows before any play, for a page whose item plays only when asked for.
    void open();
    /// The item has ended: the button, unless the pair is closed.
    void itemEnds();
    void close();
    /// Click wiring: the page's replay.
    void onReplay(std::function<void()> replay);

  private:
    look::RoundButton button_;
    Node* buttonRoot_;
    Clip* sign_;
    State state_ = State::Closed;
};

/// The page's one short instruction, at the top of its area.
Text* instruction(Node& parent, const QString& text);

}  // namespace tid
