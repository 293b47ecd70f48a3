#pragma once

#include <QPainter>
#include <QString>

#include "platform/node.h"

namespace tid::look {

/// Simple icons drawn in one stroke weight.
enum class Icon { Speaker, Next, Back, Home, Menu, SkipForward, SkipBack, Close, Info, Replay, Tick, Cross };

void drawIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& color);

/// The three looks of a round button and its click area: idle, hovered and playing, as the speaker
/// buttons and the next button show them.
struct RoundButton {
    Node* root = nullptr;
    Rect* bg = nullptr;          // click and hover area
    Node* playstate1 = nullptr;  // idle
    Node* playstate2 = nullptr;  // hovered
    Node* playstate3 = nullptr;  // playing
};

/// A round button of `diameter` centred on `center` in `parent`.
RoundButton roundButton(Node& parent, QPointF center, double diameter, Icon icon);

/// Shows exactly one of a round button's looks (1, 2 or 3).
void showLook(const RoundButton& b, int look);

/// A rounded card with a soft outline.
Rect* card(Node& parent, QRectF box, QColor fill = QColor());

/// A text button: a rounded plate with a caption, whose plate is the click area.
struct TextButton {
    Rect* plate = nullptr;
    Text* caption = nullptr;
};
TextButton textButton(Node& parent, QRectF box, const QString& caption, bool primaryStyle = true);

/// The mark of a judged answer: a tick on green for right, a cross on red for wrong.
Painted* verdictMark(Node& parent, QRectF box, bool right);

/// The looks of a place that takes a dragged tile (a box, a slot, a cell).
enum class SlotLook {
    Empty,   // waiting for a tile
    Over,    // a dragged tile is over it
    Filled,  // a tile lies on it, not yet judged
    Right,   // judged right
    Wrong,   // judged wrong
    Lit,     // highlighted, as a target under a dragged tile
};
/// Paints a slot of `box` in its look; a Wrong slot carries a cross in its corner.
void paintSlot(QPainter& p, const QRectF& box, SlotLook look);

/// The looks of a phrase card.
enum class CardLook { Neutral, Heard, Wrong };
void paintCard(QPainter& p, const QRectF& box, CardLook look);

/// The looks of a card that answers a spoken item: waiting, picked right (or shown as the right one), picked
/// wrong.
enum class PickLook { Neutral, Right, Wrong };
/// Paints the plate of an answer card of `box` in its look: a judged card takes a tinted fill and a thick
/// edge in the colour of its verdict; its mark (`verdictMark`) lies on top of what the card shows.
void paintPickCard(QPainter& p, const QRectF& box, PickLook look);
/// Where a card of `box` carries its verdict mark: a round badge in its top right corner.
QRectF pickMarkBox(const QRectF& box);

/// The looks of the box a learner types into: waiting, judged right, judged wrong.
enum class InputLook { Neutral, Right, Wrong };
/// Paints a typing box of `box` in its look; a judged box carries a tick or a cross on its top right
/// corner, reaching 12 units beyond it.
void paintInputBox(QPainter& p, const QRectF& box, InputLook look);
/// Paints `count` short bars side by side along the bottom of `box`: where letters go, or have gone.
void paintDashes(QPainter& p, const QRectF& box, int count, const QColor& color);

/// The OK button's two looks.
enum class OkLook { Idle, Hover };
void paintOkButton(QPainter& p, const QRectF& box, OkLook look);

/// The looks of an answer button: neutral (`def`), the clicked answer right or wrong, and the right answer
/// shown after a wrong click (`flashing`).
enum class AnswerLook { Def, Correct, Wrong, Flashing };
/// Paints an answer button of `box`; a Correct or Flashing button carries a tick, a Wrong one a cross.
/// `phase` runs from 0 to 1 each blink of a Flashing button, which is bright in its first half.
void paintAnswerButton(QPainter& p, const QRectF& box, AnswerLook look, double phase = 0);

/// The playing sign: a speaker with rings that travel outwards; `phase` runs from 0 to 1 each second.
void paintPlayingSign(QPainter& p, const QRectF& box, double phase);

/// A draggable card with a word, `size` wide and high, centred on its origin; it takes the pointer as a
/// whole.
Node* wordTile(Node& parent, const QString& word, QSizeF size);
/// A draggable card for a picture, `size` wide and high, centred on its origin; it takes the pointer as a
/// whole. Its picture goes inside `pictureTileFace(size)`.
Node* pictureTile(Node& parent, QSizeF size);
/// Where a card made by `pictureTile` shows its picture, in the card's units.
QRectF pictureTileFace(QSizeF size);
/// The place in a box where a picture card lies: a soft well of `box`, drawn under the card.
Rect* tilePlace(Node& parent, QRectF box);
/// The text of a tile made by `wordTile`.
Text* tileWord(Node& tile);

/// The looks of a word tile: resting, or lit as the tile that lies over a drop target.
enum class TileLook { Rest, Lit };
/// Shows a tile made by `wordTile` in its look.
void setTileLook(Node& tile, TileLook look);
/// A green frame laid just inside the edge of a tile of `size` (centred on the tile's origin): it marks
/// the right tile.
Rect* rightFrame(Node& tile, QSizeF size);

/// A panel that holds a picture and its drop target, with the soft shadow behind it and the glow around
/// it that shows a tile is over the target (both shown through their alpha).
struct PicturePanel {
    Node* root = nullptr;    // the panel and what it holds
    Node* shadow = nullptr;  // backdrop behind the panel
    Node* glow = nullptr;    // glow around the panel
};
/// A panel of `box` in `parent`; its shadow lies beneath it in `parent`, its glow in the panel.
PicturePanel picturePanel(Node& parent, QRectF box);

/// A letter tile: one letter on a card of `size`, centred on its origin; it takes the pointer as a whole.
Node* letterTile(Node& parent, const QString& letter, QSizeF size);

/// The frame laid around a judged row: green with a tick at its right end, or red with a cross.
void paintRowFrame(QPainter& p, const QRectF& box, bool right);

/// Picture paths inside the program.
QString picture(const QString& name);

}  // namespace tid::look
