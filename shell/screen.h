#pragma once

#include <array>

#include "art/looks.h"
#include "platform/clip.h"
#include "platform/node.h"

namespace tid {

/// Labelled frames of the shell's clips; each value is the frame it names.
enum class TransitionLabel { Col1 = 1, Col2 = 13, Col3 = 25, Col4 = 37 };  // background transitions
enum class WheelLabel { Correct = 2 };                                     // the countdown's feedback
enum class WrongsLabel { Pulse3 = 202, Pulse = 250 };                      // wrong-answer indicator
enum class HintLabel { Over = 2, Blink = 3 };                              // the hint button

class Clock;

/// A lamp of the wrong-answer indicator: `dim` covers it while it is off, `red` lights it from frame 2.
struct Lamp {
    Node* root = nullptr;
    Clip* red = nullptr;  // the lit lamp
    Node* dim = nullptr;  // the cover of an unlit lamp
};

/// A marker of the point row, with its `filled` look.
struct Marker {
    Node* root = nullptr;
    Node* filled = nullptr;
};

/// The shell's drawn objects, named as the shell's code addresses them.
struct ShellScreen {
    explicit ShellScreen(Node& stageRoot, Clock& clock);

    Node* base = nullptr;  // everything of the shell
    Node* background = nullptr;
    Clip* bg_transitions = nullptr;      // background transition: TransitionLabel
    Node* mc_transitionfader = nullptr;  // the veil of a chapter's first part
    Node* kap_holder = nullptr;          // holds the loaded module
    Node* topBand = nullptr;

    Node* mc_navi = nullptr;      // navigation bar
    look::RoundButton mc_gonext;  // next button inside `mc_forward`
    Node* mc_forward = nullptr;
    Node* mc_backward = nullptr;  // back arrow
    Rect* mc_backward_bg = nullptr;
    Text* mc_counter_txt = nullptr;  // "page/pages"
    Node* mc_counter = nullptr;
    Node* mc_progress = nullptr;
    Node* gr_progress = nullptr;  // stretched horizontally
    Node* streck = nullptr;       // the line above the bar

    Node* pointHolder = nullptr;      // the point row and the lamps, at x 86 and scale 1.8
    Node* mc_points = nullptr;        // the point row
    std::array<Marker, 30> markers;   // m0 to m29
    Node* mc_plusanim = nullptr;      // plus signs
    std::array<Node*, 5> plussets{};  // plusset1 to plusset5
    Clip* pokal = nullptr;            // trophy, 66 frames
    Node* wheel = nullptr;            // countdown wheel
    Clip* timern = nullptr;           // its dial, frames 1 to 100
    Text* txt_procent = nullptr;      // its number
    Clip* wheelfeed = nullptr;        // its feedback: WheelLabel
    Clip* mc_wrongs = nullptr;        // wrong-answer indicator, 297 frames
    Lamp err1, err2;

    Clip* btn_tips = nullptr;  // hint button: frame 1, then HintLabel
    Rect* btn_tips_bg = nullptr;
    Node* notepad = nullptr;
    Rect* btn_backkap = nullptr;     // back to the menu
    Clip* kap_ikon = nullptr;        // chapter icon beside it, on frame 7
    Rect* btn_secret = nullptr;      // skip forward
    Rect* btn_secretback = nullptr;  // skip back
    Rect* btn_meny = nullptr;        // slides the accordion in and out
    Node* accHolder = nullptr;       // puts x -800 of the accordion on screen
    Node* myAcc = nullptr;           // chapter accordion

    Node* mc_loadingedu = nullptr;  // loading screen
    Text* txt_loading = nullptr;    // what it says

    Text* txt_title = nullptr;     // module and page, outside the learner's view
    Node* gameengine = nullptr;    // debug panel
    Text* txt_poang = nullptr;     // ("poäng": points)
    Text* txt_timern = nullptr;    // ("timern": the timer)
    Text* txt_tmppoang = nullptr;  // ("tmppoäng": points for now)
    Text* txt_omgang = nullptr;    // ("omgång": round)
    Node* hidder = nullptr;        // the cover that the closable panel hides
    Node* mc_login = nullptr;      // closable panel
    Rect* mc_login_btn = nullptr;
};

/// Turns the loading screen into a notice that the course cannot start: `reason` says what is wrong, and
/// `folder`, unless empty, where the chapter list should lie.
void showCannotStart(ShellScreen& screen, const QString& reason, const QString& folder);

/// Accordion rows: a chapter row, or a part row named by its address. A row stacks above what its parent
/// held before; making one costs the same however many rows there are.
struct AccordionRow {
    Node* row = nullptr;
    Text* txt = nullptr;
    double height = 0;
};
AccordionRow makeAccordionRow(Node& parent, const QString& text, bool chapter);

}  // namespace tid
