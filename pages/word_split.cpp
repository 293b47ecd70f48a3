/*
 * Runs an exercise in which a sentence shown without blanks is split back into words by opening
 * gaps between its letters. A press on a gap button changes open_, rescores the row and lays the
 * cells out again, so score, plates and strip all follow from open_. OK judges by that score
 * alone: 3 leads to the next sentence, or ends the page after the last one, and anything else
 * brings the same sentence back with its gaps closed. The pauses after OK live in steps_ and the
 * hint's pause in hint_, so that each can be cancelled before a new layout is made.
 */
#include "pages/word_split.h"

#include "art/palette.h"
#include "pages/controls.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;
using look::StripLook;

namespace {

// The row: cell i stands at x = kFirstX + kPitch * i when every gap is closed; an open gap pushes the
// two halves kPush apart each way.
constexpr double kFirstX = 150, kPitch = 35, kPush = 15;
constexpr double kRowY = 560;  // top of the letter plates
// Inside a cell: its plate, as wide as the pitch, and the gap buttons, each reaching from the middle of
// this plate to the middle of the next one, and tall enough for a finger.
constexpr double kPlateLeft = 5.5, kPlateWidth = kPitch, kPlateHeight = 68;
constexpr double kButtonTop = -8, kButtonHeight = 96;
// The middle of a plate, 5.5 + 17.5 = 23. A closed gap's button spans 23 to 58, which is the next
// plate's middle, so neighbouring buttons touch without overlapping.
constexpr double kMid = kPlateLeft + kPlateWidth / 2;
// The strip reaches 22 before the first cell and 90 - 22 beyond the last one's x, 26 above and below
// the plates.
constexpr double kStripBefore = 22, kStripExtra = 90, kStripMargin = 26;
constexpr QSizeF kOk{150, 68};
constexpr double kButtonsY = kRowY + kPlateHeight + kStripMargin + 28;  // OK and reset, under the strip

// In the cell's units, from the plate's right edge at 40.5. The width is 0 for a closed gap and 30
// for an open one, as the halves move 15 each.
QRectF gapBetween(double plateGap) { return {kPlateLeft + kPlateWidth, 0, plateGap, kPlateHeight}; }

}  // namespace

RunTogether runTogether(const QString& sentence) {
    RunTogether r;
    for (const QString& word : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The word before ends at the last character so far, so this is read before the next word
        // is added: "Jag äter frukost." gives the key {2, 6}. Doubled or outer blanks add nothing,
        // and a single word leaves the key empty.
        if (!r.text.isEmpty()) r.key.push_back(int(r.text.size()) - 1);
        r.text += word;
    }
    return r;
}

WordSplitPage::WordSplitPage(LessonModule& module, WordSplit settings)
    : Page(module), settings_(std::move(settings)), steps_(scope()), hint_(scope()) {
    for (const QString& s : settings_.sentences) {
        arr_fraser_.push_back(runTogether(s));
        Q_ASSERT(arr_fraser_.back().text.size() <= kCells);
        Q_ASSERT(!arr_fraser_.back().key.empty() && arr_fraser_.back().key.size() <= 3);
    }
    instruction(root(), settings_.instruction);

    // The strip reads stripBox_ and altbgLook_ when it paints, so a change of look has to be
    // followed by a refresh, as in setStrip.
    altbg_ = root().make<Painted>(
        QRectF(), [this](QPainter& p, const QRectF&) { look::paintStrip(p, stripBox_, altbgLook_); });
    altbg_->setMouseEnabled(false);

    cells_.resize(kCells);
    open_.assign(kCells, false);
    for (int i = 0; i < kCells; ++i) {
        LetterCell& c = cells_[i];
        c.idx = i;
        c.root = root().make<Node>();
        c.root->setName(QStringLiteral("l%1").arg(i));
        c.root->setY(kRowY);
        const QRectF plate(kPlateLeft, 0, kPlateWidth, kPlateHeight);
        c.bg = c.root->make<Painted>(
            look::letterCellBounds(plate), [this, i, plate](QPainter& p, const QRectF&) {
                // The flags tell whether the plate begins and ends a run of joined letters: the
                // first cell or an open gap before it, the last cell in use or an open gap after
                // it. With gap 2 open, cell 2 ends a run and cell 3 begins one.
                look::paintLetterCell(p, plate, i == 0 || open_[i - 1], i == arr_bokst_ - 1 || open_[i]);
            });
        c.bg->setMouseEnabled(false);
        c.txt = c.root->make<Text>(QString(), look::kWordSize + 4, pal::ink);
        c.txt->setBold(true);  // as every word to learn is written
        c.txt->setWidth(kPlateWidth + 8);
        c.txt->setAlign(Align::Center);
        c.txt->moveTo(kPlateLeft - 4, (kPlateHeight - c.txt->box().height()) / 2);
        c.bgbtn = c.root->make<Painted>(
            QRectF(kMid, kButtonTop, kPitch, kButtonHeight),
            [](QPainter& p, const QRectF&) { look::paintGap(p, gapBetween(0), look::GapLook::Closed); });
        // Spans 23 to 88, the next plate's middle once the open gap has moved that plate 30
        // further off. It overlaps bgbtn, so the two are shown by turns.
        c.backagain = c.root->make<Painted>(QRectF(kMid, kButtonTop, kPitch + 2 * kPush, kButtonHeight),
                                            [](QPainter& p, const QRectF&) {
                                                look::paintGap(p, gapBetween(2 * kPush), look::GapLook::Open);
                                            });
        for (Painted* b : {c.bgbtn, c.backagain}) {
            b->setDecor(false);
            b->setHandCursor(true);
        }
        c.bgbtn->on(PointerType::Down, [this, i](PointerEvent&) { separeraBokstaver(i); });
        c.backagain->on(PointerType::Down, [this, i](PointerEvent&) { repareraBokstaver(i); });
        c.root->setVisible(false);
    }

    ok_ = std::make_unique<OkButton>(root(), QRectF(QPointF(), kOk));
    ok_->root().setY(kButtonsY);
    ok_->onClick([this] { gotoVisaFeedback(); });

    btn_reset_ = root().make<Node>();
    btn_reset_->moveTo(kFirstX - kStripBefore, kButtonsY);
    const auto resetLook = look::textButton(*btn_reset_, QRectF(QPointF(), QSizeF(180, kOk.height())),
                                            QString::fromUtf8("Börja om"), false);
    resetLook.plate->on(PointerType::Down, [this](PointerEvent&) { startOver(); });

    mc_notification_ = root().make<Clip>(clock(), 3);
    const QRectF mark(0, 0, 44, 44);
    Node* right = look::verdictMark(*mc_notification_, mark, true);
    Node* wrong = look::verdictMark(*mc_notification_, mark, false);
    mc_notification_->setOnShow([right, wrong](int f) {
        right->setVisible(f == 1);
        wrong->setVisible(f == 2);
    });
    mc_notification_->setMouseChildren(false);
    mc_notification_->setMouseEnabled(false);
    mc_notification_->gotoAndStop(3);
}

void WordSplitPage::enter() {
    root_mc().showPoints(int(arr_fraser_.size()));
    root_mc().btn_tips().show(scope().token(), [this] { showhint_2(); });
}

void WordSplitPage::start() {
    totalpoang_ = 0;
    reset();
}

void WordSplitPage::startOver() {
    // Nothing queued before comes back, and the count and the points start over with the first sentence.
    steps_.reset();
    hint_.reset();
    totalpoang_ = 0;
    root_mc().clearPoints();
    // A press during the pause after a right answer finds asking_ false and OK hidden. The pause
    // that would have restored both was just cancelled, so both are restored here.
    asking_ = true;
    ok_->setVisible(true);
    reset();
}

void WordSplitPage::reset() {
    setStrip(StripLook::Plain);
    mc_notification_->gotoAndStop(3);
    fraspoang_ = 0;
    // sortLetters shows the cells it needs but hides none, so without this a shorter sentence
    // would keep the tail of a longer one.
    hideAllLetters();
    spelordning_2_ = 0;
    sortLetters();
}

// Closes every gap without rescoring, so each caller sets fraspoang_ to 0 itself; otherwise the
// score of the gaps open before would still count at OK.
void WordSplitPage::sortLetters() {
    const QString& text = arr_fraser_[spelordning_2_].text;
    arr_bokst_ = int(text.size());
    std::fill(open_.begin(), open_.end(), false);
    for (int i = 0; i < arr_bokst_; ++i) {
        LetterCell& c = cells_[i];
        c.root->setVisible(true);
        c.backagain->setVisible(false);
        c.bgbtn->setVisible(i < arr_bokst_ - 1);  // no gap follows the last character
        c.txt->setText(text.mid(i, 1));
    }
    placeCells();
}

void WordSplitPage::placeCells() {
    // Counts the open gaps on either side of the cell at hand; the row spreads evenly about its
    // middle. With gaps 2 and 4 open among 7 cells, cells 0 to 2 shift by -30, cells 3 and 4 stay,
    // and cells 5 and 6 shift by +30.
    int before = 0, after = int(std::count(open_.begin(), open_.begin() + arr_bokst_, true));
    for (int i = 0; i < arr_bokst_; ++i) {
        cells_[i].root->setX(kFirstX + kPitch * i + kPush * (before - after));
        // A plate's ends depend on the gaps beside it, so it is drawn again even where its x stays
        // the same.
        cells_[i].bg->refresh();
        if (open_[i]) ++before, --after;
    }
    fitStrip();
}

// Needs at least one cell in use and the cells already placed. For 15 closed cells the first
// stands at 150 and the last at 640, so the strip runs from 128 to 708 and OK starts at 558, flush
// with its right edge.
void WordSplitPage::fitStrip() {
    const double first = cells_[0].root->x(), last = cells_[arr_bokst_ - 1].root->x();
    const QRectF strip(first - kStripBefore, kRowY - kStripMargin, last - first + kStripExtra,
                       kPlateHeight + 2 * kStripMargin);
    altbg_->moveTo(strip.topLeft());
    stripBox_ = QRectF(QPointF(), strip.size());
    altbg_->setBox(look::stripBounds(stripBox_));
    ok_->root().setX(strip.right() - kOk.width());
    mc_notification_->moveTo(strip.right() - kOk.width() - 60, kButtonsY + 12);
}

void WordSplitPage::hideAllLetters() {
    for (LetterCell& c : cells_) c.root->setVisible(false);
    arr_bokst_ = 0;
}

void WordSplitPage::separeraBokstaver(int k) {
    cells_[k].backagain->setVisible(true);
    cells_[k].bgbtn->setVisible(false);
    open_[k] = true;
    // Scored afresh from open_ and not counted up or down, so the flag has to be set first.
    fraspoang_ = vilkaBokstaverArOppna();
    placeCells();
}

void WordSplitPage::repareraBokstaver(int k) {
    cells_[k].backagain->setVisible(false);
    cells_[k].bgbtn->setVisible(true);
    open_[k] = false;
    fraspoang_ = vilkaBokstaverArOppna();
    placeCells();
}

// Gives 3 exactly when the open gaps are those of the key: a full key adds up to 3 (3, 1 + 2 or 1
// + 1 + 1), and each wrong gap takes 1 away. With the key {2, 6}, gap 6 alone scores 2, both score
// 3, and both with gap 4 score 2.
int WordSplitPage::vilkaBokstaverArOppna() const {
    const std::vector<int>& key = arr_fraser_[spelordning_2_].key;
    int score = 0;
    for (int g = 0; g < arr_bokst_; ++g) {
        if (!open_[g]) continue;
        const auto hit = std::find(key.begin(), key.end(), g);
        if (hit == key.end())
            score -= 1;
        else if (key.size() == 1)
            score += 3;
        else if (key.size() == 2)
            score += hit == key.begin() ? 1 : 2;
        else
            score += 1;
    }
    return score;
}

void WordSplitPage::gotoVisaFeedback() {
    ok_->setVisible(false);
    // With OK and the gap buttons hidden, the answer can neither be changed nor judged twice
    // during the pause.
    hideBtns();
    if (fraspoang_ != 3) {
        wrong_logic();
        return;
    }
    ++totalpoang_;
    // A right answer is what moves the page on, so totalpoang_ is now spelordning_2_ + 1. Ending
    // here keeps nextFraga from stepping past the last sentence.
    if (totalpoang_ == int(arr_fraser_.size())) {
        goNextSlide();
        return;
    }
    setStrip(StripLook::Right);
    root_mc().f_correct(totalpoang_);
    // Shuts out the hint until nextFraga. After a wrong answer asking_ stays true, so the hint can
    // cut that pause short.
    asking_ = false;
    steps_.after(3.0, [this] { nextFraga(); });
}

void WordSplitPage::hideBtns() {
    for (LetterCell& c : cells_) {
        c.bgbtn->setVisible(false);
        c.backagain->setVisible(false);
    }
}

void WordSplitPage::wrong_logic() {
    root_mc().f_snd_wrong();
    setStrip(StripLook::Wrong);
    steps_.after(3.0, [this] { resetsammafraga(); });
}

void WordSplitPage::nextFraga() {
    asking_ = true;
    fraspoang_ = 0;
    ok_->setVisible(true);
    setStrip(StripLook::Plain);
    mc_notification_->gotoAndStop(3);
    hideAllLetters();
    ++spelordning_2_;
    Q_ASSERT(spelordning_2_ < int(arr_fraser_.size()));
    sortLetters();
}

// The same cells stay in use, so none need hiding first. It also shows OK again, which showhint_2
// has to undo.
void WordSplitPage::resetsammafraga() {
    fraspoang_ = 0;
    ok_->setVisible(true);
    setStrip(StripLook::Plain);
    mc_notification_->gotoAndStop(3);
    sortLetters();
}

void WordSplitPage::goNextSlide() {
    // Done: nothing more is judged, and nothing still pending brings a sentence back.
    steps_.reset();
    hint_.reset();
    altbg_->setVisible(false);
    ok_->setVisible(false);
    btn_reset_->setVisible(false);
    root_mc().showNavi();
    root_mc().btn_tips().hide();
    root_mc().f_correct(int(arr_fraser_.size()));
    hideAllLetters();
}

void WordSplitPage::showhint_2() {
    // The hint acts only on the sentence being asked, and takes the place of a wrong answer's pause.
    if (!asking_) return;
    steps_.reset();
    hint_.reset();  // a second press starts the hint again
    resetsammafraga();
    // The hint's own gaps score 3, so a press on OK while they show would count as a right answer.
    ok_->setVisible(false);
    root_mc().btn_tips().rest();
    for (int k : arr_fraser_[spelordning_2_].key) stage().press(*cells_[k].bgbtn);
    // Comes after the presses, which need the closed gaps' buttons that resetsammafraga has just
    // shown.
    hideBtns();
    hint_.after(2.0, [this] { hideHint(); });
}

void WordSplitPage::hideHint() {
    hideBaraHint();
    resetsammafraga();
}

void WordSplitPage::hideBaraHint() {
    // This includes the last cell's button, though no gap follows it; the sortLetters that
    // hideHint reaches next hides that one again.
    for (int i = 0; i < arr_bokst_; ++i) cells_[i].bgbtn->setVisible(true);
}

void WordSplitPage::setStrip(StripLook look) {
    altbgLook_ = look;
    altbg_->refresh();
}

std::unique_ptr<Page> makePage(LessonModule& module, const WordSplit& settings) {
    return std::make_unique<WordSplitPage>(module, settings);
}

std::vector<QString> recordings(const WordSplit&) { return {}; }

QStringList check(const WordSplit& settings) {
    Problems out;
    needSome(out, settings.sentences.size(), "sentences");
    fitPoints(out, settings.sentences.size());
    for (std::size_t k = 0; k < settings.sentences.size(); ++k) {
        const RunTogether r = runTogether(settings.sentences[k]);
        const std::size_t words = r.text.isEmpty() ? 0 : r.key.size() + 1;
        // One word has no gap to open, and five words would have a key of four gaps, which
        // together score 4 and not the 3 that OK asks for.
        if (words < 2 || words > 4)
            out << QStringLiteral("sentence %1 has %2 words: a sentence has 2 to 4").arg(k + 1).arg(words);
        if (r.text.size() > WordSplitPage::kCells)
            out << QStringLiteral("sentence %1 has %2 letters: the row holds %3")
                       .arg(k + 1)
                       .arg(r.text.size())
                       .arg(WordSplitPage::kCells);
    }
    return out;
}

}  // namespace tid
