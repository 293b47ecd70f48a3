#include "pages/drag_to_boxes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QFontMetricsF>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/controls.h"
#include "pages/problems.h"

namespace tid {

namespace pal = palette;

namespace {

// The cell of each label's layout place: a scatter that is the same at every visit and puts no label in
// the cell of its box's order, so that labels that start at their own places do not give the answers away.
std::vector<int> scatter(int n) {
    std::vector<int> cells(n);
    std::iota(cells.begin(), cells.end(), 0);
    if (n < 2) return cells;
    Random fixed(static_cast<std::uint64_t>(n));
    const auto deranged = [&] {
        for (int i = 0; i < n; ++i)
            if (cells[i] == i) return false;
        return true;
    };
    do shuffleArray(fixed, cells);
    while (!deranged());
    return cells;
}

// The largest size, from that of words to learn down to the smallest text, at which every line of every
// text fits `width`.
double fittingSize(const std::vector<QString>& texts, double width, bool bold) {
    for (double size = look::kWordSize; size > look::kSmallSize; size -= 1) {
        Text probe(QString(), size, pal::ink);
        probe.setBold(bold);
        const QFontMetricsF metrics(probe.font());
        const bool fits = std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
            const auto lines = text.split(QLatin1Char('\n'));
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; });
        });
        if (fits) return size;
    }
    return look::kSmallSize;
}

}  // namespace

DragToBoxesPage::DragToBoxesPage(LessonModule& module, DragToBoxes settings)
    : Page(module),
      settings_(std::move(settings)),
      board_(*this, {.grabScale = settings_.grabScale, .dropAtGrabScale = settings_.dropAtGrabScale}) {
    instruction(root(), settings_.instruction);
    content_ = root().make<Node>();
    hints_ = root().make<Node>();
    if (settings_.tileFaces.empty())
        layOutLabels();
    else
        layOutPictureTiles();
    if (settings_.decor) {
        // Over the boxes, but presses and drops reach them through it.
        auto* decor = root().make<Node>();
        decor->setName(QStringLiteral("mc_sol"));
        decor->setMouseEnabled(false);
        settings_.decor(*decor);
    }
    board_.onDrop = [this](Tile& t) { checkHit(t); };
    ok_->onClick([this] { checkFacit(); });
}

void DragToBoxesPage::layOutLabels() {
    const int n = int(settings_.answers.size());
    const bool ownHomes = !settings_.homes.empty();
    const int boxRows = (n + settings_.boxColumns - 1) / settings_.boxColumns;
    const int labelRows = (n + settings_.labelColumns - 1) / settings_.labelColumns;
    // A box with a face shows it between its caption row, which also holds the tick or cross of the
    // check, and the place where a label lies.
    const bool faced = !settings_.faces.empty();
    const bool facedText = std::any_of(settings_.faces.begin(), settings_.faces.end(),
                                       [](const BoxFace& f) { return !f.text.isEmpty(); });
    const double faceTextH = facedText ? 34 : 0;
    // Below the boxes, the labels' grid and then OK, each this far from what is above it.
    const double labelsGap = 20, labelRowH = 72, okGap = 16, okH = 68;
    // The pictures as large as a box's width allows, where the page leaves the room for them beside the
    // boxes' other rows, the labels' grid and OK.
    const double widest = ((752 - 14.0 * (settings_.boxColumns - 1)) / settings_.boxColumns - 24) * 3 / 4;
    const double below = labelsGap + labelRows * labelRowH + okGap + okH + 10;
    const double roomEach =
        (look::kPageArea.bottom() - below - look::kContentTop) / boxRows - (116 + faceTextH + 18);
    const double pictureH = ownHomes ? 162 : std::clamp(std::min(widest, roomEach), 108.0, 162.0);
    // A box without a face is its caption row over a label's place, with a gap between them, so that the
    // caption stays in sight with a label on it.
    Text captionProbe(QStringLiteral("01"), look::kWordSize, pal::ink);
    captionProbe.setBold(true);
    const double captionTop = 6, labelH = 56, labelPlaceH = labelH + 6;  // a label's place: 3 above and below
    const double rowGap = 14;
    const double boxesH = faced ? boxRows * (116.0 + pictureH + faceTextH + 18)
                                : boxRows * (captionTop + captionProbe.box().height() + 4 + labelPlaceH) +
                                      (boxRows - 1) * rowGap;
    // Labels with homes of their own leave the boxes the page above them, with room for larger pictures:
    // the boxes stand in its middle, and OK at the right beside the labels. Else the labels' grid and OK
    // follow the boxes.
    double boxesTop = look::kContentTop, okTop = 0;
    // With faces, those labels' boxes fill that room, one a row: the picture at the left, as large as the
    // row allows, and beside it the words over a label's place.
    const bool rows = ownHomes && faced;
    double rowsH = boxesH;
    if (ownHomes) {
        const auto [top, bottom] = std::minmax_element(settings_.homes.begin(), settings_.homes.end(),
                                                       [](QPointF a, QPointF b) { return a.y() < b.y(); });
        const double labelsTop = top->y() - labelH / 2;
        const double room = labelsTop - 40 - look::kContentTop;
        if (rows) rowsH = n * std::min(230.0, (room - (n - 1) * rowGap) / n) + (n - 1) * rowGap;
        boxesTop = std::max(boxesTop, look::kContentTop + (room - rowsH) / 2);
        okTop = (top->y() + bottom->y() - okH) / 2;
    }
    const QRectF boxArea(24, boxesTop, 752, rowsH);
    const QRectF labelArea(24, look::kContentTop + boxesH + labelsGap, 752, labelRows * labelRowH);
    const auto boxCells = look::grid(boxArea, n, rows ? 1 : settings_.boxColumns, rowGap);
    const auto labelCells = look::grid(labelArea, n, settings_.labelColumns, 14);

    areaArray_.resize(n);
    for (int i = 0; i < n; ++i) {
        const QRectF c = boxCells[i];
        DropBox& b = areaArray_[i];
        // A row's picture, and the part beside it that holds the words and the label.
        const QRectF rowPicture(c.left() + 14, c.top() + 14, (c.height() - 28) * 4 / 3, c.height() - 28);
        const QRectF words =
            rows ? QRectF(rowPicture.right() + 14, c.top(), c.right() - rowPicture.right() - 28, c.height())
                 : c;
        // The snap point lies in the lower part of the box, below the caption. The area a label must meet
        // is narrower than the box, so that a label a little off its centre does not reach the neighbour's;
        // on a box with a face it reaches up over the face, so that a label dropped on the picture lands.
        // A row's area is all of it but a margin, which keeps a label over two rows out of one of them.
        const QPointF snap(words.center().x(),
                           rows ? c.top() + c.height() * 0.64 : c.bottom() - labelPlaceH / 2);
        const double faceTop = c.top() + 52;  // below the caption row
        const double hitTop = faced ? faceTop : snap.y() - 26;
        const QRectF hit =
            rows ? c.adjusted(24, labelH / 2, -24, -labelH / 2)
                 : QRectF(snap.x() - c.width() / 4, hitTop, c.width() / 2, snap.y() + 26 - hitTop);
        b.slot = &board_.addSlot(*content_, c, hit, snap);
        b.slot->root().setName(QStringLiteral("ik%1").arg(i + settings_.numberFrom));
        b.txt = b.slot->root().make<Text>(QString(), look::kWordSize, pal::primaryDark);
        b.txt->setBold(true);
        b.txt->moveTo(c.left() + 14, c.top() + captionTop);
        if (i < int(settings_.captions.size())) b.txt->setText(settings_.captions[i]);
        if (i < int(settings_.faces.size())) {
            const BoxFace& face = settings_.faces[i];
            if (!face.picture.isEmpty())
                b.picture = b.slot->root().make<Picture>(
                    look::picture(face.picture),
                    rows ? rowPicture
                         : QRectF(c.center().x() - pictureH * 2 / 3, faceTop, pictureH * 4 / 3, pictureH));
            if (!face.text.isEmpty()) {
                b.faceText = b.slot->root().make<Text>(
                    face.text, rows ? look::kWordSize : look::kTextSize + 4, pal::ink);
                b.faceText->setBold(true);
                b.faceText->setWidth(words.width() - 24);
                b.faceText->setAlign(Align::Center);
                b.faceText->moveTo(words.left() + 12,
                                   rows ? snap.y() - labelPlaceH / 2 - 12 - b.faceText->box().height()
                                        : faceTop + pictureH + 2);
            }
        }
        // A row shows the place where its label lies, as a box of picture tiles does.
        if (rows)
            b.place = look::tilePlace(b.slot->root(),
                                      QRectF(snap.x() - 120, snap.y() - labelPlaceH / 2, 240, labelPlaceH));
        // The hint lies over whatever label is on the box, so that it always shows.
        b.txtH =
            hintField(*hints_, QRectF(words.left() + 12, snap.y(), words.width() - 24, 0), look::kWordSize);
        addTick(b, QRectF(c.right() - 44, c.top() + 6, 36, 36));
    }

    dealHomes(labelCells);
    const double labelW = ownHomes ? 230 : std::min(230.0, labelCells.front().width());
    for (int i = 0; i < n; ++i)
        addLabel(*look::wordTile(*content_, settings_.answers[i], QSizeF(labelW, labelH)), i);

    if (!ownHomes) okTop = labelArea.bottom() + okGap;
    ok_ = std::make_unique<OkButton>(*content_, QRectF(800 - 24 - 150, okTop, 150, okH));
}

void DragToBoxesPage::layOutPictureTiles() {
    const int n = int(settings_.answers.size());
    Q_ASSERT(int(settings_.tileFaces.size()) == n);
    const int boxColumns = settings_.boxColumns, tileColumns = settings_.labelColumns;
    const int boxRows = (n + boxColumns - 1) / boxColumns, tileRows = (n + tileColumns - 1) / tileColumns;
    // A box holds, side by side, the place of its tile and a column of its words over the row of its hint
    // and its tick or cross. The tiles lie in rows below the boxes, OK at the end of the last.
    const double margin = 12, gap = 8, boxGap = 4, pad = 3, columnPad = 4;
    const double width = 800 - 2 * margin;
    const double side = std::min(100.0, (width - (tileColumns - 1) * gap) / tileColumns);
    const double placeSide = side + 6, markSide = 36;  // a place holds a tilted tile
    const double boxW = (width - (boxColumns - 1) * gap) / boxColumns;
    const double columnW = boxW - 2 * pad - placeSide - 2 * gap;  // clear of the place and the box's edge
    std::vector<QString> faceTexts, hints;
    for (int i = 0; i < n; ++i) {
        faceTexts.push_back(i < int(settings_.faces.size()) ? settings_.faces[i].text : QString());
        hints.push_back(hintOf(i));
    }
    int lines = 0;
    for (const QString& t : faceTexts) lines = std::max<int>(lines, t.isEmpty() ? 0 : int(t.count('\n')) + 1);
    const double hintSize = look::kTextSize;
    const double rowH = std::max(Text(QString(), hintSize, pal::ink).box().height(), markSide);
    const double wordsGap = lines ? gap / 2 : 0;  // between the words and the row of the hint
    const double tilesH = tileRows * side + (tileRows - 1) * gap;
    // The boxes' room leaves a gap above the tiles and one below them, for their tilt.
    const double boxesRoom = look::kPageArea.bottom() - look::kContentTop - tilesH - 2 * gap;
    // The words as large as the column's width and the boxes' room allow. Their lines stand closer than
    // the type's own spacing, which leaves room for accents stacked two high; the column holds their ink,
    // a unit more above and below, from the ring of an å to the tail of a p.
    double wordSize = fittingSize(faceTexts, columnW, true), lineStep = 0, inkAscent = 0, inkH = 0, boxH = 0;
    for (;; wordSize -= 1) {
        Text probe(QString(), wordSize, pal::ink);
        probe.setBold(true);
        const QFontMetricsF metrics(probe.font());
        const QRectF ink = metrics.tightBoundingRect(QString::fromUtf8("åp"));
        lineStep = std::round(wordSize * 1.15);
        inkAscent = 1 - ink.top();
        inkH = lines ? (lines - 1) * lineStep + ink.height() + 2 : 0;
        boxH = std::max(placeSide + 2 * pad, inkH + wordsGap + rowH + 2 * columnPad);
        if (boxRows * boxH + (boxRows - 1) * boxGap <= boxesRoom || wordSize <= look::kSmallSize) break;
    }
    const double boxesH = boxRows * boxH + (boxRows - 1) * boxGap;
    const auto boxCells = look::grid(QRectF(margin, look::kContentTop, width, boxesH), n, boxColumns, boxGap);
    // OK takes the place of the cells it needs at the end of the last row of tiles, where they are free.
    const double okW = 150, okH = 68;
    const int okCells = int(std::ceil((okW + gap) / (side + gap)));
    const bool okInRow = n % tileColumns != 0 && n % tileColumns + okCells <= tileColumns;
    const double tilesW = tileColumns * side + (tileColumns - 1) * gap;
    const double tilesTop = look::kContentTop + boxesH + gap + std::max(0.0, (boxesRoom - boxesH) / 2);
    const auto tileCells = look::grid(QRectF((800 - tilesW) / 2, tilesTop, tilesW, tilesH),
                                      n + (okInRow ? okCells : 0), tileColumns, gap);
    double hintW = 0;
    for (const QString& h : hints) {
        Text probe(h, hintSize, pal::ink);
        probe.setBold(true);
        hintW = std::max(hintW, probe.box().width() + 16);
    }

    areaArray_.resize(n);
    for (int i = 0; i < n; ++i) {
        const QRectF c = boxCells[i];
        DropBox& b = areaArray_[i];
        const QRectF place(c.left() + pad, c.center().y() - placeSide / 2, placeSide, placeSide);
        // A tile dropped anywhere over the box lands on it, but not one that only reaches its edge.
        const QRectF hit = c.adjusted(side / 4, side / 4, -side / 4, -side / 4);
        b.slot = &board_.addSlot(*content_, c, hit, place.center());
        b.slot->root().setName(QStringLiteral("ik%1").arg(i + settings_.numberFrom));
        b.place = look::tilePlace(b.slot->root(), place);
        const double columnLeft = place.right() + gap;
        const double columnTop = c.center().y() - (inkH + wordsGap + rowH) / 2;
        if (!faceTexts[i].isEmpty()) {
            b.faceText = b.slot->root().make<Text>(faceTexts[i], wordSize, pal::ink);
            b.faceText->setBold(true);
            b.faceText->setLineStep(lineStep);
            b.faceText->setWidth(columnW);
            b.faceText->setAlign(Align::Center);
            b.faceText->moveTo(columnLeft, columnTop + inkAscent - b.faceText->firstBaseline());
        }
        // Under the words, the hint in the middle and the tick or cross at the end: no tile covers them.
        const double rowTop = columnTop + inkH + wordsGap;
        const QRectF hintBox(columnLeft + (columnW - hintW) / 2, rowTop, hintW, rowH);
        (settings_.hintInCaption ? b.txt : b.txtH) = hintField(b.slot->root(), hintBox, hintSize);
        addTick(b, QRectF(c.right() - pad - markSide, rowTop + (rowH - markSide) / 2, markSide, markSide));
    }

    dealHomes(tileCells);
    for (int i = 0; i < n; ++i) {
        const QSizeF size(side, side);
        Node* tile = look::pictureTile(*content_, size);
        settings_.tileFaces[i](*tile, look::pictureTileFace(size));
        addLabel(*tile, i);
    }
    const QPointF okAt = okInRow ? (tileCells[n].center() + tileCells.back().center()) / 2
                                 : QPointF(800 - margin - okW / 2, tileCells.back().bottom() + 16 + okH / 2);
    ok_ = std::make_unique<OkButton>(*content_, QRectF(okAt - QPointF(okW / 2, okH / 2), QSizeF(okW, okH)));
}

Text* DragToBoxesPage::hintField(Node& parent, QRectF box, double size) {
    auto* t = parent.make<Text>(QString(), size, pal::primaryDark);
    t->setBold(true);
    // The plate, its padding round the text, stays inside the box.
    constexpr double pad = 4;
    t->setWidth(box.width() - 2 * pad);
    t->setAlign(Align::Center);
    t->setPlate(pal::accentSoft, pad);
    t->moveTo(box.left() + pad, box.center().y() - t->box().height() / 2);
    t->setOpacity(0);
    return t;
}

void DragToBoxesPage::addTick(DropBox& b, QRectF mark) {
    b.ik_correct = look::verdictMark(b.slot->root(), mark, true);
    b.ik_correct->setVisible(false);
}

void DragToBoxesPage::dealHomes(const std::vector<QRectF>& labelCells) {
    const int n = int(settings_.answers.size());
    // Each label's layout place; `cells` says which reading-order cell each place is in.
    std::vector<int> cells(n);
    std::iota(cells.begin(), cells.end(), 0);
    if (!settings_.homes.empty()) {
        Q_ASSERT(int(settings_.homes.size()) == n);
        layoutPlaces_ = settings_.homes;
    } else {
        cells = scatter(n);
        for (int cell : cells) layoutPlaces_.push_back(labelCells[cell].center());
    }
    dragArrayRand_.resize(n);
    std::iota(dragArrayRand_.begin(), dragArrayRand_.end(), 0);
    // A shuffle that puts every label in the cell of its own box, read row by row, would give the answers
    // away: it is drawn again.
    const auto inAnswerOrder = [&] {
        for (int i = 0; i < n; ++i)
            if (cells[dragArrayRand_[i]] != i) return false;
        return true;
    };
    if (settings_.shuffled) {
        do shuffleArray(random(), dragArrayRand_);
        while (n > 1 && inAnswerOrder());
    }
}

void DragToBoxesPage::addLabel(Node& node, int i) {
    static const double tilts[] = {-3, 2, 0, 3, -2, 1, -1, 2, -3, 0, 3, -2};
    node.setName(QStringLiteral("drag%1").arg(i + settings_.numberFrom));
    board_.addTile(node, layoutPlaces_[dragArrayRand_[i]], tilts[i % 12]);
}

QString DragToBoxesPage::hintOf(int box) const {
    return box < int(settings_.hints.size()) ? settings_.hints[box] : settings_.answers[box];
}

void DragToBoxesPage::enter() {
    if (settings_.fullEntry) setListeners();
    root_mc().btn_tips().show(scope().token(), [this] { showHint(); });
    if (settings_.fullEntry) root_mc().setNotepad(false);
}

void DragToBoxesPage::setDraggers() {
    for (const auto& t : board_.tiles()) board_.jumpHome(*t);
    for (DropBox& b : areaArray_) b.ik_correct->setVisible(false);
}

void DragToBoxesPage::checkHit(Tile& item) {
    Slot* target = board_.lastHit(item);
    if (target && target == item.slot()) {
        // Dropped again where it lies: it snaps back onto it, or stays where it was released.
        if (settings_.snapBack) board_.place(item, *target);
        target->setLook(SlotLook::Filled);
    } else if (target && !target->locked()) {
        if (Tile* occupant = target->occupant()) {
            // The occupant flies home; nothing of the page responds until it is there.
            unplace(*occupant);
            killListeners();
            board_.flyHome({occupant}, 1.0, 0, [this] { setListeners(); });
        }
        unplace(item);
        board_.place(item, *target);
        target->setLook(SlotLook::Filled);
        placedDraggers_.push_back(&item);
    } else {
        // Off every box, or on a locked one: home at once.
        board_.jumpHome(item);
        unplace(item);
    }
    // No box keeps the look of a label passing over it once the label has landed.
    for (const auto& s : board_.slotList())
        if (!s->locked() && s->look() == SlotLook::Over) s->rest();
}

void DragToBoxesPage::checkFacit() {
    std::vector<Tile*> errors;
    int count = 0;
    for (Tile* item : placedDraggers_) {
        const int box = placedOn(*item);
        DropBox& b = areaArray_[box];
        if (settings_.answers[board_.indexOf(item)] == settings_.answers[box]) {
            board_.lock(*b.slot);
            b.ik_correct->setVisible(true);
            board_.lock(*item);
            ++count;
        } else {
            b.slot->setLook(SlotLook::Wrong);
            errors.push_back(item);
        }
    }
    if (count == int(board_.tiles().size()))
        goVidare();
    else if (!errors.empty())
        returnErrors(errors);
}

void DragToBoxesPage::returnErrors(const std::vector<Tile*>& errors) {
    killListeners();
    for (Tile* item : errors) unplace(*item);
    board_.flyHome(errors, 0.5, 1.0, [this] { setListeners(); });
    scope().after(1.0, [this] { clearBoxes(); });
}

void DragToBoxesPage::clearBoxes() {
    for (const auto& s : board_.slotList())
        if (!s->occupant() && !s->locked()) s->setLook(SlotLook::Empty);
}

void DragToBoxesPage::goVidare() {
    if (settings_.hideOkAtSuccess) ok_->setVisible(false);
    const int n = int(board_.tiles().size());
    root_mc().showNavi();
    root_mc().showPoints(n);
    root_mc().f_correct(n);
}

void DragToBoxesPage::showHint() {
    for (int i = 0; i < int(areaArray_.size()); ++i) {
        Text& field = settings_.hintInCaption ? *areaArray_[i].txt : *areaArray_[i].txtH;
        field.setText(hintOf(i));
        fadeHint(*this, field, {.inDelay = settings_.hintFadeInDelayed ? 0.5 : 0.0, .outDelay = 5.0});
    }
}

DragToBoxes inPageRun(DragToBoxes page, bool firstOfRun) {
    page.homes = kRunHomes;
    page.dropAtGrabScale = false;
    page.snapBack = true;
    page.fullEntry = firstOfRun;
    return page;
}

DragToBoxes pictureTiles(DragToBoxes page) {
    if (page.instruction == DragToBoxes{}.instruction)
        page.instruction = QString::fromUtf8("Dra bilderna till rätt ruta. Tryck sedan på OK.");
    page.captions.clear();
    page.hintInCaption = true;
    page.dropAtGrabScale = false;
    page.hideOkAtSuccess = true;
    // A tile dropped again on its box goes back to the box's tile place, clear of its words.
    page.snapBack = true;
    page.boxColumns = 2;
    page.labelColumns = 7;
    page.numberFrom = 1;
    return page;
}

TileFace pictureFace(const QString& name) {
    return [name](Node& tile, QRectF box) { tile.make<Picture>(look::picture(name), box); };
}

std::unique_ptr<Page> makePage(LessonModule& module, const DragToBoxes& settings) {
    return std::make_unique<DragToBoxesPage>(module, settings);
}

std::vector<QString> recordings(const DragToBoxes&) { return {}; }

QStringList check(const DragToBoxes& settings) {
    Problems out;
    const std::size_t n = settings.answers.size();
    needSome(out, n, "labels");
    fitPoints(out, n);
    if (settings.boxColumns < 1)
        out << QStringLiteral("%1 columns of boxes: at least 1").arg(settings.boxColumns);
    if (settings.labelColumns < 1)
        out << QStringLiteral("%1 columns of labels: at least 1").arg(settings.labelColumns);
    // Tile faces and homes are one a label, or none; captions, faces and hints at most one a box.
    const auto counted = [&](std::size_t count, const char* what, bool exactly) {
        if (exactly ? count != 0 && count != n : count > n)
            out << QStringLiteral("%1 %2 for %3 labels: %4")
                       .arg(count)
                       .arg(QLatin1String(what))
                       .arg(n)
                       .arg(exactly ? QStringLiteral("one each or none")
                                    : QStringLiteral("at most one each"));
    };
    counted(settings.tileFaces.size(), "tile faces", true);
    counted(settings.homes.size(), "homes", true);
    counted(settings.captions.size(), "captions", false);
    counted(settings.faces.size(), "faces", false);
    counted(settings.hints.size(), "hints", false);
    if (!settings.tileFaces.empty() && n > std::size_t(kPictureTiles))
        out << QStringLiteral("%1 picture tiles: a page holds %2").arg(n).arg(kPictureTiles);
    return out;
}

}  // namespace tid
