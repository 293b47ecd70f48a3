#pragma once

#include <QEasingCurve>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tid {

class Node;

/// Whoever starts timed work hands in a token; once the token's owner is gone the work is dropped.
using Token = std::weak_ptr<const void>;

/// Target values of a tween; unset fields are left alone.
struct TweenTo {
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, rotation{}, alpha{};
    /// Like alpha, and also shows the object as the tween starts and hides it when it ends at 0.
    std::optional<double> autoAlpha{};
    /// Sets both scales.
    std::optional<double> scale{};
};

struct TweenOptions {
    double delay = 0;
    QEasingCurve ease = QEasingCurve::OutQuad;
    std::function<void()> onComplete{};
};

/// The one clock that drives clip frames, tweens, delayed calls and sound ends. The window advances it
/// in real time; tests advance it by hand. Work is owned: each call takes the token of its owner.
class Clock {
  public:
    static constexpr double kClipRate = 24.0;  // clip frames per second

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }

    /// Runs fn once, `delay` seconds from now and never before the next frame.
    void after(Token owner, double delay, std::function<void()> fn);
    /// Runs fn on every frame until cancelled or the owner is gone.
    int everyFrame(Token owner, std::function<void()> fn);
    void cancelFrame(int id);
    /// Runs fn on every clip frame (24 a second) from the next one on, until removed. A ticker added on a
    /// late frame, or after the clock has slept, skips none of its own frames: only clip frames that fall
    /// after it was added run it.
    int addTicker(std::function<void()> fn);
    void removeTicker(int id);

    /// Starts a tween of `node` toward `to` over `duration` seconds.
    void tween(Token owner, Node& node, double duration, TweenTo to, TweenOptions options = {});
    /// Ends every tween of the node where it stands, without completion calls.
    void killTweensOf(const Node& node);
    bool isTweening(const Node& node) const;

    /// One display frame: time moves on by dt; due delayed calls run in time order, then clip frames,
    /// tweens and per-frame callbacks.
    void advance(double dt);
    /// Advances `seconds` in display frames of at most `frame` seconds.
    void run(double seconds, double frame = 1.0 / 60);

    /// Seconds until the next delayed call, or a negative value when there is none.
    double untilNextCall() const;
    /// Whether anything moves: tweens, frame callbacks or clip tickers.
    bool animating() const;

    /// Lets dt seconds pass with no frame: whatever falls due runs on the next one. The window brings a
    /// sleeping clock up to the present with it, so that new work starts from now.
    void pass(double dt);
    /// Told whenever work is scheduled, with the seconds until it is due (0 for work that runs on every
    /// frame), so that a window that sleeps while nothing moves wakes in time. Unset on a hand-stepped clock.
    std::function<void(double due)> onSchedule;

  private:
    struct Call {
        Token owner;
        std::function<void()> fn;
        std::uint64_t frame;
    };
    struct FrameHook {
        Token owner;
        std::function<void()> fn;
    };
    struct Ticker {
        std::function<void()> fn;
        std::uint64_t since;  // the clip frame it was added on; it runs from the one after
    };
    struct Tween;

    void updateTweens();
    /// The clip frame that the present belongs to: the one being run, during a frame's clip frames.
    std::uint64_t clipTick() const;
    void scheduled(double due) const {
        if (onSchedule) onSchedule(due);
    }

    double now_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t clipTicks_ = 0;  // clip frames run so far
    bool ticking_ = false;         // running clip frames
    std::uint64_t seq_ = 0;
    std::multimap<std::pair<double, std::uint64_t>, Call> calls_;
    std::map<int, FrameHook> hooks_;
    std::map<int, Ticker> tickers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int nextId_ = 1;
};

/// One delayed call of a scope, which can be called off on its own. Letting go of the handle leaves the
/// call to run; a default handle stands for no call.
class Pending {
  public:
    Pending() = default;
    /// The call does not run.
    void cancel() {
        if (state_) state_->waiting = false;
    }
    /// Whether the call is still to run: neither run nor cancelled, and its owner still there.
    bool waiting() const { return state_ && state_->waiting && !owner_.expired(); }

  private:
    friend class Scope;
    struct State {
        bool waiting = true;
    };
    Pending(std::shared_ptr<State> state, Token owner) : state_(std::move(state)), owner_(std::move(owner)) {}
    std::shared_ptr<State> state_;
    Token owner_;
};

/// Owns the timed work of one owner (a page, a control): everything it started through the scope ends
/// when the scope is destroyed or reset. A scope made inside another is a round of it: its work also
/// ends when the outer scope ends or is reset, and its own reset ends only its own work.
class Scope {
  public:
    explicit Scope(Clock& clock);
    /// A round of `outer`'s work; `outer` must outlive it.
    explicit Scope(Scope& outer);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    Clock& clock() const { return clock_; }
    Token token() { return life(); }

    /// Runs fn once, `delay` seconds from now, unless the scope ends or the call is cancelled first.
    Pending after(double delay, std::function<void()> fn);
    int everyFrame(std::function<void()> fn) { return clock_.everyFrame(token(), std::move(fn)); }
    void cancelFrame(int id) { clock_.cancelFrame(id); }
    void tween(Node& node, double duration, TweenTo to, TweenOptions options = {}) {
        clock_.tween(token(), node, duration, to, std::move(options));
    }
    /// Drops everything started so far, with the work of its rounds; the scope can be used again.
    void reset();

  private:
    // What keeps the work alive: a round's life is held by its outer scope's life.
    struct Life {
        std::vector<std::shared_ptr<Life>> rounds;
    };
    std::shared_ptr<Life> life();

    Clock& clock_;
    Scope* outer_ = nullptr;
    std::shared_ptr<Life> own_;  // an outermost scope's life
    std::weak_ptr<Life> life_;
};

}  // namespace tid
