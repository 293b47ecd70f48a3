#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "pages/controls.h"
#include "pages/lesson.h"
#include "pages/tiles.h"

namespace tid {

/// A sentence to build: its text, whose words (split at spaces) are the tiles, its picture and its
/// recording. The last word carries the sentence's full stop.
struct PhraseRow {
    QString text{};
    QString picture{};    // a picture name, or empty
    QString recording{};  // under assets/, or empty
};

/// Settings of a phrase builder: the learner drags word tiles into a row of cells and presses OK.
struct PhraseBuilder {
    /// The sentences in the order they are asked.
    std::vector<PhraseRow> sentences{};
    /// Sentences: rows of two to five words, each with its picture and its recording on the replay button,
    /// a point for each right row. Single sequence: the first row alone, in as many cells as it has words,
    /// nothing spoken and no picture; every point is awarded when it is right.
    enum class Form { Sentences, SingleSequence } form = Form::Sentences;
    /// The page's instruction; empty for the form's own.
    QString instruction{};
};

/// The phrase builder: each sentence in turn is built from its shuffled word tiles, cell by cell, and
/// judged as a whole row by OK. A right row earns a point and the next sentence follows after 1 s; a wrong
/// row shows for 1 s which cells were right and lays the same sentence out again.
class PhraseBuilderPage final : public Page {
  public:
    using Settings = PhraseBuilder;
    PhraseBuilderPage(LessonModule& module, PhraseBuilder settings);
    void enter() override;
    void start() override { generateNextPhrase(); }

    /// The tiles (`drag0` ...): tile i carries the word of cell i.
    const std::vector<std::unique_ptr<Tile>>& tiles() const { return board_.tiles(); }
    /// The cells (`mc_area0` ...), in sentence order.
    const std::vector<std::unique_ptr<Slot>>& cells() const { return board_.slotList(); }
    /// The word a tile shows.
    const Text& word(int tile) const { return *words_[tile]; }
    /// The hint text of a cell.
    const Text& hint(int cell) const { return *hints_[cell]; }
    Node& okButton() const { return ok_->root(); }
    /// The replay pair; null where nothing is spoken.
    ReplayPair* replayPair() const { return pair_.get(); }
    /// The picture shown (`bilder`), or null.
    const Picture* picture() const;
    /// The sentence laid out or next to be (`spelordning`).
    int sentence() const { return spelordning_; }

  private:
    void generateNextPhrase();                 // lays out the current sentence
    void resetDragsAreas();                    // new start places; every tile out of every cell
    void tabortBrickor();                      // shows the cells the sentence uses, hides the others
    void preview(const Tile& tile);            // the hover looks of a frame of the drag
    void motor(Tile& tile);                    // the drop
    void lys_okknapp();                        // OK once every cell in use holds a tile
    void checkFacittt();                       // judges the row
    void generateSameQuestion();               // the same sentence again, after a wrong row
    void endThisCharade();                     // the end of the page
    void onoffAllInteractiveObjects(bool on);  // tiles' input and the OK button together
    void navigationEventsB();                  // plays the current sentence
    void showhint();
    bool single() const { return settings_.form == PhraseBuilder::Form::SingleSequence; }
    int points() const;  // the page's maximum

    PhraseBuilder settings_;
    std::vector<QStringList> arr_phrases_{};  // the words of each sentence
    TileBoard board_;
    std::vector<Text*> words_{};              // each tile's word
    std::vector<Text*> hints_{};              // each cell's hint text
    std::vector<Node*> hintHolders_{};        // each cell's hint text and marks, shown with the cell
    std::vector<Node*> ticks_{}, crosses_{};  // each cell's verdict marks
    std::vector<QPointF> startPlaces_{};      // where the tiles start
    std::vector<double> startTilts_{};
    std::vector<int> arr_randnum_{};  // tile i lies at start place arr_randnum_[i]
    // Where the tiles of a sentence of k words start: a tile in use takes the place of its entry's rank
    // among the entries in use.
    std::vector<std::vector<QPointF>> placesOf_{};
    std::vector<Picture*> bilder_{};  // one picture per sentence, or none
    std::vector<std::shared_ptr<Sound>> arr_sounds_{};
    std::unique_ptr<ReplayPair> pair_;
    std::unique_ptr<OkButton> ok_;
    double rowPitch_ = 0;  // from one cell to the next in a single row (0 for several rows)
    double rowShift_ = 0;  // how far the row is moved to centre the cells in use
    int spelordning_ = 0;  // the current sentence
    int minPoang_ = 0;     // sentences solved
    int maxPoang_ = 0;     // cells the current sentence uses
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const PhraseBuilder& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const PhraseBuilder& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const PhraseBuilder& settings);

}  // namespace tid
