#include "pages/letter_tiles.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <numeric>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {

constexpr QSizeF kTileSize(60, 64);
constexpr QSizeF kSlotSize(72, 84);
// From one slot to the next: a slot-text tile is judged enlarged and perhaps still tilted, and must not
// touch its neighbours in the row even then.
constexpr double kPitch = 85, kSlotTextPitch = 95;
constexpr double kSlotTextRowY = 600;
constexpr double kMaxTilt = 8;           // tiles lie tilted, little enough that each letter reads at a glance
constexpr double kUprightSeconds = 0.6;  // a slot-text tile turns upright after its grab
constexpr QRectF kPictureBox(210, 0, 380, 285);
constexpr double kSentenceY = 300;  // below the picture area's top
constexpr double kFramePad = 12;
constexpr double kFrameBadge = 44;

constexpr int kMostLetters = 7;

// Where the tiles of a word lie before they are moved, below the slot row: two staggered rows, centred
// under the row and without a gap, so that a short word's tiles look as dealt as a long one's. Letter i
// takes a place in an order that never spells the word, read from left to right along the zigzag or row
// by row, and that leaves no letter at its own place in that reading: the first order that does so.
std::vector<QPointF> usualPlaces(int letters) {
    std::vector<int> order(letters);  // order[k]: the letter at the k-th place from the left
    std::iota(order.begin(), order.end(), 0);
    const auto spells = [&] {
        std::vector<int> rows;  // the upper row's places from the left, then the lower row's
        for (int k = 0; k < letters; k += 2) rows.push_back(order[k]);
        for (int k = 1; k < letters; k += 2) rows.push_back(order[k]);
        for (int k = 0; k < letters; ++k)
            if (order[k] == k) return true;
        for (int k = 0; k + 1 < letters; ++k)
            if (order[k + 1] == order[k] + 1 || rows[k + 1] == rows[k] + 1) return true;
        return false;
    };
    while (spells() && std::next_permutation(order.begin(), order.end())) {
    }
    std::vector<QPointF> places(letters);
    for (int k = 0; k < letters; ++k)
        places[order[k]] = QPointF(400 + 75 * (k - (letters - 1) / 2.0), k % 2 ? 256 : 136);
    return places;
}

const std::vector<std::unique_ptr<Tile>> kNoTiles;

}  // namespace

LetterTilesPage::LetterTilesPage(LessonModule& module, LetterTiles settings)
    : Page(module),
      settings_(std::move(settings)),
      sentence_(is(Form::TileOrder)),
      pitch_(is(Form::SlotText) ? kSlotTextPitch : kPitch),
      rowY_(is(Form::SlotText) ? kSlotTextRowY : look::kContentTop + (sentence_ ? 550 : 350)),
      spawnY_(rowY_ + (is(Form::WordOnly) ? 90 : 0)) {
    for ([[maybe_unused]] const TileWord& w : settings_.words)
        Q_ASSERT(w.word.size() <= kMostLetters &&
                 (settings_.markers.empty() || w.word.size() <= qsizetype(settings_.markers.size())));
    instruction(root(), settings_.instruction);
    mc_area_ = root().make<Node>();
    mc_area_->moveTo(0, look::kContentTop);
    look::card(*mc_area_, kPictureBox.adjusted(-6, -6, 6, 6));
    for (const TileWord& w : settings_.words) {
        if (is(Form::SlotText)) break;  // no pictures
        auto* pic = mc_area_->make<Picture>(look::picture(w.picture), kPictureBox);
        pic->setVisible(false);
        imgcard_.push_back(pic);
    }
    rubbe_ = mc_area_->make<Text>(QString(), look::kWordSize, pal::ink);
    rubbe_->setBold(true);
    rubbe_->setWidth(600);
    rubbe_->setAlign(Align::Center);
    rubbe_->moveTo(170, kSentenceY);

    // The speaker stands by the sentence, or by the picture when there is none; alone, it stands large
    // over the row.
    const double speakerY = sentence_ ? kSentenceY + 22 : kPictureBox.center().y();
    mc_sounder_ = is(Form::SlotText)
                      ? std::make_unique<SpeakerButton>(root(), QPointF(400, look::kContentTop + 110), 96)
                      : std::make_unique<SpeakerButton>(root(), QPointF(104, mc_area_->y() + speakerY), 72);
    rubbe_->setVisible(sentence_);
    mc_area_->setVisible(!is(Form::SlotText));
    mc_tips_ = root().make<Node>();
    // The hint stands over the row, or under it where the picture comes close above it.
    mc_tips_->moveTo(0, !is(Form::WordOnly) ? rowY_ - kSlotSize.height() / 2 - kFramePad - 72
                                            : rowY_ + kSlotSize.height() / 2 + kFramePad + 20);
    mc_tips_->setOpacity(0);
    mc_tips_->setMouseChildren(false);
    mc_tips_->setMouseEnabled(false);
    feed_ = root().make<Painted>(
        QRectF(), [this](QPainter& p, const QRectF& r) { look::paintRowFrame(p, r, feedRight_); });
    feed_->setVisible(false);
    feed_->setMouseEnabled(false);
    mc_ok_ = std::make_unique<OkButton>(root(), QRectF(606, spawnY_ + 222, 150, 68));
    mc_ok_->setVisible(false);
    word_ = root().make<Node>();

    for (const TileWord& w : settings_.words) sounds_.push_back(sound(w.recording));
    mc_ok_->onClick([this] { checkFacitNu(); });
    mc_sounder_->wireHover();
    mc_sounder_->bg().on(PointerType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        playRecording();
    });
    mc_sounder_->idle();
}

void LetterTilesPage::enter() {
    if (sentence_) root_mc().setNotepad(false);
    setListeners();
    root_mc().showPoints(int(settings_.words.size()));
    root_mc().btn_tips().show(scope().token(), [this] { showhint(); });
}

void LetterTilesPage::start() {
    const int n = int(settings_.words.size());
    for (int i = 0; i < n; ++i) arr_bildslumpare_.push_back(i);
    spelordning_ = 0;
    if (!is(Form::SlotText)) shuffleArray(random(), arr_bildslumpare_);
    set_globalstr_o_fyll();
    if (!is(Form::WordOnly)) playRecording();
}

const std::vector<std::unique_ptr<Tile>>& LetterTilesPage::tiles() const {
    return board_ ? board_->tiles() : kNoTiles;
}

double LetterTilesPage::slotX(int i) const {
    // The row stands centred on the page, slot 0 leftmost.
    const int letters = int(globalstr_.size());
    return 400 + pitch_ * (i - (letters - 1) / 2.0);
}

QString LetterTilesPage::hintText() const {
    QString out;
    for (Node* n : mc_tips_->childNodes())
        if (auto* t = dynamic_cast<Text*>(n)) out += t->text();
    return out;
}

void LetterTilesPage::set_globalstr_o_fyll() {
    const int w = arr_bildslumpare_[spelordning_];
    const TileWord& word = settings_.words[w];
    globalstr_ = word.word;
    for (int k = 0; k < int(imgcard_.size()); ++k) imgcard_[k]->setVisible(k == w);
    const bool slotText = is(Form::SlotText);
    board_ = std::make_unique<TileBoard>(*this, TileRules{.grabScale = 1.1,
                                                          .dropAtGrabScale = slotText,
                                                          .uprightOnGrab = !slotText,
                                                          .overlap = TileRules::Overlap::Pixels});
    board_->onDragFrame = [this, slotText](Tile& t) {
        findcollision(t);
        if (!slotText) checkMyLetter();
    };
    if (slotText)
        board_->onGrab = [this](Tile& t) {
            scope().tween(t.node(), kUprightSeconds, TweenTo{.rotation = 0.0});
        };
    board_->onDrop = [this](Tile& t) { finddropcollision(t); };
    addrects(int(globalstr_.size()));
    addletters();
    if (slotText)
        for (int pass = 0; pass < 3; ++pass) avoidcollisions();
    // The blanks stand a little further apart than words do, so that each can be counted.
    rubbe_->setText(
        QString(word.gapped)
            .replace(QRegularExpression(QStringLiteral("(?<=_) | (?=_)")), QStringLiteral("\u2002")));
}

void LetterTilesPage::addrects(int letters) {
    const double w = kSlotSize.width(), h = kSlotSize.height();
    const double y = rowY_;
    for (int i = 0; i < letters; ++i) {
        const double x = slotX(i);
        const QRectF box(x - w / 2, y - h / 2, w, h);
        Slot& s = board_->addSlot(*word_, box, box, {x, y});
        s.root().setName(QStringLiteral("mc_rect%1").arg(i));
        arr_rects_.push_back({&s, {}});
    }
    activedropmc_ = 0;
    const double x0 = arr_rects_.front().slot->snap().x(), xL = arr_rects_.back().slot->snap().x();
    feed_->setBox(QRectF(x0 - w / 2 - kFramePad, y - h / 2 - kFramePad,
                         xL - x0 + w + 2 * kFramePad + kFrameBadge / 2, h + 2 * kFramePad));
    feed_->setVisible(false);
}

void LetterTilesPage::addletters() {
    const int n = int(globalstr_.size());
    const std::vector<QPointF> places = settings_.markers.empty() ? usualPlaces(n) : settings_.markers;
    for (int i = 0; i < n; ++i) {
        Node* tile = look::letterTile(*word_, QString(globalstr_[i]), kTileSize);
        tile->setName(QStringLiteral("mc_letter%1").arg(i));
        board_->addTile(*tile, places[i] + QPointF(0, spawnY_), randRange(random(), -kMaxTilt, kMaxTilt + 1));
    }
}

void LetterTilesPage::avoidcollisions() {
    for (const auto& a : board_->tiles())
        for (const auto& b : board_->tiles())
            if (a != b && pixelsOverlap(a->node(), b->node()))
                a->node().moveTo(b->node().pos() + QPointF(60, 60));
}

void LetterTilesPage::findcollision(const Tile& tile) {
    for (int i = 0; i < int(arr_rects_.size()); ++i) {
        Slot& s = *arr_rects_[i].slot;
        if (board_->meets(tile, s)) {
            s.setLook(SlotLook::Lit);
            activedropmc_ = i;
        } else {
            s.setLook(SlotLook::Empty);
        }
    }
}

void LetterTilesPage::finddropcollision(Tile& tile) {
    // A tile is judged where it is let go: a release can come before any frame has seen the last move.
    findcollision(tile);
    const bool slotText = is(Form::SlotText);
    LetterSlot& target = arr_rects_[activedropmc_];
    const int idx = board_->indexOf(&tile);
    std::vector<Tile*> bumped;
    if (target.lit()) {
        if (slotText) unlightSlots();
        target.txt = globalstr_[idx];
        // A slot-text tile lies as it was let go, and goes on turning upright.
        const double tilt = tile.node().rotation();
        board_->place(tile, *target.slot);
        if (slotText) tile.node().setRotation(tilt);
        for (const auto& other : board_->tiles())
            if (other.get() != &tile && pixelsOverlap(other->node(), tile.node()))
                bumped.push_back(other.get());
        for (Tile* t : bumped) {
            clock().killTweensOf(t->node());
            t->node().setRotation(t->homeTilt());
        }
        board_->flyHome(bumped, 0.3);
    } else {
        board_->jumpHome(tile);
        if (!slotText) {
            arr_rects_[idx].txt.clear();
            target.txt.clear();
        }
    }
    unlightSlots();
    if (!slotText) {
        checkMyLetter();
        return;
    }
    // A slot's letter goes with its tile: moved to another slot, let go off the row or sent home.
    for (LetterSlot& s : arr_rects_)
        if (!s.slot->occupant()) s.txt.clear();
    mc_ok_->setVisible(bumped.empty() && allOnRow());
}

bool LetterTilesPage::allOnRow() const {
    return std::all_of(tiles().begin(), tiles().end(), [](const auto& t) { return t->slot() != nullptr; });
}

void LetterTilesPage::checkMyLetter() {
    // The row reads as its slots' tiles, slot by slot: a tile sent home has left its slot at once, and a
    // dragged one is off the row once it no longer meets its slot.
    QString row;
    for (const LetterSlot& s : arr_rects_)
        if (const Tile* t = s.slot->occupant(); t && (t != board_->dragged() || board_->meets(*t, *s.slot)))
            row += globalstr_[board_->indexOf(t)];
    const bool complete = row.size() == globalstr_.size();
    mc_ok_->setVisible(complete);
    if (complete) superstring_ = row;
}

void LetterTilesPage::checkFacitNu() {
    mc_ok_->setVisible(false);
    lockLetters(true);
    const int n = int(settings_.words.size());
    QString answer = superstring_;
    if (is(Form::SlotText)) {
        answer.clear();
        for (const LetterSlot& s : arr_rects_) answer += s.txt;
    }
    if (answer != globalstr_) {
        root_mc().f_snd_wrong();
        showFrame(false);
        if (is(Form::SlotText)) root_mc().btn_tips().blink();
        scope().after(2, [this] { goBackAllYouDemons(); });
    } else if (spelordning_ < n - 1) {
        root_mc().f_correct(spelordning_ + 1);
        showFrame(true);
        scope().after(2, [this] { nollstallbrickornaochanimerain(); });
        scope().after(4, [this] { tabortallabrickor(); });
    } else if (is(Form::SlotText)) {
        // The navigation first, then the last point with the green frame; 2 s later the word goes.
        root_mc().showNavi();
        lockLetters(true);
        root_mc().f_correct(n);
        showFrame(true);
        scope().after(2, [this] {
            tabortforgood();
            scope().tween(mc_sounder_->root(), 0.6, TweenTo{.alpha = 0.0});
            feed_->setVisible(false);
        });
    } else {
        root_mc().f_correct(n);
        root_mc().showNavi();
        killallprocesses();
    }
}

void LetterTilesPage::lockLetters(bool locked) {
    for (const auto& t : board_->tiles()) {
        if (locked)
            board_->lock(*t);
        else
            board_->unlock(*t);
    }
}

void LetterTilesPage::unlightSlots() {
    for (LetterSlot& s : arr_rects_) s.slot->setLook(SlotLook::Empty);
}

void LetterTilesPage::showFrame(bool right) {
    unlightSlots();
    feedRight_ = right;
    feed_->refresh();
    feed_->setVisible(true);
}

void LetterTilesPage::nollstallbrickornaochanimerain() {
    for (LetterSlot& s : arr_rects_) s.txt.clear();
    scope().tween(*word_, 0.6, TweenTo{.alpha = 0.0}, {.delay = 1.3});
    for (Node* n : {mc_area_, &mc_sounder_->root(), static_cast<Node*>(feed_)})
        scope().tween(*n, 0.6, TweenTo{.alpha = 0.0}, {.delay = 1.0});
}

void LetterTilesPage::tabortforgood() {
    stage().release(*word_);
    board_.reset();
    arr_rects_.clear();
    delete word_;
    word_ = root().make<Node>();
}

void LetterTilesPage::tabortallabrickor() {
    tabortforgood();
    ++spelordning_;
    set_globalstr_o_fyll();
    // The new word comes in. A hint still on view was the solved word's: it goes.
    clock().killTweensOf(*mc_tips_);
    mc_tips_->setOpacity(0);
    if (!is(Form::WordOnly)) playRecording();
    feed_->setVisible(false);
    feed_->setOpacity(1);
    scope().tween(*mc_area_, 0.6, TweenTo{.alpha = 1.0});
    if (is(Form::SlotText))
        mc_sounder_->root().setOpacity(1);
    else
        scope().tween(mc_sounder_->root(), 0.6, TweenTo{.alpha = 1.0}, {.delay = 1.0});
}

void LetterTilesPage::goBackAllYouDemons() {
    lockLetters(false);
    if (sentence_) playRecording();
    feed_->setVisible(false);
    for (const auto& t : board_->tiles()) board_->jumpHome(*t);
    for (LetterSlot& s : arr_rects_) s.txt.clear();
    unlightSlots();
}

void LetterTilesPage::killallprocesses() {
    lockLetters(true);
    word_->setVisible(false);
    mc_ok_->setVisible(false);
    mc_area_->setVisible(false);
    mc_sounder_->root().setVisible(false);
}

void LetterTilesPage::showhint() {
    root_mc().btn_tips().rest();
    for (Node* old : mc_tips_->childNodes()) delete old;
    // Each letter stands over its slot, also where the slots have gone.
    const double w = kSlotSize.width();
    for (int i = 0; i < int(globalstr_.size()); ++i) {
        const double x = slotX(i);
        mc_tips_->make<Rect>(QRectF(x - w / 2, 0, w, 52), pal::accentSoft, look::kRadius);
        auto* letter = mc_tips_->make<Text>(QString(globalstr_[i]), look::kLetterSize, pal::primaryDark);
        letter->setBold(true);
        letter->setWidth(w);
        letter->setAlign(Align::Center);
        letter->moveTo(x - w / 2, 26 - letter->box().height() / 2);
    }
    unlightSlots();
    fadeHint(*this, *mc_tips_, {.inDelay = 0.5, .outDelay = 3.0, .fade = 0.5});
    // A second press starts the hint again: the first one's end is called off.
    hintEnds_.cancel();
    hintEnds_ = scope().after(3.5, [this] { unlightSlots(); });
}

void LetterTilesPage::playRecording() {
    if (is(Form::SlotText)) mc_ok_->setVisible(false);
    mc_sounder_->activate();
    // The speaker is ready again when the latest sentence has ended.
    prompt_.play(sounds_[arr_bildslumpare_[spelordning_]], [this] { mc_sounder_->idle(); });
}

std::unique_ptr<Page> makePage(LessonModule& module, const LetterTiles& settings) {
    return std::make_unique<LetterTilesPage>(module, settings);
}

std::vector<QString> recordings(const LetterTiles& s) {
    std::vector<QString> out;
    for (const TileWord& w : s.words) out.push_back(w.recording);
    return out;
}

QStringList check(const LetterTiles& settings) {
    Problems out;
    needSome(out, settings.words.size(), "words");
    fitPoints(out, settings.words.size());
    // A letter needs a place to start from, and the row has room for as many letters as the usual places.
    const qsizetype places =
        settings.markers.empty() ? kMostLetters : std::min<qsizetype>(kMostLetters, settings.markers.size());
    for (std::size_t k = 0; k < settings.words.size(); ++k) {
        const QString& word = settings.words[k].word;
        if (word.isEmpty())
            out << QStringLiteral("word %1 is empty").arg(k + 1);
        else if (word.size() > places)
            out << QStringLiteral("word %1 (%2) has %3 letters: the page has places for %4")
                       .arg(QString::number(k + 1), word, QString::number(word.size()),
                            QString::number(places));
    }
    return out;
}

}  // namespace tid
