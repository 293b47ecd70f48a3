#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "platform/clock.h"
#include "platform/node.h"

namespace tid {

class Audio;
class Channel;
class Sound;

/// A display object with a timeline of numbered frames (from 1) and frame labels. While it plays it moves
/// on at its frame rate, on the clock's clip frames, and wraps from its last frame to the first; each frame
/// it reaches is shown and then runs that frame's script. Subclasses or the owner draw a frame in
/// `showFrame`.
class Clip : public Node {
  public:
    Clip(Clock& clock, int frames, Node* parent = nullptr);
    ~Clip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const { return frames_; }
    bool isPlaying() const { return ticker_ != 0; }
    /// Frames per second, by default the clock's clip rate. A clip faster than that passes more than one
    /// frame on some of the clock's clip frames; it still shows each and runs its script.
    double frameRate() const { return rate_; }
    void setFrameRate(double framesPerSecond);

    /// The script that runs each time the clip reaches the frame.
    void setScript(int frame, std::function<void()> script);
    /// Draws each frame shown (called before the frame's script).
    void setOnShow(std::function<void(int frame)> fn) { onShow_ = std::move(fn); }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    /// A labelled frame: a label is an enumeration whose values are the frames they name.
    template <class Label>
    requires std::is_enum_v<Label>
    void gotoAndPlay(Label label) { gotoAndPlay(static_cast<int>(label)); }
    void gotoAndStop(int frame);
    template <class Label>
    requires std::is_enum_v<Label>
    void gotoAndStop(Label label) { gotoAndStop(static_cast<int>(label)); }

    /// A sound carried along the frames from `fromFrame` on: it plays while the clip plays over those
    /// frames, follows every jump, and is silenced with the clip.
    void carrySound(Audio& audio, std::shared_ptr<Sound> sound, int fromFrame);

  protected:
    virtual void showFrame(int frame);

  private:
    void enter(int frame);
    void tick();
    void syncSound();
    void startTicking();

    Clock& clock_;
    int frames_;
    int frame_ = 1;
    int ticker_ = 0;
    double rate_ = Clock::kClipRate;
    // Clip frames of the clock since the clip last started or jumped, and the frames it has moved since.
    std::uint64_t ticks_ = 0;
    std::uint64_t moved_ = 0;
    std::uint64_t jumps_ = 0;  // counts every start, stop and jump, so that a script's jump ends a tick
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once a script has deleted the clip
    std::map<int, std::function<void()>> scripts_;
    std::function<void(int)> onShow_;
    Audio* audio_ = nullptr;
    std::shared_ptr<Sound> sound_;
    std::shared_ptr<Channel> channel_;
    int soundFrom_ = 1;
};

}  // namespace tid
