/*
 * Builds a page around one read-along clip with a replay button pair. The page's constructor
 * assembles the clip from the settings, hangs scripts on its frames and starts it. Those scripts
 * call back into the page to offer replay and navigation, and a replay resets the pair and plays
 * the clip again.
 */
#include "pages/karaoke.h"

#include "art/grids.h"
#include "art/palette.h"
#include "pages/problems.h"
#include "platform/data_dir.h"

namespace tid {

namespace pal = palette;

ReadAlong* readAlongClip(Page& page, Node& parent, const Karaoke& s, const QRectF& box) {
    // The word times lie beside the recording: chopping four characters turns "x/y.mp3" into
    // "assets/x/y.words". The extension must therefore be a dot and three letters.
    const QString wordsFile = QStringLiteral("assets/") + s.recording.chopped(4) + QStringLiteral(".words");
    const bool pictured = !s.pictures.empty();
    // A pictured text is set a little tighter, to leave room for its pictures.
    ReadAlong::Style style{.titleSize = 40,
                           .textSize = pictured ? 32.0 : 34.0,
                           .lineHeight = pictured ? 50.0 : 58.0,
                           .pictureHeight = 340,
                           .ink = pal::ink,
                           .titleInk = pal::primaryDark,
                           .lit = pal::accentSoft,
                           .litInk = pal::primaryDark};
    std::vector<ReadAlong::Scene> scenes;
    for (const auto& p : s.pictures) scenes.push_back({p.word, look::picture(p.picture)});
    auto* clip = parent.make<ReadAlong>(page.clock(), page.audio(), s.frames, Karaoke::kSpeechFrame, box,
                                        s.title, s.text, page.sound(s.recording),
                                        std::vector<ReadAlong::WordTime>{}, style, std::move(scenes));
    // The clip is made with an empty list of word times; this call supplies them from the file.
    clip->loadWordTimes(page.audio().files(), dataFile(page.audio().dataDir(), wordsFile));
    clip->setFrameRate(s.frameRate);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    return clip;
}

KaraokePage::KaraokePage(LessonModule& module, Karaoke settings)
    : Page(module), settings_(std::move(settings)) {
    instruction(root(), settings_.instruction);
    look::card(root(), QRectF(24, look::kContentTop, 752, 800));
    mc_karaoke_ = readAlongClip(*this, root(), settings_, QRectF(56, look::kPageArea.top() + 100, 688, 740));
    pair_ = std::make_unique<ReplayPair>(clock(), root(), QPointF(400, look::kPageArea.top() + 920));
    // The clip's scripts.
    if (settings_.atEnd == Karaoke::AtEnd::Done && settings_.naviFrame < settings_.frames)
        mc_karaoke_->setScript(settings_.naviFrame, [this] { offerReplay(); });
    // With Done, 300 frames and a naviFrame of 200, replay is offered at frame 200 and again here
    // at 300. With Rewind this is the only offer.
    mc_karaoke_->setScript(settings_.frames, [this] { endOfClip(); });
    mc_karaoke_->gotoAndPlay(1);
    pair_->onReplay([this] { navigationEvents(); });
    pair_->itemStarts();
    pair_->place();
}

void KaraokePage::enter() {
    // A stopping clip opens its module, whose hint button the shell has already hidden.
    if (settings_.atEnd == Karaoke::AtEnd::Rewind) root_mc().btn_tips().hide();
}

// A Done clip replays from its first frame, any other from the speech frame, which skips the
// frames before the speech.
void KaraokePage::navigationEvents() {
    pair_->itemStarts();
    mc_karaoke_->gotoAndPlay(settings_.atEnd == Karaoke::AtEnd::Done ? 1 : Karaoke::kSpeechFrame);
}

// Can run twice in one playing of a Done clip, so what it calls must bear repeating.
void KaraokePage::offerReplay() {
    pair_->itemEnds();
    root_mc().showNavi();
}

void KaraokePage::endOfClip() {
    if (settings_.atEnd == Karaoke::AtEnd::Rewind)
        mc_karaoke_->gotoAndStop(1);
    else
        mc_karaoke_->stop();
    // With done-callback the clip calls its page's `done`: the replay button, offered again.
    offerReplay();
}

// The page keeps its own copy of the settings, so the caller's need not outlive this call.
std::unique_ptr<Page> makePage(LessonModule& module, const Karaoke& settings) {
    return std::make_unique<KaraokePage>(module, settings);
}

std::vector<QString> recordings(const Karaoke& s) { return {s.recording}; }

// Gathers every problem instead of stopping at the first.
QStringList check(const Karaoke& settings) {
    Problems out;
    if (settings.recording.isEmpty()) out << QStringLiteral("no recording");
    if (Karaoke::kSpeechFrame >= settings.frames)
        out << QStringLiteral("the speech starts at frame %1 of a clip of %2 frames")
                   .arg(Karaoke::kSpeechFrame)
                   .arg(settings.frames);
    // Only Done uses naviFrame. For 300 frames it may be 1 to 299, as frame 300 belongs to the end
    // script.
    if (settings.atEnd == Karaoke::AtEnd::Done &&
        (settings.naviFrame < 1 || settings.naviFrame >= settings.frames))
        out << QStringLiteral("the navigation comes at frame %1 of a clip of %2 frames")
                   .arg(settings.naviFrame)
                   .arg(settings.frames);
    return out;
}

}  // namespace tid
