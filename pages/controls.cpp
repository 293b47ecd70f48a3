#include "pages/controls.h"

#include <QFontMetricsF>

#include "art/grids.h"
#include "art/palette.h"

namespace tid {

namespace pal = palette;

SpeakerButton::SpeakerButton(Node& parent, QPointF center, double diameter)
    : looks_(look::roundButton(parent, center, diameter, look::Icon::Speaker)) {}

void SpeakerButton::wireHover() {
    looks_.bg->on(PointerType::Over, [this](PointerEvent&) {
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

void SpeakerButton::idle() {
    looks_.bg->setMouseEnabled(true);
    show(1);
}

PhraseCard::PhraseCard(Clock& clock, Node& parent, const QRectF& box, const CardFace& face) {
    platta_ = parent.make<Clip>(clock, 4);
    auto* plate = platta_->make<Painted>(box, [clip = platta_](QPainter& p, const QRectF& b) {
        const int f = clip->currentFrame();
        look::paintCard(p, b,
                        f == 3   ? look::CardLook::Heard
                        : f == 4 ? look::CardLook::Wrong
                                 : look::CardLook::Neutral);
    });
    platta_->setOnShow([plate](int) { plate->refresh(); });
    platta_->gotoAndStop(1);
    const bool hasPicture = !face.picture.isEmpty() || face.art;
    // A wide card gives its picture most of its height; a narrow one keeps room for its word. Art is
    // square and takes the card's height, or on a tall card two fifths of its width.
    const double picH = face.art ? std::min(box.height() - 16, box.width() * 0.4)
                                 : std::max(std::min(box.height() - 24, box.height() * 0.62),
                                            std::min(box.height() - 16, box.width() * 0.3 * 3 / 4)),
                 picW = face.art ? picH : picH * 4 / 3;
    const QRectF picBox(box.left() + 10, box.center().y() - picH / 2, picW, picH);
    if (face.art)
        face.art(parent, picBox);
    else if (hasPicture)
        parent.make<Picture>(look::picture(face.picture), picBox);
    const double textLeft = box.left() + (hasPicture ? picW + (face.art ? 14 : 20) : 18);
    const double textWidth = box.right() - textLeft - 10;
    auto* word = parent.make<Text>(face.word, look::kWordSize + 2, pal::ink);
    word->setBold(true);
    // A long word is set a little smaller, never below the size of words to learn; words that are still
    // too long ("klockan tretton") take two lines.
    if (word->box().width() > textWidth) word->setSize(look::kWordSize - 2);
    if (word->box().width() > textWidth) word->setWidth(textWidth);
    auto* sub = face.sub.isEmpty() ? nullptr : parent.make<Text>(face.sub, look::kTextSize + 2, pal::inkSoft);
    // Under words of two lines the second line sits close, in the room that the type leaves above it.
    const double subGap = sub && word->box().height() > 1.5 * QFontMetricsF(word->font()).height()
                              ? -0.3 * sub->box().height()
                              : 0;
    const double h = word->box().height() + (sub ? sub->box().height() + subGap : 0);
    word->moveTo(textLeft, box.center().y() - h / 2);
    if (sub) sub->moveTo(textLeft, word->y() + word->box().height() + subGap);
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
            look::paintPlayingSign(p, b, (clip->currentFrame() - 1) / 24.0);
        });
    sign_->setOnShow([waves](int) { waves->refresh(); });
    sign_->setMouseEnabled(false);
    sign_->setMouseChildren(false);
    buttonRoot_->setVisible(false);
    sign_->setVisible(false);
}

void ReplayPair::place() {
    buttonRoot_->moveTo(sign_->pos());
    buttonRoot_->setScaleBoth(sign_->scaleX());
}

void ReplayPair::itemStarts() {
    state_ = State::Playing;
    buttonRoot_->setVisible(false);
    sign_->setVisible(true);
    sign_->play();  // the rings move only while the sign shows
}

void ReplayPair::itemEnds() {
    sign_->setVisible(false);
    sign_->stop();
    if (state_ != State::Closed) open();
}

void ReplayPair::open() {
    state_ = State::Ready;
    sign_->setVisible(false);
    buttonRoot_->setVisible(true);
    look::showLook(button_, 1);
}

void ReplayPair::close() {
    state_ = State::Closed;
    buttonRoot_->setVisible(false);
    sign_->setVisible(false);
    sign_->stop();
}

void ReplayPair::onReplay(std::function<void()> replay) {
    auto b = button_;
    button_.bg->on(PointerType::Over, [b](PointerEvent&) { look::showLook(b, 2); });
    button_.bg->on(PointerType::Out, [b](PointerEvent&) { look::showLook(b, 1); });
    button_.bg->on(PointerType::Click, [replay = std::move(replay)](PointerEvent&) { replay(); });
}

Text* instruction(Node& parent, const QString& text) {
    auto* t = parent.make<Text>(text, look::kWordSize - 2, pal::primaryDark);
    t->setBold(true);
    t->setWidth(760);
    t->setAlign(Align::Center);
    t->moveTo(20, look::kPageArea.top() + 14);
    return t;
}

}  // namespace tid
