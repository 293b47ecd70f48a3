#include "pages/sound_board.h"

#include <algorithm>

#include "art/grids.h"
#include "pages/problems.h"

namespace tid {

SoundBoardPage::SoundBoardPage(LessonModule& module, SoundBoard settings)
    : Page(module), settings_(std::move(settings)) {
    instruction(root(), settings_.instruction);
    const int n = int(settings_.phrases.size());
    QRectF area = look::kPageArea.adjusted(20, 70, -20, -14);
    if (const int lone = loneSpeakers()) {
        // The prompt and the head speaker stand in a row of their own above the cards.
        for (const QString* file : {&settings_.prompt, &settings_.head}) {
            if (file->isEmpty()) continue;
            const double x = 400 + 120 * (int(mc_sound_.size()) - (lone - 1) / 2.0);
            mc_sound_.push_back(std::make_unique<SpeakerButton>(root(), QPointF(x, area.top() + 44), 80));
            snd_.push_back(sound(*file));
        }
        area.setTop(area.top() + 104);
    }
    // A long column of cards stands closer together, so that each row keeps room for a speaker a finger
    // can take.
    const int rows = (n + settings_.columns - 1) / settings_.columns;
    const auto cells = look::grid(area, n, settings_.columns, rows > 8 ? 6 : 14);
    for (int k = 0; k < n; ++k) {
        const QRectF cell = cells[k];
        const double d = std::min({64.0, std::max(56.0, cell.height() - 16), cell.height()});
        mc_sound_.push_back(
            std::make_unique<SpeakerButton>(root(), QPointF(cell.left() + d / 2 + 4, cell.center().y()), d));
        const QRectF box(cell.left() + d + 10, cell.top(), cell.width() - d - 10, cell.height());
        mc_kort_.push_back(std::make_unique<PhraseCard>(clock(), root(), box, settings_.phrases[k].face));
        snd_.push_back(sound(settings_.phrases[k].file));
    }
    bool_.assign(n, false);
    for (int s = 0; s < int(mc_sound_.size()); ++s) {
        SpeakerButton& speaker = *mc_sound_[s];
        speaker.wireHover();
        speaker.bg().on(PointerType::Click, [this, s](PointerEvent& e) { funkspelaljud(s, e); });
    }
    for (int k = 0; k < n; ++k) {
        // presssoundbutton: a click on the card is a click on its speaker.
        SpeakerButton* speaker = mc_sound_[k + loneSpeakers()].get();
        mc_kort_[k]->bgplatta().on(PointerType::Click,
                                   [this, speaker](PointerEvent&) { stage().click(speaker->bg()); });
    }
    litplaybtns();
    if (!settings_.prompt.isEmpty()) {
        // The prompt that plays by itself is heard alone: it stops every sound, the shell's included. The
        // board's own phrases stop only the board's phrase.
        audio().stopAll();
        stage().click(mc_sound_.front()->bg());
    }
}

void SoundBoardPage::enter() {
    if (settings_.showNotepad) root_mc().setNotepad(true);
    if (settings_.hideHint) root_mc().btn_tips().hide();
}

void SoundBoardPage::litplaybtns() {
    for (auto& s : mc_sound_) s->show(1);
}

void SoundBoardPage::nollStallDeAndraPlay() {
    // Only the board's own phrase stops; the shell's sounds play on.
    if (soundChannel_) soundChannel_->stop();
    litplaybtns();
    for (auto& s : mc_sound_) s->bg().setMouseEnabled(true);
}

void SoundBoardPage::funkspelaljud(int s, PointerEvent& e) {
    nollStallDeAndraPlay();
    e.stopPropagation();
    SpeakerButton& speaker = *mc_sound_[s];
    speaker.activate();
    if (soundChannel_) soundChannel_->offAllEnd();
    soundChannel_ = play(snd_[s]);
    activeMC_ = &speaker;
    const int item = s - loneSpeakers();
    if (item >= 0) {
        bool_[item] = true;
        mc_kort_[item]->platta().gotoAndStop(3);
    }
    if (std::all_of(bool_.begin(), bool_.end(), [](bool b) { return b; })) root_mc().showNavi();
    soundChannel_->onEnd(scope().token(), [this] { onSoundChannelSoundComplete(); });
    speaker.show(3);
    if (settings_.lockInput) killListeners();
}

void SoundBoardPage::onSoundChannelSoundComplete() {
    if (settings_.lockInput) setListeners();
    if (soundChannel_) soundChannel_->offAllEnd();
    if (activeMC_) activeMC_->idle();
}

std::unique_ptr<Page> makePage(LessonModule& module, const SoundBoard& settings) {
    return std::make_unique<SoundBoardPage>(module, settings);
}

std::vector<QString> recordings(const SoundBoard& s) {
    std::vector<QString> out;
    for (const QString* lone : {&s.prompt, &s.head})
        if (!lone->isEmpty()) out.push_back(*lone);
    for (const auto& p : s.phrases) out.push_back(p.file);
    return out;
}

QStringList check(const SoundBoard& settings) {
    Problems out;
    needSome(out, settings.phrases.size(), "phrases");
    if (settings.columns < 1) out << QStringLiteral("%1 columns of cards: at least 1").arg(settings.columns);
    return out;
}

}  // namespace tid
