/*
 * Keeps a time in seconds that moves when advance() or pass() is called, and runs what has fallen
 * due: delayed calls, then clip tickers, tweens and frame hooks. Owned work holds a weak token
 * that is looked at just before it runs, so it needs no unregistering when its owner goes; tickers
 * carry no token and stay until removed by id. Scope supplies the tokens from a tree of shared
 * lives, and dropping one life expires its tokens and those of the rounds it holds.
 */
#include "platform/clock.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

#include "platform/node.h"

namespace tid {

struct Clock::Tween {
    Token owner;
    QPointer<Node> node;
    double start = 0;  // when it begins to move, after its delay
    double duration = 0;
    TweenTo to;
    TweenOptions options;
    bool begun = false;
    // A flag rather than an immediate erase, because updateTweens() walks a copy of the list: a
    // tween killed by an earlier one's callback is still in that copy and is skipped by this.
    bool done = false;
    // Values captured when the tween begins.
    double x0 = 0, y0 = 0, sx0 = 1, sy0 = 1, rot0 = 0, alpha0 = 1;

    // Runs on the first rendering, not when the tween is made, so a delayed tween sets out from
    // wherever the node stands by then.
    void begin() {
        begun = true;
        x0 = node->x();
        y0 = node->y();
        sx0 = node->scaleX();
        sy0 = node->scaleY();
        rot0 = node->rotation();
        alpha0 = node->opacity();
        if (to.autoAlpha && *to.autoAlpha > 0) node->setVisible(true);
    }
    void render(double p) {
        const double e = p >= 1 ? 1.0 : options.ease.valueForProgress(p);
        auto mix = [e](double a, double b) { return e >= 1 ? b : a + (b - a) * e; };
        if (to.x) node->setX(mix(x0, *to.x));
        if (to.y) node->setY(mix(y0, *to.y));
        // A target for one axis wins over the common one: with scale 2 and scaleX 1, x goes to 1
        // and y to 2.
        const auto sx = to.scaleX ? to.scaleX : to.scale;
        const auto sy = to.scaleY ? to.scaleY : to.scale;
        if (sx || sy)
            node->setScaleXY(sx ? mix(sx0, *sx) : node->scaleX(), sy ? mix(sy0, *sy) : node->scaleY());
        if (to.rotation) node->setRotation(mix(rot0, *to.rotation));
        if (to.alpha) node->setOpacity(mix(alpha0, *to.alpha));
        if (to.autoAlpha) {
            node->setOpacity(mix(alpha0, *to.autoAlpha));
            if (p >= 1 && *to.autoAlpha <= 0) node->setVisible(false);
        }
    }
};

Clock::Clock() = default;
Clock::~Clock() = default;

void Clock::after(Token owner, double delay, std::function<void()> fn) {
    // The sequence number keeps calls due at the same moment in the order they were made.
    calls_.emplace(std::pair{now_ + std::max(0.0, delay), seq_++},
                   Call{std::move(owner), std::move(fn), frame_});
    scheduled(std::max(0.0, delay));
}

int Clock::everyFrame(Token owner, std::function<void()> fn) {
    const int id = nextId_++;
    hooks_.emplace(id, FrameHook{std::move(owner), std::move(fn)});
    scheduled(0);
    return id;
}

void Clock::cancelFrame(int id) { hooks_.erase(id); }

std::uint64_t Clock::clipTick() const {
    // While late clip frames are caught up, now_ is already past them, so the count is used: a
    // ticker added during clip frame 3 of 5 first runs on 4. Outside that, pass() may have left
    // the count behind the time, and the later of the two holds.
    if (ticking_) return clipTicks_;
    return std::max(clipTicks_, static_cast<std::uint64_t>(std::floor(now_ * kClipRate + 1e-6)));
}

int Clock::addTicker(std::function<void()> fn) {
    const int id = nextId_++;
    tickers_.emplace(id, Ticker{std::move(fn), clipTick()});
    scheduled(0);
    return id;
}

void Clock::removeTicker(int id) { tickers_.erase(id); }

void Clock::tween(Token owner, Node& node, double duration, TweenTo to, TweenOptions options) {
    auto t = std::make_shared<Tween>();
    t->owner = std::move(owner);
    t->node = &node;
    t->start = now_ + std::max(0.0, options.delay);
    t->duration = std::max(0.0, duration);
    t->to = to;
    t->options = std::move(options);
    if (t->duration == 0 && t->options.delay <= 0) {
        // A tween of no length and no delay is a plain assignment, done at once.
        t->begin();
        t->render(1);
        if (t->options.onComplete) t->options.onComplete();
        return;
    }
    // Read before t is moved into the list, which leaves it null.
    const double due = t->start - now_;
    tweens_.push_back(std::move(t));
    scheduled(due);
}

// The marked tweens stay in the list until the next updateTweens() clears it, so animating() still
// counts them.
void Clock::killTweensOf(const Node& node) {
    for (auto& t : tweens_)
        if (t->node == &node) t->done = true;
}

bool Clock::isTweening(const Node& node) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->done && t->node == &node; });
}

void Clock::updateTweens() {
    // Tweens started by a completion callback join on the next frame.
    const auto active = tweens_;
    for (const auto& t : active) {
        if (t->done) continue;
        if (t->owner.expired() || !t->node) {
            t->done = true;
            continue;
        }
        if (now_ < t->start) continue;
        if (!t->begun) t->begin();
        const double p = t->duration > 0 ? std::min(1.0, (now_ - t->start) / t->duration) : 1.0;
        t->render(p);
        if (p >= 1) {
            t->done = true;
            if (t->options.onComplete) t->options.onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

void Clock::advance(double dt) {
    now_ += std::max(0.0, dt);
    ++frame_;
    // Delayed calls, in time order; a call made during this frame waits for the next one.
    for (;;) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const auto& c) {
            // The frame test also ends the loop: a callback that keeps rescheduling itself with no
            // delay would otherwise be found due again without end.
            return c.first.first <= now_ + 1e-9 && c.second.frame < frame_;
        });
        if (it == calls_.end() || it->first.first > now_ + 1e-9) break;
        Call call = std::move(it->second);
        // Erased before it runs, so the callback can change the map freely.
        calls_.erase(it);
        if (!call.owner.expired()) call.fn();
    }
    // Clip frames on a fixed 24-a-second grid. A late frame runs the ones it missed, each on the tickers
    // that were there before it.
    const auto ticks = static_cast<std::uint64_t>(std::floor(now_ * kClipRate + 1e-6));
    ticking_ = true;
    // Counted from the total time, so no fraction is lost: with frames of 0.1 s the first reaches
    // floor(2.4) = 2 and the second floor(4.8) = 4.
    while (clipTicks_ < ticks) {
        ++clipTicks_;
        // The ids are gathered first because a ticker may add or remove others; one removed
        // meanwhile is no longer found and is skipped.
        std::vector<int> ids;
        for (const auto& [id, ticker] : tickers_)
            if (ticker.since < clipTicks_) ids.push_back(id);
        for (int id : ids) {
            auto it = tickers_.find(id);
            if (it != tickers_.end()) {
                auto fn = it->second.fn;  // a ticker may remove itself
                fn();
            }
        }
    }
    ticking_ = false;
    updateTweens();
    // Gathered this late, the list includes hooks added earlier in this same frame; those added by
    // a hook wait for the next.
    std::vector<int> ids;
    for (const auto& [id, hook] : hooks_) ids.push_back(id);
    for (int id : ids) {
        auto it = hooks_.find(id);
        if (it == hooks_.end()) continue;
        if (it->second.owner.expired()) {
            hooks_.erase(it);
            continue;
        }
        auto fn = it->second.fn;
        fn();
    }
}

void Clock::run(double seconds, double frame) {
    // The last step is shortened to fit, and a remainder within rounding error makes no extra
    // frame. `frame` must be above 0, or the loop would not end.
    while (seconds > 1e-9) {
        const double dt = std::min(seconds, frame);
        advance(dt);
        seconds -= dt;
    }
}

double Clock::untilNextCall() const {
    if (calls_.empty()) return -1;
    return std::max(0.0, calls_.begin()->first.first - now_);
}

void Clock::pass(double dt) { now_ += std::max(0.0, dt); }

bool Clock::animating() const { return !tweens_.empty() || !hooks_.empty() || !tickers_.empty(); }

Scope::Scope(Clock& clock) : clock_(clock), own_(std::make_shared<Life>()), life_(own_) {}

// A round starts without a life; life() makes one when work is first started.
Scope::Scope(Scope& outer) : clock_(outer.clock_), outer_(&outer) {}

Scope::~Scope() {
    if (outer_) reset();
}

std::shared_ptr<Scope::Life> Scope::life() {
    if (auto l = life_.lock()) return l;
    // A round begun anew, or after its outer scope was reset: it lives in the outer scope's present life.
    auto l = std::make_shared<Life>();
    outer_->life()->rounds.push_back(l);
    life_ = l;
    return l;
}

Pending Scope::after(double delay, std::function<void()> fn) {
    auto state = std::make_shared<Pending::State>();
    Token owner = token();
    clock_.after(owner, delay, [state, fn = std::move(fn)] {
        if (!state->waiting) return;
        // Cleared before the call, so the handle no longer reports it as waiting while fn runs.
        state->waiting = false;
        fn();
    });
    return {std::move(state), std::move(owner)};
}

void Scope::reset() {
    if (!outer_) {
        // Replacing the life frees the old one along with its rounds, which expires their tokens
        // too.
        own_ = std::make_shared<Life>();
        life_ = own_;
        return;
    }
    // If the outer scope was reset first, this life has already gone and there is nothing to take
    // out.
    if (auto l = life_.lock())
        if (auto o = outer_->life_.lock()) std::erase(o->rounds, l);
    life_.reset();
}

}  // namespace tid
