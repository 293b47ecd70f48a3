/*
 * Runs an exercise in which the learner hears a recording and drags one of three word cards onto
 * the matching picture. Each question fills the cards, shuffles their heights, slides them in and
 * plays the sound; the board's grab, frame and drop hooks then lead to the verdict. Card 0 holds
 * the right word throughout, so an answer is judged by card index and not by text. A right drop
 * leads on to the next question after 5 seconds, a wrong one asks the same question again after 3,
 * and a miss sends the cards home at once. The cards are locked from a verdict until they are
 * asked about again.
 */
#include "pages/word_to_picture.h"

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {

constexpr QSizeF kCardSize(210, 96);
constexpr double kHomeX = 163.5;   // every card's home x
constexpr double kEnterX = -500;   // where the cards come in from
constexpr double kLeaveX = -1100;  // where they leave to
constexpr double kDelay = 1;       // the delay unit of a question's fades
constexpr int kCards = 3;
// The panel stands a little above the middle of the page, the column beside it.
constexpr double kTop = 360;
// Heights 480, 610 and 740: the pitch of 130 leaves 34 between cards 96 high.
constexpr std::array<double, kCards> kColumnY{kTop + 120, kTop + 250, kTop + 380};  // top to bottom
constexpr QRectF kPanelBox(292, kTop, 488, 500);
constexpr QRectF kPictureBox(308, kTop + 16, 456, 342);
constexpr QRectF kTargetBox(400, kTop + 376, 364, 104);
// The same y as the middle of the target box, 360 + 376 + 52 = 788.
constexpr QPointF kSpeakerAt(346, kTop + 428);
// It leaves a drop area of 424 by 310, so a card that merely brushes the picture's edge is no
// answer.
constexpr double kHitInset = 16;  // the drop target lies this far inside the picture's edges

}  // namespace

WordToPicturePage::WordToPicturePage(LessonModule& module, WordToPicture settings)
    : Page(module),
      settings_(std::move(settings)),
      board_(*this, TileRules{.grabScale = 1, .raiseOnGrab = false, .overlap = TileRules::Overlap::Pixels}) {
    instruction(root(), settings_.instruction);
    const look::PicturePanel panel = look::picturePanel(root(), kPanelBox);
    mc_skugga_ = panel.shadow;
    mc_area_ = panel.root;
    mc_feed_ = panel.glow;
    // One picture for each question, in the same order, so that a question's index also finds its
    // picture.
    for (const PictureQuestion& q : settings_.questions) {
        auto* pic = mc_area_->make<Picture>(look::picture(q.picture), kPictureBox);
        pic->setVisible(false);
        imgcard_.push_back(pic);
    }
    // The picture takes the card, a card's width of room clear of the column.
    dropzone_ = &board_.addSlot(*mc_area_, kTargetBox,
                                kPictureBox.adjusted(kHitInset, kHitInset, -kHitInset, -kHitInset),
                                kTargetBox.center());
    dropzoneTxt_ = mc_area_->make<Text>(QString(), look::kWordSize + 2, pal::ink);
    dropzoneTxt_->setBold(true);
    // Leaves 50 free on either side: the word has 450 to 714, and the tick starts at 720.
    dropzoneTxt_->setWidth(kTargetBox.width() - 100);
    dropzoneTxt_->setAlign(Align::Center);
    dropzoneTxt_->moveTo(kTargetBox.left() + 50, kTargetBox.center().y() - dropzoneTxt_->box().height() / 2);
    dropzoneTick_ =
        look::verdictMark(*mc_area_, QRectF(kTargetBox.right() - 44, kTargetBox.top() + 6, 36, 36), true);
    mc_sounder_2_ = std::make_unique<SpeakerButton>(root(), kSpeakerAt, 72);

    // The cards lie above the panel, so that a dragged card is seen over the picture.
    for (int i = 0; i < kCards; ++i) {
        Node* node = look::wordTile(root(), QString(), kCardSize);
        node->setName(QStringLiteral("drag%1").arg(i));
        Clip* flash = greenflasher_[i] = node->make<Clip>(clock(), 12);
        Rect* frame = look::rightFrame(*flash, kCardSize);
        // Shown in frames 1 to 6 and hidden in 7 to 12, which makes the frame blink while the clip
        // plays.
        flash->setOnShow([frame](int f) { frame->setVisible(f <= 6); });
        homeY_.push_back(kColumnY[i]);
        board_.addTile(*node, {kHomeX, homeY_[i]}, 0);
    }
    board_.onGrab = [this](Tile& t) { onGrab(t); };
    // Takes the place of the board's own preview, so the target's look changes through showTarget
    // and not while a card passes over.
    board_.onDragFrame = [this](Tile&) { checkForCollisions(); };
    board_.onDrop = [this](Tile& t) { onShapeUpHandler(t); };

    showTarget(SlotLook::Empty, QString());
    hideFlashers();
    mc_feed_->setOpacity(0);
    // The panel, its backdrop and the speaker come in with the first question.
    for (Node* n : {mc_skugga_, mc_area_, &mc_sounder_2_->root()}) {
        n->setOpacity(0);
        n->setVisible(false);
    }
    board_.setNormalScale(1);

    for (const PictureQuestion& q : settings_.questions) arrSnds_.push_back(sound(q.recording));
    mc_sounder_2_->wireHover();
    mc_sounder_2_->bg().on(PointerType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        _funkspelaljud_2();
    });
    mc_sounder_2_->idle();
}

void WordToPicturePage::enter() {
    root_mc().showPoints(int(settings_.questions.size()));
    root_mc().btn_tips().hide();
    root_mc().setNotepad(false);
}

void WordToPicturePage::start() {
    spelordning_ = 0;
    f_nextg_part2();
}

void WordToPicturePage::f_nextg_part2() {
    const int n = int(settings_.questions.size());
    // spelordning_ was already raised when the last question was put, so the call after its right
    // answer ends the page. With 3 questions this runs with 0, 1 and 2, then stops at 3.
    if (spelordning_ >= n) {
        root_mc().showNavi();
        return;
    }
    const PictureQuestion& q = settings_.questions[spelordning_];
    const std::array<QString, kCards> words{q.word, q.others[0], q.others[1]};
    for (int i = 0; i < kCards; ++i) look::tileWord(cards()[i]->node())->setText(words[i]);
    for (int k = 0; k < int(imgcard_.size()); ++k) imgcard_[k]->setVisible(k == spelordning_);
    hideFlashers();
    removebuttonstruefalse(true);
    // From here on it is the number of the current question counted from 1: the points take it as
    // it is, the sound uses it less 1. The picture above had to be chosen before this.
    ++spelordning_;

    // The column is drawn afresh; the right card always starts first, wherever it stands.
    shuffleArray(random(), homeY_);
    for (int i = 0; i < kCards; ++i) {
        Tile& card = *cards()[i];
        card.setHome({kHomeX, homeY_[i]}, 0);
        // Sets the new height at once, as the tween moves x alone. Card i sets off after 0.6 + 0.1
        // * i seconds, so the last one arrives at 1.4.
        card.node().moveTo(kEnterX, homeY_[i]);
        card.node().setVisible(true);
        scope().tween(card.node(), 0.6, TweenTo{.x = kHomeX}, {.delay = 0.6 + 0.1 * i});
    }
    fadeIn();
    // At 1.6 seconds the cards are in, the panel has finished fading and the speaker appears.
    scope().after(kDelay + 0.6, [this] { _funkspelaljud_2(); });
    showTarget(SlotLook::Empty, QString());
}

void WordToPicturePage::fadeIn() {
    scope().tween(*mc_skugga_, 0.6, TweenTo{.autoAlpha = 1.0});
    scope().tween(*mc_area_, 0.6, TweenTo{.autoAlpha = 1.0}, {.delay = kDelay});
    // Kept so that animateNextQ can cancel it: an answer within 1.6 seconds would otherwise bring
    // the speaker back after it was hidden.
    speakerComing_ = scope().after(kDelay + 0.6, [this] {
        mc_sounder_2_->root().setOpacity(1);
        mc_sounder_2_->root().setVisible(true);
    });
}

// A short pulse, up to 1.1 and back to the normal scale within 0.3 seconds. The board's grab scale
// is 1, so the size is left to these tweens.
void WordToPicturePage::onGrab(Tile& card) {
    activeDropper_ = -1;
    scope().tween(card.node(), 0.2, TweenTo{.scale = 1.1});
    scope().tween(card.node(), 0.1, TweenTo{.scale = board_.normalScale()}, {.delay = 0.2});
}

void WordToPicturePage::checkForCollisions() {
    // The first card that meets the drop zone lights up, the others rest; each is tinted once a frame, so
    // that a card that keeps its look is not drawn again.
    activeDropper_ = -1;
    // Stops at the lowest index that meets the zone, so one card at most is active, and the right
    // card comes first if two should meet it.
    for (int i = 0; i < kCards && activeDropper_ < 0; ++i)
        if (board_.meets(*cards()[i], *dropzone_)) activeDropper_ = i;
    for (int i = 0; i < kCards; ++i)
        tint(i, i == activeDropper_ ? look::TileLook::Lit : look::TileLook::Rest);
    mc_feed_->setOpacity(activeDropper_ >= 0 ? 0.5 : 0);
}

void WordToPicturePage::onShapeUpHandler(Tile& card) {
    // A quick flick is judged where it was let go.
    checkForCollisions();
    // Locks the cards until the verdict has been shown; the branch for a miss unlocks them at
    // once.
    removebuttonstruefalse(false);
    // Clears the looks but leaves activeDropper_ alone, since the branches below judge by it.
    for (int i = 0; i < kCards; ++i) tint(i, look::TileLook::Rest);
    mc_feed_->setOpacity(0);
    Tile& right = *cards()[0];
    if (activeDropper_ == 0) {
        right.node().setVisible(false);
        showTarget(SlotLook::Right, look::tileWord(right.node())->text());
        animateNextQ();
    } else if (activeDropper_ > 0) {
        // flashrightanswer: the right card blinks.
        root_mc().f_snd_wrong();
        greenflasher_[0]->setVisible(true);
        greenflasher_[0]->gotoAndPlay(1);
        // The wrong card goes home while its word stands in the target, and f_sameQ makes it
        // visible again there.
        goBackYouDemon();
        card.node().setVisible(false);
        showTarget(SlotLook::Wrong, look::tileWord(card.node())->text());
        scope().after(3, [this] { f_sameQ(); });
    } else {
        removebuttonstruefalse(true);
        goBackYouDemon();
    }
}

// tint_ remembers the look last given to each card, so a look set on a card by another way would
// leave it out of step and a later call could be skipped.
void WordToPicturePage::tint(int card, look::TileLook look) {
    if (tint_[card] == look) return;
    tint_[card] = look;
    look::setTileLook(cards()[card]->node(), look);
}

void WordToPicturePage::removebuttonstruefalse(bool enabled) {
    for (const auto& c : cards()) {
        if (enabled)
            board_.unlock(*c);
        else
            board_.lock(*c);
    }
}

void WordToPicturePage::goBackYouDemon() {
    for (const auto& c : cards()) board_.jumpHome(*c);
}

void WordToPicturePage::animateNextQ() {
    speakerComing_.cancel();
    mc_sounder_2_->root().setVisible(false);
    mc_sounder_2_->root().setOpacity(0);
    // The shadow may still be fading in when a quick answer comes; a tween left running would undo
    // the two lines below.
    clock().killTweensOf(*mc_skugga_);
    mc_skugga_->setOpacity(0);
    mc_skugga_->setVisible(false);
    root_mc().f_correct(spelordning_);
    for (int i = 0; i < kCards; ++i)
        scope().tween(cards()[i]->node(), 0.6, TweenTo{.x = kLeaveX}, {.delay = 3.2 + 0.1 * i});
    scope().tween(*mc_area_, 1, TweenTo{.autoAlpha = 0.0}, {.delay = 3});
    scope().after(5, [this] { f_nextg_part2(); });
}

// The homes are not shuffled again, so the cards keep their places in the column. The panel was
// never hidden after a wrong answer, so fadeIn leaves it as it is.
void WordToPicturePage::f_sameQ() {
    _funkspelaljud_2();
    goBackYouDemon();
    for (const auto& c : cards()) c->node().setVisible(true);
    hideFlashers();
    removebuttonstruefalse(true);
    fadeIn();
    showTarget(SlotLook::Empty, QString());
}

void WordToPicturePage::hideFlashers() {
    for (Clip* f : greenflasher_) {
        // Stopped as well as hidden, so that the blinking does not run on unseen.
        f->stop();
        f->setVisible(false);
    }
}

// Sets the look, the word and the tick together, so that a tick cannot outlast a right answer;
// Empty goes with an empty word.
void WordToPicturePage::showTarget(SlotLook look, const QString& word) {
    dropzone_->setLook(look);
    dropzoneTxt_->setText(word);
    dropzoneTick_->setVisible(look == SlotLook::Right);
}

void WordToPicturePage::_funkspelaljud_2() {
    mc_sounder_2_->activate();
    // Needs a question to have been put, as spelordning_ is 0 before that. The speaker stays
    // hidden until the first question brings it in.
    auto channel = play(arrSnds_[spelordning_ - 1]);
    channel->onEnd(scope().token(), [this] { mc_sounder_2_->idle(); });
}

std::unique_ptr<Page> makePage(LessonModule& module, const WordToPicture& settings) {
    return std::make_unique<WordToPicturePage>(module, settings);
}

std::vector<QString> recordings(const WordToPicture& s) {
    std::vector<QString> out;
    for (const PictureQuestion& q : s.questions) out.push_back(q.recording);
    return out;
}

QStringList check(const WordToPicture& settings) {
    Problems out;
    needSome(out, settings.questions.size(), "questions");
    fitPoints(out, settings.questions.size());
    for (std::size_t k = 0; k < settings.questions.size(); ++k) {
        const PictureQuestion& q = settings.questions[k];
        // Answers are judged by card, so a second card with the right word would be called wrong.
        if (q.word.isEmpty() || q.word == q.others[0] || q.word == q.others[1] || q.others[0] == q.others[1])
            out << QStringLiteral("question %1: its three cards need three words").arg(k + 1);
    }
    return out;
}

}  // namespace tid
