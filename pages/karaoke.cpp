#include "pages/karaoke.h"

#include "art/grids.h"
#include "art/palette.h"
#include "platform/data_dir.h"

namespace tid {

namespace pal = palette;

KaraokePage::KaraokePage(LessonModule& module, Karaoke settings)
    : Page(module), settings_(std::move(settings)) {
    instruction(root(), settings_.instruction);
    auto* sheet = root().make<Rect>(QRectF(24, look::kContentTop, 752, 800), pal::card, look::kRadius);
    sheet->setStroke(pal::line, 2);
    const QString wordsFile =
        QStringLiteral("assets/") + settings_.recording.chopped(4) + QStringLiteral(".words");
    ReadAlong::Style style{.titleSize = 40,
                           .textSize = 34,
                           .lineHeight = 58,
                           .ink = pal::ink,
                           .titleInk = pal::primaryDark,
                           .lit = pal::accentSoft,
                           .litInk = pal::primaryDark};
    mc_karaoke_ = root().make<ReadAlong>(
        clock(), audio(), settings_.frames, settings_.speechFrame,
        QRectF(56, look::kPageArea.top() + 100, 688, 740), settings_.title, settings_.text,
        sound(settings_.recording),
        ReadAlong::readWordTimes(dataFile(module.context().audio.dataDir(), wordsFile)), style);
    mc_karaoke_->setMouseEnabled(false);
    mc_karaoke_->setMouseChildren(false);
    pair_ = std::make_unique<ReplayPair>(clock(), root(), QPointF(400, look::kPageArea.top() + 920));
    // The clip's end script.
    mc_karaoke_->setScript(settings_.frames, [this] { endOfClip(); });
    mc_karaoke_->gotoAndPlay(1);
    pair_->onReplay([this] { navigationEvents(); });
    pair_->itemStarts();
    pair_->place();
}

void KaraokePage::enter() { root_mc().btn_tips().hide(); }

void KaraokePage::navigationEvents() {
    pair_->itemStarts();
    mc_karaoke_->gotoAndPlay(settings_.speechFrame);
}

void KaraokePage::endOfClip() {
    mc_karaoke_->gotoAndStop(1);
    pair_->itemEnds();
    root_mc().showNavi();
}

std::unique_ptr<Page> makePage(LessonModule& module, const Karaoke& settings) {
    return std::make_unique<KaraokePage>(module, settings);
}

std::vector<QString> recordings(const Karaoke& s) { return {s.recording}; }

}  // namespace tid
