/*
 * Builds the controls that a page places and moves them between their looks. Playing a recording
 * and showing that it plays are separate: a prompt starts sounds through its page, while the
 * speaker button and the replay pair only change looks when told that an item has started or
 * ended. Those calls therefore belong in pairs, activate with idle and itemStarts with itemEnds,
 * or a control stays in its playing look.
 */
#include "pages/controls.h"

#include <QFontMetricsF>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/lesson.h"

namespace tid {

namespace pal = palette;

SpeakerButton::SpeakerButton(Node& parent, QPointF center, double diameter)
    : looks_(look::roundButton(parent, center, diameter, look::Icon::Speaker)) {}

// The pointer-out handler exists only while the pointer is over the button. That lets activate
// remove it, so that a pointer leaving during the recording does not put the idle look over the
// playing one.
void SpeakerButton::wireHover() {
    looks_.bg->on(PointerType::Over, [this](PointerEvent&) {
        // A second Over with no Out between them replaces the handler, so at most one is
        // registered. An id of 0 means none.
        if (outHandler_) looks_.bg->off(outHandler_);
        outHandler_ = looks_.bg->on(PointerType::Out, [this](PointerEvent&) {
            looks_.bg->off(outHandler_);
            outHandler_ = 0;
            show(1);
        });
        show(2);
    });
}

void SpeakerButton::activate() {
    if (outHandler_) looks_.bg->off(outHandler_);
    outHandler_ = 0;
    looks_.bg->setMouseEnabled(false);
    show(3);
}

// The idle look comes back even if the pointer still rests on the button; the hover look waits for
// the next Over.
void SpeakerButton::idle() {
    looks_.bg->setMouseEnabled(true);
    show(1);
}

Prompt::Prompt(Page& page) : page_(page), round_(page.scope()) {}

void Prompt::play(const std::shared_ptr<Sound>& sound, std::function<void()> ended) {
    // The reset must come before the new token is taken: it retires the token of the earlier play,
    // whose end callback then no longer runs, though its sound goes on.
    round_.reset();
    auto channel = page_.play(sound);
    latest_ = channel;
    if (ended) channel->onEnd(round_.token(), std::move(ended));
}

void Prompt::stop() {
    round_.reset();
    // The channel is held weakly, so once it is gone there is nothing left to stop.
    if (auto channel = latest_.lock()) channel->stop();
}

namespace {

// Where to break a phrase onto two lines: at the last space before which it fits `width` in `font`, else at
// its first space; -1 if it has none.
qsizetype breakPoint(const QString& phrase, const QFont& font, double width) {
    const QFontMetricsF fm(font);
    // The first space is taken even if the words before it are too wide, and each later space that
    // fits replaces it. A phrase that starts with a space gives 0, which the caller refuses just
    // as it does -1.
    qsizetype at = phrase.indexOf(QLatin1Char(' '));
    for (qsizetype next = at; next > 0; next = phrase.indexOf(QLatin1Char(' '), next + 1))
        if (fm.horizontalAdvance(phrase.left(next)) <= width) at = next;
    return at;
}

}  // namespace

PhraseCard::PhraseCard(Clock& clock, Node& parent, const QRectF& box, const CardFace& face) {
    platta_ = parent.make<Clip>(clock, 4);
    auto* plate = platta_->make<Painted>(box, [clip = platta_](QPainter& p, const QRectF& b) {
        const int f = clip->currentFrame();
        look::paintCard(p, b,
                        f == 3   ? look::CardLook::Heard
                        : f == 4 ? look::CardLook::Wrong
                                 : look::CardLook::Neutral);
    });
    // The plate reads the clip's frame only when it paints, so each frame change has to repaint
    // it. Frame 2 looks the same as frame 1.
    platta_->setOnShow([plate](int) { plate->refresh(); });
    platta_->gotoAndStop(1);
    const bool hasPicture = !face.picture.isEmpty() || face.art;
    // Art stands above the words on a tall card, else in a square at its left leaving two thirds of its
    // width to the words. A wide card gives its picture most of its height; a narrow one keeps room for its
    // word.
    const bool stacked = face.art && box.height() > box.width() * 0.6;
    // A picture card of 400 by 60 gets max(min(36, 37.2), min(44, 90)) = 44 in height and, at 4 to
    // 3, about 58.7 in width. Art is always square.
    const double picH = face.art ? std::min(box.height() - 12, box.width() * 0.33)
                                 : std::max(std::min(box.height() - 24, box.height() * 0.62),
                                            std::min(box.height() - 16, box.width() * 0.3 * 3 / 4)),
                 picW = face.art ? picH : picH * 4 / 3;
    const QRectF picBox(box.left() + (face.art ? 6 : 10), box.center().y() - picH / 2, picW, picH);
    // Without picture or art the words start 18 from the card's left edge. On the 400 by 60 card
    // with a picture they start at about 78.7, which leaves them about 311.3.
    const double textLeft = stacked ? box.left() + 10 : picBox.left() + (hasPicture ? picW + 10 : 8);
    const double textWidth = box.right() - textLeft - 10;
    // Words stand at the size of words to learn, so that the cards of a board match; a long word is set a
    // little smaller, and one still too long is broken at a space onto two lines set close together.
    const auto line = [&](const QString& text, double size, QColor color, bool bold) {
        auto* t = parent.make<Text>(text, size, color);
        t->setBold(bold);
        if (stacked) {
            t->setWidth(textWidth);
            t->setAlign(Align::Center);
        }
        return t;
    };
    std::vector<Text*> lines{line(face.word, look::kWordSize, pal::ink, true)};
    // Measures the whole word in the text's current font, so the second test below tells whether
    // the smaller size was enough.
    const auto fits = [&](const Text& t) {
        return QFontMetricsF(t.font()).horizontalAdvance(face.word) <= textWidth;
    };
    if (!fits(*lines[0])) lines[0]->setSize(look::kWordSize - 2);
    if (!fits(*lines[0])) {
        // A word without a space stays on one line even if it is too wide. The space at the break
        // belongs to neither line.
        if (const qsizetype at = breakPoint(face.word, lines[0]->font(), textWidth); at > 0) {
            lines[0]->setText(face.word.left(at));
            lines.push_back(line(face.word.mid(at + 1), look::kWordSize - 2, pal::ink, true));
        }
    }
    const double pitch = lines[0]->font().pixelSize() * 1.15;
    auto* sub = face.sub.isEmpty() ? nullptr : line(face.sub, look::kTextSize + 2, pal::inkSoft, false);
    // Each line but the last counts as one pitch, the last as its full box, matching the steps by
    // which the lines are placed below.
    const double wordsH = (double(lines.size()) - 1) * pitch + lines.back()->box().height();
    // A card too low for the second line under the words sets it at the end of their line.
    const bool subBeside = sub && !stacked && lines.size() == 1 &&
                           wordsH + sub->box().height() * 0.8 > box.height() - 8 &&
                           textLeft + lines[0]->box().width() + 24 + sub->box().width() <= box.right() - 14;
    const double h = wordsH + (sub && !subBeside ? sub->box().height() * 0.8 : 0);
    double y = stacked ? box.bottom() - 8 - h : box.center().y() - h / 2;
    if (stacked) {
        // The 16 is a gap of 12 above the art and 4 between it and the words; the side is also
        // held 20 below the card's width.
        const double side = std::min(y - box.top() - 16, box.width() - 20);
        face.art(parent, QRectF(box.center().x() - side / 2, box.top() + 12, side, side));
    } else if (face.art) {
        face.art(parent, picBox);
    } else if (hasPicture) {
        parent.make<Picture>(look::picture(face.picture), picBox);
    }
    for (Text* t : lines) {
        t->moveTo(textLeft, y);
        y += pitch;
    }
    if (subBeside)
        sub->moveTo(box.right() - 14 - sub->box().width(),
                    lines[0]->y() + (lines[0]->box().height() - sub->box().height()) / 2);
    else if (sub)
        sub->moveTo(textLeft, lines.back()->y() + lines.back()->box().height() * 0.9);
    // Made last, so that this transparent area lies over the plate, picture and words and a press
    // anywhere on the card reaches it.
    bgplatta_ = parent.make<Rect>(box, Qt::transparent, look::kRadius);
    bgplatta_->setDecor(false);
    bgplatta_->setHandCursor(true);
}

ReplayPair::ReplayPair(Clock& clock, Node& parent, QPointF center, look::Icon icon)
    : button_(look::roundButton(parent, {0, 0}, 88, icon)), buttonRoot_(button_.root) {
    sign_ = parent.make<Clip>(clock, 24);
    sign_->moveTo(center);
    auto* waves =
        sign_->make<Painted>(QRectF(-48, -48, 96, 96), [clip = sign_](QPainter& p, const QRectF& b) {
            // Frames 1 to 24 give phases from 0 to 23/24. Phase 1 is left out, so the loop back to
            // frame 1 does not show the same moment twice.
            look::paintPlayingSign(p, b, (clip->currentFrame() - 1) / 24.0);
        });
    sign_->setOnShow([waves](int) { waves->refresh(); });
    sign_->setMouseEnabled(false);
    sign_->setMouseChildren(false);
    buttonRoot_->setVisible(false);
    sign_->setVisible(false);
}

// The button is made at the origin, so this has to run before it first shows, and again whenever
// the sign has been moved or scaled.
void ReplayPair::place() {
    buttonRoot_->moveTo(sign_->pos());
    buttonRoot_->setScaleBoth(sign_->scaleX());
}

// Works from any state, so a new play also brings back a pair that was closed.
void ReplayPair::itemStarts() {
    state_ = State::Playing;
    buttonRoot_->setVisible(false);
    sign_->setVisible(true);
    sign_->play();  // the rings move only while the sign shows
}

void ReplayPair::itemEnds() {
    sign_->setVisible(false);
    sign_->stop();
    // If the page closed the pair during the play, the late end must not bring the button back.
    if (state_ != State::Closed) open();
}

void ReplayPair::open() {
    state_ = State::Ready;
    sign_->setVisible(false);
    buttonRoot_->setVisible(true);
    // The button may have been hidden in its hover look, as after the click that began a replay,
    // so it is set back to idle.
    look::showLook(button_, 1);
}

// The pair stays closed until itemStarts or open is called.
void ReplayPair::close() {
    state_ = State::Closed;
    buttonRoot_->setVisible(false);
    sign_->setVisible(false);
    sign_->stop();
}

void ReplayPair::onReplay(std::function<void()> replay) {
    // The handlers keep a copy of the button's parts instead of a pointer to this pair. Each call
    // registers handlers again, so one call per pair is enough.
    auto b = button_;
    button_.bg->on(PointerType::Over, [b](PointerEvent&) { look::showLook(b, 2); });
    button_.bg->on(PointerType::Out, [b](PointerEvent&) { look::showLook(b, 1); });
    button_.bg->on(PointerType::Click, [replay = std::move(replay)](PointerEvent&) { replay(); });
}

Text* instruction(Node& parent, const QString& text) {
    auto* t = parent.make<Text>(text, look::kWordSize - 2, pal::primaryDark);
    t->setBold(true);
    // A width of 760 from x = 20 centres the line on x = 400.
    t->setWidth(760);
    t->setAlign(Align::Center);
    t->moveTo(20, look::kPageArea.top() + 14);
    return t;
}

}  // namespace tid
