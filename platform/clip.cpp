#include "platform/clip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"

namespace tid {

Clip::Clip(Clock& clock, int frames, Node* parent)
    : Node(parent), clock_(clock), frames_(std::max(1, frames)) {}

Clip::~Clip() {
    *alive_ = false;
    if (ticker_) clock_.removeTicker(ticker_);
    if (channel_) channel_->stop();
}

void Clip::setScript(int frame, std::function<void()> script) { scripts_[frame] = std::move(script); }

void Clip::setFrameRate(double framesPerSecond) {
    if (framesPerSecond > 0) rate_ = framesPerSecond;
    ticks_ = moved_ = 0;
}

void Clip::startTicking() {
    ++jumps_;
    ticks_ = moved_ = 0;
    if (!ticker_) ticker_ = clock_.addTicker([this] { tick(); });
}

void Clip::play() {
    if (!ticker_) startTicking();
    syncSound();
}

void Clip::stop() {
    ++jumps_;
    if (ticker_) clock_.removeTicker(ticker_);
    ticker_ = 0;
    syncSound();
}

void Clip::gotoAndPlay(int frame) {
    if (frame < 1) return;
    startTicking();
    if (channel_) channel_->stop();
    channel_.reset();
    enter(frame);
}

void Clip::gotoAndStop(int frame) {
    if (frame < 1) return;
    stop();
    enter(frame);
}

void Clip::carrySound(Audio& audio, std::shared_ptr<Sound> sound, int fromFrame) {
    audio_ = &audio;
    sound_ = std::move(sound);
    soundFrom_ = fromFrame;
    syncSound();
}

void Clip::showFrame(int frame) {
    if (onShow_) onShow_(frame);
}

void Clip::enter(int frame) {
    frame_ = std::clamp(frame, 1, frames_);
    showFrame(frame_);
    syncSound();
    auto it = scripts_.find(frame_);
    if (it != scripts_.end()) {
        auto script = it->second;  // a script may replace itself
        script();
    }
}

void Clip::tick() {
    // The frames due by now on the clip's own rate, counted from where it started, so that no rounding
    // piles up; a script that stops the clip or jumps ends the tick.
    ++ticks_;
    const auto due = static_cast<std::uint64_t>(std::floor(double(ticks_) * rate_ / Clock::kClipRate + 1e-9));
    const std::uint64_t jumps = jumps_;
    const std::shared_ptr<bool> alive = alive_;
    while (*alive && moved_ < due && jumps == jumps_) {
        ++moved_;
        enter(frame_ >= frames_ ? 1 : frame_ + 1);
    }
}

void Clip::syncSound() {
    if (!audio_ || !sound_) return;
    const bool shouldPlay = ticker_ != 0 && frame_ >= soundFrom_;
    if (!shouldPlay) {
        if (channel_) channel_->stop();
        channel_.reset();
        return;
    }
    // Starts the sound at the place that belongs to this frame; once it runs, both advance on the clock.
    if (!channel_) channel_ = audio_->play(sound_, (frame_ - soundFrom_) / rate_);
}

}  // namespace tid
