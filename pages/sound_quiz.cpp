/*
 * Builds a grid of answer icons and asks the recordings one at a time in shuffled order. The
 * constructor leaves the quiz closed; timelineControlledNavEvents opens a question, starts its
 * recording and fixes which icon is right. A tap goes to fixatext, which closes the question
 * before right or wrong runs. Only right moves playorder_ on, so a question answered wrong is
 * asked again after the pause. Taps are held off between questions by open_ in both forms, and in
 * the blink-hint form also by hiding the click areas.
 */
#include "pages/sound_quiz.h"

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

// tick_ reads the member settings_, not the parameter, which has been moved from by then. This
// needs settings_ to stay declared before tick_ in the class.
SoundQuizPage::SoundQuizPage(LessonModule& module, SoundQuiz settings)
    : Page(module), settings_(std::move(settings)), tick_(settings_.form == SoundQuiz::Form::TickHint) {
    instruction(root(), settings_.instruction);
    const int n = int(settings_.items.size());
    pair_ = std::make_unique<ReplayPair>(clock(), root(), QPointF(400, look::kPageArea.top() + 130));
    // Rounds up, so 7 items in 5 columns give (7 + 4) / 5 = 2 rows. It needs at least one column,
    // which check() tests.
    const int rows = (n + settings_.columns - 1) / settings_.columns;
    const double w = settings_.iconSize.width(), h = settings_.iconSize.height(), gap = 16;
    // Five columns of 140 with gaps of 16 give 700 + 64 = 764, so the grid starts at x = 400 - 382
    // = 18.
    const double gridW = settings_.columns * w + (settings_.columns - 1) * gap;
    const double gridH = rows * h + (rows - 1) * gap;
    const double below = look::kPageArea.top() + 220;  // under the replay pair
    // A third of the spare height goes above the grid, with 80 units kept free at the foot. A grid
    // too tall for the space starts right at `below` instead of sliding up under the replay pair.
    const QRectF gridArea(400 - gridW / 2,
                          below + std::max(0.0, (look::kPageArea.bottom() - 80 - below - gridH) / 3), gridW,
                          gridH);
    const auto cells = look::grid(gridArea, n, settings_.columns, gap);
    // The icons get their final number here. ikover's listeners keep references to the elements,
    // so the vector must not grow or shrink later.
    ikArray_.resize(n);
    for (int k = 0; k < n; ++k) {
        QuizIcon& ic = ikArray_[k];
        const QRectF c(0, 0, cells[k].width(), cells[k].height());
        ic.root = root().make<Node>();
        ic.root->setName(QStringLiteral("ik%1").arg(k + 1));
        ic.root->moveTo(cells[k].topLeft());
        ic.ik_ram = ic.root->make<Rect>(c.adjusted(2, 2, -2, -2), pal::card, look::kRadius);
        ic.ik_ram->setStroke(pal::primary, 2.5);
        ic.ik_over = ic.root->make<Rect>(c.adjusted(2, 2, -2, -2), pal::accentSoft, look::kRadius);
        static_cast<Rect*>(ic.ik_over)->setStroke(pal::accent, 4);
        // Hovering works through opacity, while right() and wrong() work through visibility. A
        // highlight hidden by an answer therefore stays dark even if the pointer crosses the icon.
        ic.ik_over->setOpacity(0);
        ic.ik_flash = ic.root->make<Clip>(clock(), 12);
        auto* glow = ic.ik_flash->make<Rect>(c.adjusted(-3, -3, 3, 3), Qt::transparent, look::kRadius + 3);
        glow->setStroke(pal::right, 6);
        // The glow shows on frames 1 to 6 and is gone on 7 to 12, an even blink.
        ic.ik_flash->setOnShow([glow](int f) { glow->setVisible(f <= 6); });
        const QuizItem& item = settings_.items[k];
        const bool pictured = !item.picture.isEmpty() || item.art;
        ic.txt = ic.root->make<Text>(item.label,
                                     pictured ? look::kWordSize
                                     : tick_  ? look::kTextSize + 4
                                              : 40,
                                     pal::ink);
        ic.txt->setBold(true);
        ic.txt->setWidth(c.width() - 12);
        ic.txt->setAlign(Align::Center);
        if (item.art && item.label.isEmpty()) {
            // The art alone, as large as the icon allows.
            const double side = std::min(c.width(), c.height()) - 16;
            item.art(*ic.root, QRectF(c.center().x() - side / 2, c.center().y() - side / 2, side, side));
        } else if (pictured) {
            // The picture above, the label at the foot of the icon.
            const double labelTop = c.bottom() - 10 - ic.txt->box().height();
            // What is left above the label after a top margin of 12 and a gap of 6. With the
            // label's top at 100 the picture is 82 high; a picture is then 4:3 wide, art square.
            const double picH = labelTop - 12 - 6;
            const double picW = item.art ? picH : picH * 4 / 3;
            const QRectF picBox(c.center().x() - picW / 2, 12, picW, picH);
            if (item.art)
                item.art(*ic.root, picBox);
            else
                ic.root->make<Picture>(look::picture(item.picture), picBox);
            ic.txt->moveTo(6, labelTop);
        } else {
            ic.txt->moveTo(6, (c.height() - ic.txt->box().height()) / 2);
        }
        ic.ik_correct = look::verdictMark(*ic.root, QRectF(c.right() - 40, c.top() + 4, 36, 36), true);
        ic.ik_error = look::verdictMark(*ic.root, QRectF(c.right() - 40, c.top() + 4, 36, 36), false);
        ic.bg = ic.root->make<Rect>(c, Qt::transparent, look::kRadius);
        ic.bg->setDecor(false);
        ic.bg->setHandCursor(true);
        // The tick-hint form never shows bg again: timelineControlledNavEvents turns it on only in
        // the other form.
        if (tick_) {
            ic.bg->setVisible(false);
            ic.ik_ram->setDecor(false);  // the frame takes the click
            ic.ik_ram->setHandCursor(true);
        }
        Node& area = clickArea(ic);
        // The listener's number is kept so that right() can take the hover away.
        ic.over = area.on(PointerType::Over,
                          [this, k](PointerEvent&) { ikover(ikArray_[k], clickArea(ikArray_[k])); });
        area.on(PointerType::Click, [this, k](PointerEvent&) { fixatext(k); });
        soundArray_.push_back(sound(settings_.items[k].file));
    }
    pair_->onReplay([this] { timelineControlledNavEvents(true); });
    // The order holds item numbers from 1; fixatextviasndbtn turns them back into indices.
    for (int k = 1; k <= n; ++k) arr_order_.push_back(k);
    shuffleArray(random(), arr_order_);
    for (auto& ic : ikArray_) {
        ic.bg->setVisible(false);
        ic.ik_flash->setVisible(false);
    }
    allikfalse();
}

Node& SoundQuizPage::clickArea(const QuizIcon& icon) const { return tick_ ? *icon.ik_ram : *icon.bg; }

void SoundQuizPage::enter() {
    const int n = int(ikArray_.size());
    root_mc().showPoints(n);
    if (settings_.countWrongs) {
        root_mc().showWrongs();
        root_mc().setNotepad(false);
        setListeners();
    } else {
        root_mc().btn_tips().hide();
    }
    pair_->sign().setVisible(false);
    pair_->place();
}

// Runs at each ask and before a right icon gets its tick. The blink is stopped as well as hidden;
// in the tick-hint form it has been hidden since the constructor and never starts.
void SoundQuizPage::allikfalse() {
    for (auto& ic : ikArray_) {
        ic.ik_correct->setVisible(false);
        ic.ik_error->setVisible(false);
        if (!tick_) {
            ic.ik_flash->setVisible(false);
            ic.ik_flash->stop();
        }
    }
}

// Serves new questions, repeats and replays alike, since playorder_ alone says what is asked. A
// replay leaves the hover highlights as they are. Answers are open from the start of the
// recording, not from its end.
void SoundQuizPage::timelineControlledNavEvents(bool replay) {
    open_ = true;
    if (!tick_)
        for (auto& ic : ikArray_) ic.bg->setVisible(true);
    allikfalse();
    if (!tick_ && !replay)
        for (auto& ic : ikArray_) ic.ik_over->setOpacity(0);
    pair_->itemStarts();
    fixatextviasndbtn(playorder_);
}

void SoundQuizPage::fixatextviasndbtn(int q) {
    // An entry of 3 gives j = 2, the index of both the recording and its icon.
    const int j = arr_order_[q] - 1;
    // The latest playback's end offers the replay, unless an answer has closed the pair.
    prompt_.play(soundArray_[j], [this] { pair_->itemEnds(); });
    mc_facitstr_ = j;
}

void SoundQuizPage::ikover(QuizIcon& icon, Node& area) {
    const bool look = settings_.hoverLook;
    if (look) icon.ik_over->setOpacity(1);
    // Drops an Out listener left from an earlier Over, so that an icon never has two. Zero means
    // none.
    if (icon.out) area.off(icon.out);
    icon.out = area.on(PointerType::Out, [&icon, &area, look](PointerEvent&) {
        if (look) icon.ik_over->setOpacity(0);
        area.off(icon.out);
        icon.out = 0;
    });
}

// Only the first tap counts until the next ask. In the tick-hint form open_ is the only guard,
// because the frames stay clickable.
void SoundQuizPage::fixatext(int k) {
    if (!open_) return;
    open_ = false;
    if (!tick_)
        for (auto& ic : ikArray_) ic.bg->setVisible(false);
    currentClip_ = k;
    if (k == mc_facitstr_)
        right(ikArray_[k]);
    else
        wrong(ikArray_[k]);
}

void SoundQuizPage::right(QuizIcon& x) {
    // The icon stops lighting up on hover but keeps its click listener, so it can still be chosen,
    // wrongly, at a later question.
    if (!settings_.rightKeepsHover) {
        Node& area = clickArea(x);
        area.off(x.over);
        if (x.out) area.off(x.out);
        x.over = x.out = 0;
    }
    allikfalse();
    x.ik_correct->setVisible(true);
    if (!tick_ && !settings_.rightKeepsHover) x.ik_over->setVisible(false);
    const int n = int(ikArray_.size());
    totalpoang_ = playorder_ + 1;
    root_mc().f_correct(playorder_ + 1);
    // The call comes after playorder_ has been raised below, so it asks the next question. With 5
    // items the fifth right answer (playorder_ 4) schedules nothing and shows the navigation
    // instead.
    if (playorder_ + 1 < n) scope().after(2.0, [this] { timelineControlledNavEvents(); });
    ++playorder_;
    pair_->close();
    if (totalpoang_ == n) root_mc().showNavi();
}

void SoundQuizPage::wrong(QuizIcon& x) {
    root_mc().f_snd_wrong();
    if (settings_.countWrongs) wrong_logic();
    Node& area = clickArea(x);
    if (x.out) area.off(x.out);
    x.out = 0;
    x.ik_error->setVisible(true);
    QuizIcon& right = ikArray_[mc_facitstr_];
    if (tick_) {
        right.ik_correct->setVisible(true);
    } else {
        x.ik_over->setVisible(false);
        right.ik_flash->setVisible(true);
        right.ik_flash->gotoAndPlay(1);  // blinks until the next ask
    }
    pair_->close();
    // playorder_ has not moved, so the same question comes again; the ask also clears the cross
    // and the hint.
    scope().after(2.0, [this] {
        // The clicked icon's highlight comes back (dimmed at the ask).
        if (!tick_ && currentClip_ >= 0) ikArray_[currentClip_].ik_over->setVisible(true);
        timelineControlledNavEvents();
    });
}

// The first wrong answer lights lamp 1 only. The second and later ones ask for lamp 2 and play the
// indicator each time.
void SoundQuizPage::wrong_logic() {
    ++num_wrongs_;
    root_mc().mc_wrongs().light(num_wrongs_ == 1 ? 1 : 2);
    if (num_wrongs_ > 1) root_mc().mc_wrongs().play(settings_.segment);
}

std::unique_ptr<Page> makePage(LessonModule& module, const SoundQuiz& settings) {
    return std::make_unique<SoundQuizPage>(module, settings);
}

std::vector<QString> recordings(const SoundQuiz& s) {
    std::vector<QString> out;
    for (const auto& i : s.items) out.push_back(i.file);
    return out;
}

QStringList check(const SoundQuiz& settings) {
    Problems out;
    needSome(out, settings.items.size(), "items");
    fitPoints(out, settings.items.size());
    if (settings.columns < 1) out << QStringLiteral("%1 columns of icons: at least 1").arg(settings.columns);
    // QSizeF::isEmpty is true as soon as either side is zero or less.
    if (settings.iconSize.isEmpty()) out << QStringLiteral("icons of no size");
    return out;
}

}  // namespace tid
