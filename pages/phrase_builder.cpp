#include "pages/phrase_builder.h"

#include <QtMath>

#include <algorithm>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {

constexpr int kSentenceCells = 5;  // a row of up to five words
constexpr double kGap = 10;
constexpr double kCellHeight = 84;
constexpr double kTileHeight = 60;
constexpr double kTilePadding = 16;  // between a tile's word and its edge
constexpr double kCellMargin = 6;    // between a tile in a cell and the cell's edge
constexpr double kTilts[] = {-3, 2, -2, 3, -1, 2, -3};
constexpr QRectF kPictureBox(200, look::kContentTop + 10, 400, 300);
// The cells of a single sequence stand in one column from below the instruction to the foot of the page.
constexpr double kSequenceTop = look::kContentTop + 40;
constexpr int kSequenceCells = int((look::kPageArea.bottom() - kSequenceTop + kGap) / (kCellHeight + kGap));

QString defaultInstruction(PhraseBuilder::Form form) {
    return form == PhraseBuilder::Form::Sentences
               ? QString::fromUtf8("Lyssna och bygg meningen. Tryck sedan på OK.")
               : QString::fromUtf8("Lägg orden i rätt ordning. Tryck sedan på OK.");
}

/// The width of the widest word as a tile shows it.
double widestWord(const std::vector<QStringList>& rows) {
    double widest = 0;
    for (const QStringList& row : rows)
        for (const QString& w : row) {
            Text t(w, look::kWordSize, pal::ink);
            t.setBold(true);
            widest = std::max(widest, t.box().width());
        }
    return widest;
}

}  // namespace

PhraseBuilderPage::PhraseBuilderPage(LessonModule& module, PhraseBuilder settings)
    : Page(module),
      settings_(std::move(settings)),
      board_(*this, {.grabScale = 1.1, .dropAtGrabScale = false, .overlap = TileRules::Overlap::Pixels}) {
    if (single()) settings_.sentences.resize(std::min<std::size_t>(settings_.sentences.size(), 1));
    for (const PhraseRow& row : settings_.sentences)
        arr_phrases_.push_back(row.text.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    Q_ASSERT(!arr_phrases_.empty());
    const int n = single() ? int(arr_phrases_.front().size()) : kSentenceCells;
    for ([[maybe_unused]] const QStringList& words : arr_phrases_)
        Q_ASSERT(words.size() >= 2 && words.size() <= n);

    instruction(root(),
                settings_.instruction.isEmpty() ? defaultInstruction(settings_.form) : settings_.instruction);
    auto* pictures = root().make<Node>();
    auto* cellLayer = root().make<Node>();
    auto* okLayer = root().make<Node>();
    auto* tileLayer = root().make<Node>();
    auto* hintLayer = root().make<Node>();

    // The cells, as wide as the widest word. The longest sentence fits one row, or rows of four for a
    // longer sequence, or a row more for words too long for that. Where one row is enough it holds every
    // cell, so that those of a shorter sentence can be centred; cells no sentence uses lie beyond its ends.
    // A single sequence reads from top to bottom, in one column between its tiles and OK.
    const double okWidth = 150, okHeight = 68;
    int longest = 0;
    for (const QStringList& words : arr_phrases_) longest = std::max(longest, int(words.size()));
    const double needed = std::ceil(widestWord(arr_phrases_)) + 2 * (kTilePadding + kCellMargin);
    const auto widthIn = [](int columns) {
        return (look::kPageArea.width() - 24 - kGap * (columns - 1)) / columns;
    };
    const auto columnsIn = [longest](int rows) { return (longest + rows - 1) / rows; };
    int rows = single() ? longest : longest <= kSentenceCells ? 1 : 2;
    while (columnsIn(rows) > 2 && needed > widthIn(columnsIn(rows))) ++rows;
    const double cellWidth = std::min(needed, widthIn(columnsIn(rows)));
    const double tileWidth = cellWidth - 2 * kCellMargin;
    const int columns = rows == 1 ? n : columnsIn(rows);
    const int cellRows = (n + columns - 1) / columns;
    const double rowWidth = columns * cellWidth + (columns - 1) * kGap;
    const double cellsTop = single() ? kSequenceTop : kPictureBox.bottom() + 40;
    const double cellsHeight = cellRows * kCellHeight + (cellRows - 1) * kGap;
    const double okRight = 776;
    const QRectF cellArea = single()
                                ? QRectF(okRight - okWidth - 24 - rowWidth, cellsTop, rowWidth, cellsHeight)
                                : QRectF(400 - rowWidth / 2, cellsTop, rowWidth, cellsHeight);
    for (const QRectF& c : look::grid(cellArea, n, columns, kGap)) {
        // The hit shape lies inside the cell, so that a tile in one cell, grabbed and tilted, meets
        // none of its neighbours.
        const QRectF hit(c.center().x() - c.width() / 4, c.center().y() - c.height() / 4, c.width() / 2,
                         c.height() / 2);
        Slot& cell = board_.addSlot(*cellLayer, c, hit, c.center());
        cell.root().setName(QStringLiteral("mc_area%1").arg(board_.slotList().size() - 1));
        auto* holder = hintLayer->make<Node>();
        auto* hint = holder->make<Text>(QString(), look::kWordSize, pal::primaryDark);
        hint->setBold(true);
        hint->setWidth(c.width() - 2 * kCellMargin);
        hint->setAlign(Align::Center);
        hint->setPlate(pal::accentSoft);
        hint->moveTo(c.left() + kCellMargin, c.center().y() - hint->box().height() / 2);
        hint->setOpacity(0);
        hintHolders_.push_back(holder);
        hints_.push_back(hint);
        // The verdict marks sit on the cell's corner, above its tile.
        const QRectF mark(c.right() - 28, c.top() - 6, 30, 30);
        ticks_.push_back(look::verdictMark(*holder, mark, true));
        crosses_.push_back(look::verdictMark(*holder, mark, false));
    }
    if (cellRows == 1) rowPitch_ = cellWidth + kGap;

    // The start places, below the cells or beside the column, each with its own tilt.
    const int placeColumns = single() ? 2 : n <= kSentenceCells ? 3 : 4;
    const int placeRows = (n + placeColumns - 1) / placeColumns;
    const QRectF placeArea =
        single() ? QRectF(24, cellArea.top(), cellArea.left() - 48, cellArea.height())
                 : QRectF(24, cellArea.bottom() + 60, look::kPageArea.width() - 48, placeRows * 110.0);
    // A sentence of fewer words lays its tiles out as a grid of their own number, in rows as far apart,
    // so that no place stands empty between them.
    placesOf_.resize(n + 1);
    for (int used = 1; used <= n; ++used) {
        const int rowsUsed = (used + placeColumns - 1) / placeColumns;
        const QRectF area =
            single() ? placeArea : QRectF(placeArea.topLeft(), QSizeF(placeArea.width(), rowsUsed * 110.0));
        for (const QRectF& cell : look::grid(area, used, placeColumns, 0))
            placesOf_[used].push_back(cell.center());
    }
    startPlaces_ = placesOf_[n];
    for (int i = 0; i < n; ++i) {
        startTilts_.push_back(kTilts[i % std::size(kTilts)]);
        arr_randnum_.push_back(i);
    }
    for (int i = 0; i < n; ++i) {
        Node* tile = look::wordTile(*tileLayer, QString(), QSizeF(tileWidth, kTileHeight));
        tile->setName(QStringLiteral("drag%1").arg(i));
        words_.push_back(look::tileWord(*tile));
        board_.addTile(*tile, startPlaces_[i], startTilts_[i]);
    }
    board_.onDragFrame = [this](Tile& t) { preview(t); };
    board_.onDrop = [this](Tile& t) { motor(t); };

    const QRectF okBox = single() ? QRectF(okRight - okWidth, cellArea.bottom() - okHeight, okWidth, okHeight)
                                  : QRectF(std::min(cellArea.right(), okRight) - okWidth,
                                           placeArea.bottom() + 40, okWidth, okHeight);
    ok_ = std::make_unique<OkButton>(*okLayer, okBox);
    ok_->root().setName(QStringLiteral("mc_ok"));
    ok_->onClick([this] { checkFacittt(); });
    ok_->setVisible(false);

    if (single()) return;
    for (const PhraseRow& row : settings_.sentences) {
        Picture* p = row.picture.isEmpty() ? nullptr
                                           : pictures->make<Picture>(look::picture(row.picture), kPictureBox);
        if (p) p->setVisible(false);
        bilder_.push_back(p);
        arr_sounds_.push_back(row.recording.isEmpty() ? nullptr : sound(row.recording));
    }
    // Nothing plays until asked, so the button shows a speaker.
    pair_ = std::make_unique<ReplayPair>(
        clock(), root(), QPointF(kPictureBox.right() + 82, kPictureBox.center().y()), look::Icon::Speaker);
    pair_->place();
    pair_->open();
    pair_->onReplay([this] { navigationEventsB(); });
}

int PhraseBuilderPage::points() const {
    return single() ? int(arr_phrases_.front().size()) : int(arr_phrases_.size());
}

const Picture* PhraseBuilderPage::picture() const {
    for (const Picture* p : bilder_)
        if (p && p->isVisible()) return p;
    return nullptr;
}

void PhraseBuilderPage::enter() {
    root_mc().showPoints(points());
    root_mc().btn_tips().show(scope().token(), [this] { showhint(); });
    if (single()) return;
    root_mc().setNotepad(false);
    setListeners();
}

void PhraseBuilderPage::generateNextPhrase() {
    onoffAllInteractiveObjects(true);
    const QStringList& row = arr_phrases_[spelordning_];
    for (int i = 0; i < int(words_.size()); ++i) {
        words_[i]->setText(row.value(i));
        hints_[i]->setText(row.value(i));
    }
    for (int k = 0; k < int(bilder_.size()); ++k)
        if (bilder_[k]) bilder_[k]->setVisible(k == spelordning_);
    resetDragsAreas();
    tabortBrickor();
    ok_->setVisible(false);
}

void PhraseBuilderPage::resetDragsAreas() {
    // The permutation that the last layout left is shuffled again. Tiles of three words or more never lie
    // in the sentence's order, which would give it away.
    const int used = int(arr_phrases_[spelordning_].size());
    const auto inOrder = [&] {
        for (int i = 1; i < used; ++i)
            if (arr_randnum_[i] < arr_randnum_[i - 1]) return false;
        return true;
    };
    do shuffleArray(random(), arr_randnum_);
    while (used >= 3 && inOrder());
    // A tile in use takes the place of its entry's rank among the entries in use; the others keep theirs.
    for (int i = 0; i < int(tiles().size()); ++i) {
        Tile& t = *tiles()[i];
        int place = arr_randnum_[i];
        if (i < used)
            place = int(std::count_if(arr_randnum_.begin(), arr_randnum_.begin() + used,
                                      [&](int other) { return other < arr_randnum_[i]; }));
        t.setHome(i < used ? placesOf_[used][place] : startPlaces_[place], startTilts_[place]);
        board_.jumpHome(t);
        cells()[i]->setLook(SlotLook::Empty);
        ticks_[i]->setVisible(false);
        crosses_[i]->setVisible(false);
    }
}

void PhraseBuilderPage::tabortBrickor() {
    maxPoang_ = int(arr_phrases_[spelordning_].size());
    // A single row is centred on the cells in use.
    const double shift = rowPitch_ * double(cells().size() - maxPoang_) / 2;
    for (int i = 0; i < int(cells().size()); ++i) {
        cells()[i]->moveBy({shift - rowShift_, 0});
        hintHolders_[i]->moveTo(shift, 0);
    }
    rowShift_ = shift;
    for (int i = 0; i < int(tiles().size()); ++i) {
        const bool used = i < maxPoang_;
        tiles()[i]->node().setVisible(used);
        cells()[i]->root().setVisible(used);
        hintHolders_[i]->setVisible(used);
    }
}

void PhraseBuilderPage::preview(const Tile& tile) {
    for (int k = 0; k < int(cells().size()); ++k) {
        Slot& cell = *cells()[k];
        if (k < maxPoang_ && board_.meets(tile, cell))
            cell.setLook(SlotLook::Over);
        else
            cell.rest();
    }
}

void PhraseBuilderPage::motor(Tile& tile) {
    // Each cell in use, in order, that the tile meets takes it; a later cell meets the tile where an
    // earlier one put it.
    bool taken = false;
    for (int k = 0; k < maxPoang_; ++k) {
        Slot& cell = *cells()[k];
        if (!board_.meets(tile, cell)) continue;
        if (Tile* held = cell.occupant(); held && held != &tile) board_.jumpHome(*held);
        board_.place(tile, cell);
        taken = true;
    }
    if (!taken) board_.jumpHome(tile);
    // Only a cell with a tile on it looks taken, whatever the drag passed over.
    for (const auto& cell : cells()) cell->rest();
    lys_okknapp();
}

void PhraseBuilderPage::lys_okknapp() {
    const auto filled =
        std::count_if(cells().begin(), cells().end(), [](const auto& c) { return c->occupant(); });
    ok_->setVisible(filled == maxPoang_);
}

void PhraseBuilderPage::checkFacittt() {
    onoffAllInteractiveObjects(false);
    const int n = int(cells().size());
    std::vector<bool> right(n);
    int count = 0;
    // A cell is right when it holds its own tile, whatever the tile's word.
    for (int i = 0; i < n; ++i) {
        right[i] = cells()[i]->occupant() == tiles()[i].get();
        if (right[i] && i < maxPoang_) ++count;
    }
    // The tiles leave the cells and stay where they lie until the next layout.
    for (const auto& t : tiles()) board_.takeOff(*t);
    for (int i = 0; i < n; ++i) {
        cells()[i]->setLook(right[i] ? SlotLook::Right : SlotLook::Wrong);
        ticks_[i]->setVisible(right[i]);
        crosses_[i]->setVisible(!right[i]);
    }
    if (count != maxPoang_) {
        root_mc().f_snd_wrong();
        scope().after(1.0, [this] { generateSameQuestion(); });
    } else if (single()) {
        scope().after(1.0, [this] { endThisCharade(); });
    } else if (spelordning_ + 1 < int(arr_phrases_.size())) {
        ++spelordning_;
        scope().after(1.0, [this] { generateNextPhrase(); });
        root_mc().f_correct(++minPoang_);
    } else {
        ++minPoang_;
        scope().after(1.0, [this] { endThisCharade(); });
        root_mc().f_correct(minPoang_);
    }
}

void PhraseBuilderPage::generateSameQuestion() {
    onoffAllInteractiveObjects(true);
    resetDragsAreas();
    ok_->setVisible(false);
}

void PhraseBuilderPage::endThisCharade() {
    // The single sequence awards all its points at once, here.
    if (single()) root_mc().f_correct(points());
    root_mc().showNavi();
    if (pair_) pair_->close();
    for (const auto& t : tiles()) t->node().setVisible(false);
    for (int i = 0; i < int(cells().size()); ++i) {
        cells()[i]->root().setVisible(false);
        ticks_[i]->setVisible(false);
    }
    ok_->setVisible(false);
    ok_->root().setOpacity(0);
}

void PhraseBuilderPage::onoffAllInteractiveObjects(bool on) {
    for (const auto& t : tiles()) on ? board_.unlock(*t) : board_.lock(*t);
    ok_->setVisible(on);
}

void PhraseBuilderPage::navigationEventsB() {
    const auto& recording = arr_sounds_[spelordning_];
    if (!recording) return;
    // It stops no other sound.
    auto channel = play(recording);
    pair_->itemStarts();
    channel->onEnd(scope().token(), [this] { pair_->itemEnds(); });
}

void PhraseBuilderPage::showhint() {
    root_mc().btn_tips().rest();
    // A hint text of a hidden cell stays hidden with its holder; a second press starts the fade again.
    for (Text* hint : hints_) fadeHint(*this, *hint, {.inDelay = 0.5, .outDelay = 3.0, .fade = 0.5});
}

std::unique_ptr<Page> makePage(LessonModule& module, const PhraseBuilder& settings) {
    return std::make_unique<PhraseBuilderPage>(module, settings);
}

std::vector<QString> recordings(const PhraseBuilder& settings) {
    std::vector<QString> out;
    if (settings.form == PhraseBuilder::Form::SingleSequence) return out;
    for (const PhraseRow& row : settings.sentences)
        if (!row.recording.isEmpty()) out.push_back(row.recording);
    return out;
}

QStringList check(const PhraseBuilder& settings) {
    Problems out;
    needSome(out, settings.sentences.size(), "sentences");
    if (settings.sentences.empty()) return out;
    const bool single = settings.form == PhraseBuilder::Form::SingleSequence;
    if (single && settings.sentences.size() > 1)
        out << QStringLiteral("%1 sequences: the single sequence is one").arg(settings.sentences.size());
    const int most = single ? kSequenceCells : kSentenceCells;
    for (std::size_t k = 0; k < (single ? 1 : settings.sentences.size()); ++k) {
        const auto words = settings.sentences[k].text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        if (words < 2 || words > most)
            out << QStringLiteral("sentence %1 has %2 words: a row holds 2 to %3")
                       .arg(k + 1)
                       .arg(words)
                       .arg(most);
        if (single) fitPoints(out, std::size_t(words));
    }
    if (!single) fitPoints(out, settings.sentences.size());
    return out;
}

}  // namespace tid
