/*
 * Builds a page that plays the recording of a randomly drawn unsolved item and judges which card
 * the learner taps. The constructor lays out one card per item and fills the list of unsolved
 * indices; start() wires the taps and makes the first ask. From then on playAgain() asks, facit()
 * judges, and a timer leads to the next ask, directly or through removeCorrect(). The drawn place
 * in the list and the item index found there are shared by these steps, so a place stays valid
 * just until the list next shrinks.
 */
#include "pages/listen_and_pick.h"

#include <algorithm>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {
constexpr double kPause = 3.0;  // from a tap to the next ask
}  // namespace

// The plate's painter captures this and reads look_ at each paint, so the card must stay at one
// address; the page holds its cards by unique_ptr.
PickCard::PickCard(Node& parent, const QRectF& box, const CardFace& face) : root_(parent.make<Node>()) {
    root_->moveTo(box.topLeft());
    const QRectF c(0, 0, box.width(), box.height());
    platta_ =
        root_->make<Painted>(c, [this](QPainter& p, const QRectF& b) { look::paintPickCard(p, b, look_); });
    Text* word = nullptr;
    Text* sub = nullptr;
    // 12 on either side, matching the x at which the texts are placed below.
    const double inner = c.width() - 24;
    if (!face.word.isEmpty()) {
        word = root_->make<Text>(face.word, look::kWordSize + 2, pal::ink);
        word->setBold(true);
        // A long word is set a little smaller, never below the size of words to learn.
        if (word->box().width() > inner) word->setSize(look::kWordSize - 2);
        word->setWidth(inner);
        word->setAlign(Align::Center);
    }
    if (!face.sub.isEmpty()) {
        sub = root_->make<Text>(face.sub, look::kTextSize + 2, pal::inkSoft);
        sub->setWidth(inner);
        sub->setAlign(Align::Center);
    }
    const double textH = (word ? word->box().height() : 0) + (sub ? sub->box().height() : 0);
    double textTop = (c.height() - textH) / 2;
    if (!face.picture.isEmpty() || face.art) {
        // The picture as large as the card allows, above the words if there are any; art is square.
        const double margin = 14, below = textH > 0 ? textH + 6 : 0, aspect = face.art ? 1.0 : 4.0 / 3;
        // The tighter of height and width decides. Without words, a 300 x 200 card gives min(172,
        // 204) = 172 high for a 4:3 picture, while a 200 x 200 card gives min(172, 129) = 129 high
        // and 172 wide.
        const double picH = std::min(c.height() - 2 * margin - below, (c.width() - 2 * margin) / aspect);
        const double picW = picH * aspect;
        const double blockTop = (c.height() - picH - below) / 2;
        const QRectF picBox((c.width() - picW) / 2, blockTop, picW, picH);
        if (face.art)
            face.art(*root_, picBox);
        else
            root_->make<Picture>(look::picture(face.picture), picBox);
        // Replaces the centred start: picture, spacing of 6 and text are now centred as one block.
        textTop = blockTop + picH + 6;
    }
    if (word) word->moveTo(12, textTop);
    if (sub) sub->moveTo(12, textTop + (word ? word->box().height() : 0));
    markRight_ = look::verdictMark(*root_, look::pickMarkBox(c), true);
    markWrong_ = look::verdictMark(*root_, look::pickMarkBox(c), false);
    // Needs the plate and both marks to exist, since show() touches all three.
    show(look::PickLook::Neutral);
    root_->setMouseChildren(false);
    root_->setHandCursor(true);
}

void PickCard::show(look::PickLook look) {
    look_ = look;
    platta_->refresh();
    markRight_->setVisible(look == look::PickLook::Right);
    markWrong_->setVisible(look == look::PickLook::Wrong);
}

ListenAndPickPage::ListenAndPickPage(LessonModule& module, ListenAndPick settings)
    : Page(module), settings_(std::move(settings)) {
    instruction(root(), settings_.instruction);
    pair_ = std::make_unique<ReplayPair>(clock(), root(), QPointF(400, look::kPageArea.top() + 126));
    const int n = items();
    bool pictured = false;
    for (const Phrase& item : settings_.items)
        pictured |= !item.face.picture.isEmpty() || bool(item.face.art);
    // Pictures keep two to a row while three rows hold them; words go three to a row beyond four.
    const int columns = settings_.columns > 0 ? settings_.columns : n <= (pictured ? 6 : 4) ? 2 : 3;
    // Rounds up, so 7 items in 3 columns take 3 rows.
    const int rows = (n + columns - 1) / columns;
    const double gap = 2 * look::kUnit;
    const QRectF room(40, look::kPageArea.top() + 196, 720,
                      look::kPageArea.bottom() - 40 - 196 - look::kPageArea.top());
    const double cellH = std::min((room.height() - gap * (rows - 1)) / rows, pictured ? 320.0 : 130.0);
    const double gridH = rows * cellH + (rows - 1) * gap;
    // A fifth of the spare height goes above the grid and the rest below: 100 to spare puts it 20
    // down.
    const QRectF area(room.left(), room.top() + (room.height() - gridH) / 5, room.width(), gridH);
    const auto cells = look::grid(area, n, columns, gap);
    for (int k = 0; k < n; ++k) {
        cards_.push_back(std::make_unique<PickCard>(root(), cells[k], settings_.items[k].face));
        cards_.back()->root().setName(QStringLiteral("mc_%1").arg(k + 1));
    }
    for (int k = 0; k < n; ++k) arr_ljudRunner_.push_back(k);
    pair_->place();
    pair_->onReplay([this] { playSound(); });  // navigationEventsB
}

void ListenAndPickPage::enter() {
    if (settings_.countWrongs) root_mc().showWrongs();
    root_mc().showPoints(items());
    root_mc().btn_tips().hide();
    if (settings_.hideNotepad) root_mc().setNotepad(false);
}

void ListenAndPickPage::start() {
    setButtons();
    playAgain(true);
    num_corrects_ = 0;
    num_wrongs_ = 0;
}

void ListenAndPickPage::setButtons() {
    for (int k = 0; k < items(); ++k)
        cards_[k]->root().on(PointerType::Click, [this, k](PointerEvent&) { facit(k); });
}

void ListenAndPickPage::clearButtons() {
    for (auto& card : cards_) card->show(look::PickLook::Neutral);
}

// With pick false the drawn place is kept, so the same item is asked again. A new draw needs at
// least one unsolved item, because the list is indexed right after it. With {0, 2, 3} left, place
// 1 asks item 2.
void ListenAndPickPage::playAgain(bool pick) {
    setListeners();
    clearButtons();
    if (pick) lastGenNum_ = randRange(random(), 0, int(arr_ljudRunner_.size()));
    facitMc_ = arr_ljudRunner_[lastGenNum_];
    // A tap does not stop the recording, so an earlier play may still be running here.
    prompt_.stop();
    // Each ask fetches its recording afresh and plays it as soon as it is there.
    snd_ = sound(settings_.items[facitMc_].file);
    playSound();
}

void ListenAndPickPage::playSound() {
    // The replay button, once the latest play has ended.
    prompt_.play(snd_, [this] { pair_->itemEnds(); });
    pair_->itemStarts();
}

void ListenAndPickPage::facit(int card) {
    // No card and no replay until the next ask; what plays plays on.
    killListeners();
    // Compared by index, not by face: if two items look alike, only the asked item's own card
    // counts as right.
    if (card == facitMc_) {
        cards_[card]->show(look::PickLook::Right);
        ++num_corrects_;
        scope().after(kPause, [this] { removeCorrect(); });
        root_mc().f_correct(num_corrects_);
        // Shown at once with the last right answer, without waiting for the pause.
        if (num_corrects_ == items()) root_mc().showNavi();
        return;
    }
    cards_[card]->show(look::PickLook::Wrong);
    cards_[facitMc_]->show(look::PickLook::Right);
    root_mc().f_snd_wrong();
    if (settings_.countWrongs)
        wrong_logic();
    else
        scope().after(kPause, [this] { playAgain(false); });
}

// The count runs over the whole visit, not per item: one wrong on the first item and one on the
// fifth already reach the second lamp.
void ListenAndPickPage::wrong_logic() {
    ++num_wrongs_;
    if (num_wrongs_ == 1) {
        scope().after(kPause, [this] { playAgain(false); });
        root_mc().mc_wrongs().light(1);
        return;
    }
    // The input stays off: the indicator's stop takes the learner on.
    root_mc().mc_wrongs().light(2);
    root_mc().mc_wrongs().play(settings_.segment);
}

void ListenAndPickPage::removeCorrect() {
    // Erases by place, not by item: {0, 2, 3} with place 1 becomes {0, 3}. The place may now lie
    // past the end, so the next ask must draw anew.
    arr_ljudRunner_.erase(arr_ljudRunner_.begin() + lastGenNum_);
    // Nothing more happens: the page's work is done, with its input off.
    if (!arr_ljudRunner_.empty()) playAgain(true);
}

std::unique_ptr<Page> makePage(LessonModule& module, const ListenAndPick& settings) {
    return std::make_unique<ListenAndPickPage>(module, settings);
}

std::vector<QString> recordings(const ListenAndPick& settings) {
    std::vector<QString> out;
    for (const Phrase& item : settings.items) out.push_back(item.file);
    return out;
}

QStringList check(const ListenAndPick& settings) {
    Problems out;
    needSome(out, settings.items.size(), "items");
    fitPoints(out, settings.items.size());
    // 0 passes, as it means an automatic choice; the constructor would treat a negative number the
    // same way.
    if (settings.columns < 0) out << QStringLiteral("%1 columns of cards").arg(settings.columns);
    return out;
}

}  // namespace tid
