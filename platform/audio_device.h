// The sound device's rest: its sink is suspended while nothing sounds, so that a still page wakes nobody,
// and resumed when a sound begins.
#pragma once

#include <QAudio>

namespace tid {

/// Whether the sink rests, as this side put it to rest. It does not go by the state the sink reports: the
/// sound library's own thread may report a suspended sink idle (when the server finishes draining the
/// stream just as the sink is suspended), a sink resumes only from the suspended state, and a sink left
/// reported idle would stay silent for good.
class SinkRest {
  public:
    bool resting() const { return resting_; }

    /// Suspends the sink, unless it rests already or has stopped.
    template <class Sink>
    void rest(Sink& sink) {
        if (resting_ || sink.state() == QAudio::StoppedState) return;
        resting_ = true;
        sink.suspend();
    }

    /// Resumes the sink if it rests; false if it did not.
    template <class Sink>
    bool wake(Sink& sink) {
        if (!resting_) return false;
        resting_ = false;
        if (sink.state() != QAudio::SuspendedState) sink.suspend();  // what it says, it is not
        sink.resume();
        return true;
    }

  private:
    bool resting_ = false;
};

}  // namespace tid
