/*
 * Asks questions about a story, each shown and spoken, with three text buttons to answer and the
 * story itself in a pop-up over the page. generateQuestion fills the page and plays the recording,
 * f_btn judges a tap and blocks the buttons, and after the pause goForward repeats the question,
 * moves on or ends the quiz. The pop-up may be open when the pause ends; goForward then only notes
 * that a question waits, and removePop calls it again on closing.
 */
#include "pages/story_quiz.h"

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;
using look::AnswerLook;

namespace {
constexpr double kPause = 3.0;          // after each answer
constexpr QPointF kPopUpAt(515, 385);   // where the story pop-up stands
constexpr double kPressedScale = 0.97;  // of a pressed answer button
constexpr int kBlinkFrames = 12;        // one blink of the flashing look
}  // namespace

// The root stands at the centre of the box and everything is drawn around it, so scaling the root
// shrinks the button towards its middle. A box of 620 by 116 becomes a local one from (-310, -58).
// The painter keeps `this`, so a button must stay where it was built.
AnswerButton::AnswerButton(Clock& clock, Node& parent, const QRectF& box) {
    root_ = parent.make<Node>();
    root_->moveTo(box.center());
    const QRectF local(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    plate_ = root_->make<Clip>(clock, kBlinkFrames);
    auto* paint =
        plate_->make<Painted>(local.adjusted(-8, -8, 8, 8), [this, local](QPainter& p, const QRectF&) {
            // The phase runs from 0 on frame 1 through 0.5 on frame 7 to 11/12 on frame 12. It
            // never reaches 1, so the step back to frame 1 repeats no phase.
            look::paintAnswerButton(p, local, look_, (plate_->currentFrame() - 1) / double(kBlinkFrames));
        });
    plate_->setOnShow([paint](int) { paint->refresh(); });
    txt_ = root_->make<Text>(QString(), look::kWordSize, pal::ink);
    txt_->setBold(true);
    txt_->setWidth(box.width() - 120);
    txt_->setAlign(Align::Center);
    txt_->setMouseEnabled(false);  // the text never takes a press or a click away from bg
    bg_ = root_->make<Rect>(local, Qt::transparent, look::kRadius);
    bg_->setDecor(false);
    bg_->setHandCursor(true);
}

// look_ is set before the clip moves, because the repaint reads it. Only Flashing needs running
// frames; the others rest on frame 1, phase 0.
void AnswerButton::show(AnswerLook look) {
    look_ = look;
    if (look == AnswerLook::Flashing)
        plate_->gotoAndPlay(1);
    else
        plate_->gotoAndStop(1);
}

StoryQuizPage::StoryQuizPage(LessonModule& module, StoryQuiz settings)
    : Page(module), settings_(std::move(settings)) {
    instruction_ = instruction(root(), settings_.instruction);
    const double top = look::kContentTop;
    rubbe_ = root().make<Node>();
    look::card(*rubbe_, QRectF(40, top, 720, 112));
    txt_ = rubbe_->make<Text>(QString(), look::kWordSize + 4, pal::primaryDark);
    txt_->setBold(true);
    txt_->setWidth(680);
    txt_->setAlign(Align::Center);
    pair_ = std::make_unique<ReplayPair>(clock(), root(), QPointF(400, top + 206));
    // The buttons start 320, 468 and 616 below the content's top. Each is 116 high, which leaves
    // 32 between them, and the last ends at 732, above the story button at 780.
    for (int k = 0; k < 3; ++k)
        buttons_.push_back(
            std::make_unique<AnswerButton>(clock(), root(), QRectF(90, top + 320 + 148 * k, 620, 116)));
    for (int k = 0; k < 3; ++k) {
        Rect& bg = buttons_[std::size_t(k)]->bg();
        // A press shrinks the button; a release anywhere gives it back its size.
        bg.on(PointerType::Down, [this, k](PointerEvent&) {
            buttons_[std::size_t(k)]->root().setScaleBoth(mc_altscale_ * kPressedScale);
        });
        bg.on(PointerType::Up,
              [this, k](PointerEvent&) { buttons_[std::size_t(k)]->root().setScaleBoth(mc_altscale_); });
        bg.on(PointerType::Click, [this, k](PointerEvent&) { f_btn(k); });
    }
    // Read before any press can shrink a button. The one value serves all three, which are built
    // alike.
    mc_altscale_ = buttons_[0]->root().scaleX();
    pair_->onReplay([this] { playSound(); });
    // Recordings share the index of their questions, so playorder_ picks both.
    for (const auto& q : settings_.questions) arr_sound_.push_back(sound(q.recording));

    // The story button, with a picture of reading.
    const QRectF story(190, top + 780, 420, 100);
    auto noty = look::textButton(root(), story, QString::fromUtf8("Läs berättelsen igen"), false);
    // The picture takes 12 + 96 = 108 units on the left. The caption starts there and is 420 - 120
    // = 300 wide, which leaves 12 on the right.
    noty.caption->setWidth(story.width() - 120);
    noty.caption->moveTo(story.left() + 108, story.center().y() - noty.caption->box().height() / 2);
    // Caption and picture let the pointer through, so that a tap on them reaches the plate, which
    // holds the listener.
    noty.caption->setMouseEnabled(false);
    root()
        .make<Picture>(look::picture(QStringLiteral("act_read")),
                       QRectF(story.left() + 12, story.top() + 12, 96, 72))
        ->setMouseEnabled(false);
    btn_noty_ = noty.plate;
    btn_noty_->on(PointerType::Click, [this](PointerEvent&) { addPop2(); });

    // The story pop-up, stopped, hidden and off the page. Its sheet takes every press, so that
    // nothing under it can be reached while it is open.
    pop_.root = root().make<Node>();
    pop_.root->moveTo(kPopUpAt);
    const QPointF o = -kPopUpAt;  // stage units to the pop-up's own
    // Stage x 20 becomes -495 here, and the root's own 515 brings it back to 20.
    auto* sheet = look::card(*pop_.root, QRectF(20, look::kPageArea.top() + 10, 760, 850).translated(o));
    sheet->setDecor(false);
    sheet->setStroke(pal::primary, 3);
    pop_.clip = readAlongClip(*this, *pop_.root, settings_.story,
                              QRectF(56, look::kPageArea.top() + 40, 688, 740).translated(o));
    pop_.clip->setScript(settings_.story.frames, [clip = pop_.clip] { clip->stop(); });
    pop_.btn_closepop =
        look::roundButton(*pop_.root, QPointF(730, look::kPageArea.top() + 60) + o, 72, look::Icon::Close);
    pop_.btn_closepop.bg->on(PointerType::Click, [this](PointerEvent&) { removePop(); });
    pop_.root->setVisible(false);
}

void StoryQuizPage::enter() {
    root_mc().showPoints(int(settings_.questions.size()));
    root_mc().btn_tips().hide();
    root_mc().setNotepad(false);
    setListeners();
    pair_->place();
}

// Used for a new question and for a repeated one. Setting every button to Def also ends the wrong
// look and the blinking of the answer before.
void StoryQuizPage::generateQuestion() {
    const StoryQuestion& q = settings_.questions[std::size_t(playorder_)];
    txt_->setText(q.question);
    // The card is 112 high, so its middle lies 56 below the content's top. The place is worked out
    // anew each time because the text's height changes with the question.
    txt_->moveTo(60, look::kContentTop + 56 - txt_->box().height() / 2);
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        AnswerButton& b = *buttons_[k];
        b.txt().setText(q.answers[k]);
        b.txt().moveTo(-b.txt().box().width() / 2, -b.txt().box().height() / 2);
        b.show(AnswerLook::Def);
    }
    playSound();
}

void StoryQuizPage::playSound() {
    // A recording still playing goes on under the new one; the latest one's end offers the replay.
    prompt_.play(arr_sound_[std::size_t(playorder_)], [this] { pair_->itemEnds(); });
    pair_->itemStarts();
}

void StoryQuizPage::buttonsEnabled(bool on) {
    for (auto& b : buttons_) b->bg().setMouseEnabled(on);
}

// The buttons go off first, so one question takes one answer per pause; goForward turns them on
// again.
void StoryQuizPage::f_btn(int k) {
    buttonsEnabled(false);
    AnswerButton& clicked = *buttons_[std::size_t(k)];
    // The size is set here too, so that it does not hang on the Up listener having run.
    clicked.root().setScaleBoth(mc_altscale_);
    const QString& key = settings_.questions[std::size_t(playorder_)].key;
    // Answers are compared by their text, not by their button. Two buttons with the key's text
    // would both count as right.
    lastRight_ = clicked.txt().text() == key;
    if (lastRight_) {
        clicked.show(AnswerLook::Correct);
        root_mc().f_correct(++num_corrects_);
    } else {
        clicked.show(AnswerLook::Wrong);
        root_mc().f_snd_wrong();
        for (auto& b : buttons_)
            if (b->txt().text() == key) {
                b->show(AnswerLook::Flashing);
                break;
            }
    }
    scope().after(kPause, [this] { goForward(); });
}

// Runs at the end of the pause, and a second time from removePop if the question had to wait.
void StoryQuizPage::goForward() {
    buttonsEnabled(true);
    // The end is not put off by an open story, since it starts no recording. With 4 questions, a
    // right answer at playorder_ 3 is the end; a wrong one there is not, and the question is
    // repeated.
    const bool done = lastRight_ && playorder_ + 1 == int(settings_.questions.size());
    // While the story is open no question starts: it comes when the story closes.
    if (pop_.onPage && !done) {
        questionWaits_ = true;
        return;
    }
    if (!lastRight_) return generateQuestion();
    if (playorder_ + 1 == int(settings_.questions.size())) {
        slackallt();
        root_mc().showNavi();
        return;
    }
    ++playorder_;
    generateQuestion();
}

// The story button stays, so the story can still be opened after the last question.
void StoryQuizPage::slackallt() {
    instruction_->setText(settings_.done);
    rubbe_->setVisible(false);
    for (auto& b : buttons_) b->root().setVisible(false);
    pair_->close();
}

void StoryQuizPage::addPop2() {
    pop_.onPage = true;
    pop_.root->raiseToTop();
    pop_.root->setVisible(true);
    pop_.clip->gotoAndPlay(1);
}

// The order matters. onPage must be false before goForward runs, or the question would be put off
// again, and the sounds must be stopped before it, or the new question's recording would be cut
// off.
void StoryQuizPage::removePop() {
    if (!pop_.onPage) return;
    pop_.clip->gotoAndStop(1);
    pop_.onPage = false;
    pop_.root->setVisible(false);
    stage().release(*pop_.root);
    audio().stopAll();
    // The question's recording was stopped without an end: the replay is offered at once.
    if (pair_->state() == ReplayPair::State::Playing) pair_->itemEnds();
    // lastRight_ still holds the answer given before the pause, so goForward now takes the step it
    // had put off.
    if (questionWaits_) {
        questionWaits_ = false;
        goForward();
    }
}

std::unique_ptr<Page> makePage(LessonModule& module, const StoryQuiz& settings) {
    return std::make_unique<StoryQuizPage>(module, settings);
}

// The story's recordings come first, then one for each question in asking order.
std::vector<QString> recordings(const StoryQuiz& s) {
    std::vector<QString> out = recordings(s.story);
    for (const auto& q : s.questions) out.push_back(q.recording);
    return out;
}

QStringList check(const StoryQuiz& settings) {
    Problems out;
    for (const QString& problem : check(settings.story)) out << QStringLiteral("the story: ") + problem;
    needSome(out, settings.questions.size(), "questions");
    fitPoints(out, settings.questions.size());
    for (std::size_t k = 0; k < settings.questions.size(); ++k) {
        const StoryQuestion& q = settings.questions[k];
        // With such a key f_btn would judge every answer wrong, and the quiz could never get past
        // the question.
        if (std::find(q.answers.begin(), q.answers.end(), q.key) == q.answers.end())
            out << QStringLiteral("question %1: its key \"%2\" is none of its answers").arg(k + 1).arg(q.key);
    }
    return out;
}

}  // namespace tid
