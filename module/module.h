#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/clock.h"

namespace tid {

class Audio;
class Node;
class Random;
class Stage;
class TextField;

/// The markers of the shell's point row: the most points a page can offer.
inline constexpr int kPointMarkers = 30;

/// The segments of the wrong-answer indicator that a page can start.
enum class WrongSegment { Pulse3, Pulse };

/// The shell's two wrong lamps (`mc_wrongs`) as a page drives them.
class WrongLamps {
  public:
    virtual ~WrongLamps() = default;
    /// Lights lamp 1 (`err1`) or lamp 2 (`err2`).
    virtual void light(int lamp) = 0;
    /// Plays the indicator from the segment's label; at its end the learner is sent on.
    virtual void play(WrongSegment segment) = 0;
};

/// The shell's hint button (`btn_tips`).
class HintButton {
  public:
    virtual ~HintButton() = default;
    /// Shows the button with this page's hint, replacing any earlier hint; the hint is dropped with
    /// its owner.
    virtual void show(Token owner, std::function<void()> hint) = 0;
    virtual void hide() = 0;
    /// Back to its resting look (frame 1).
    virtual void rest() = 0;
    /// The blinking run that draws the learner to the hint.
    virtual void blink() = 0;
};

/// What a module may ask of the shell (`root_mc`).
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void showNavi() = 0;
    virtual void hideNavi() = 0;
    /// Shows the point row with its first n markers as the page's maximum.
    virtual void showPoints(int n) = 0;
    /// Awards points up to k.
    virtual void f_correct(int k) = 0;
    /// Empties the markers at once, a fill still pending included; the row stays shown with its maximum.
    virtual void clearPoints() = 0;
    /// Plays the wrong-answer sound.
    virtual void f_snd_wrong() = 0;
    /// Shows the two wrong lamps.
    virtual void showWrongs() = 0;
    virtual WrongLamps& mc_wrongs() = 0;
    virtual HintButton& btn_tips() = 0;
    /// Shows or hides the notepad.
    virtual void setNotepad(bool shown) = 0;
    /// Gives the field the keyboard focus and asks for the on-screen keyboard.
    virtual void focusKeyboard(TextField& field) = 0;
    /// Opens a part by its address "k.p" (the main menu's chapter buttons).
    virtual void jumpFromChild(const QString& address) = 0;
};

/// A shell that does nothing: what a module talks to until it is on the shell's display, and when it
/// runs alone.
Shell& nullShell();

/// The services a module is made with.
struct ModuleContext {
    Stage& stage;
    Clock& clock;
    Audio& audio;
    Random& random;
};

/// What a module offers the shell: a timeline of pages, page N on frame N, stopped on page 1 when it
/// arrives. Only the shell moves it, one page at a time, forward.
class Module {
  public:
    virtual ~Module() = default;
    /// The module's root display object; the shell takes it into its holder.
    virtual Node& root() = 0;
    virtual int pageCount() const = 0;
    /// The page shown, from 1.
    virtual int currentPage() const = 0;
    /// The module is on the shell's display: page 1's entry binds `root_mc` to the shell.
    virtual void attach(Shell& shell) = 0;
    /// Moves to the next page, whose set-up and entry run.
    virtual void nextPage() = 0;
    /// The module is being unloaded: it drops its timed work and stops its clips; it does nothing more.
    /// It is destroyed later, once the handler that unloaded it has returned.
    virtual void halt() = 0;
};

using ModuleFactory = std::function<std::unique_ptr<Module>(ModuleContext&)>;

}  // namespace tid
