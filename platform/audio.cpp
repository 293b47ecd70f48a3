#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/data_dir.h"
#include "platform/mp3_decoder.h"
#include "platform/trace.h"

namespace tid {

namespace {

/// Soft clipping: exact below the knee, bending smoothly toward full scale above it.
float shape(float x) {
    constexpr float knee = 0.75f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    return std::copysign(knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)), x);
}

qint16 toSample(float x) { return static_cast<qint16>(std::lround(shape(x) * 32767.0f)); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Reading and probing

/// What a sound file holds; found on whichever thread read the file.
struct Sound::Probe {
    QByteArray bytes;
    double seconds = 0;
    int rate = 0;
    QString problem;  // why the file cannot be played, or empty

    static Probe of(FileContents file) {
        Probe p;
        p.problem = std::move(file.problem);
        if (!p.problem.isEmpty()) return p;
        {
            Mp3Decoder decoder(file.bytes);
            if (!decoder.ok()) {
                p.problem = QStringLiteral("not an MP3 file");
                return p;
            }
            const qint64 samples = decoder.length();
            if (samples <= 0) {
                p.problem = QStringLiteral("holds no sound");
                return p;
            }
            p.rate = decoder.rate();
            p.seconds = static_cast<double>(samples) / p.rate;
        }
        p.bytes = std::move(file.bytes);
        return p;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Sound

Sound::Sound(QString name, QByteArray mp3) : name_(std::move(name)) {
    if (mp3.isEmpty()) {
        ready_ = true;  // a deliberate silence
        return;
    }
    arrive(Probe::of({FileContents::Status::Read, std::move(mp3), {}}));
}

Sound::Sound(QString name, Unread) : name_(std::move(name)) {}

Sound::~Sound() = default;

void Sound::arrive(Probe probe) {
    ready_ = true;
    if (!probe.problem.isEmpty()) {
        TID_WARN << QStringLiteral("sound %1: %2").arg(name_, probe.problem);
        return;
    }
    mp3_ = std::move(probe.bytes);
    seconds_ = probe.seconds;
    rate_ = probe.rate;
}

// ---------------------------------------------------------------------------------------------------------
// Channel

Channel::Channel(Audio& audio, std::shared_ptr<Sound> sound, double offset)
    : audio_(audio), sound_(std::move(sound)), offset_(offset) {}

double Channel::position() const {
    if (!playing_) return stoppedAt_;
    if (waiting_) return offset_;
    return std::clamp(offset_ + audio_.clock().now() - startedAt_, 0.0, sound_->seconds());
}

void Channel::stop() {
    if (!playing_) return;
    endListeners_.clear();
    halt();
}

int Channel::onEnd(Token owner, std::function<void()> fn) {
    const int id = nextId_++;
    if (playing_) endListeners_.push_back({id, std::move(owner), std::move(fn)});
    return id;
}

void Channel::offEnd(int id) {
    std::erase_if(endListeners_, [id](const EndListener& l) { return l.id == id; });
}

void Channel::offAllEnd() { endListeners_.clear(); }

void Channel::halt() {
    stoppedAt_ = position();
    playing_ = false;
    waiting_ = false;
    alive_.reset();  // drops the pending end call
    audio_.remove(this);
}

void Channel::finish() {
    if (!playing_) return;
    halt();
    // A listener may detach later ones, so each is looked up again before it runs.
    std::vector<int> ids;
    for (const auto& l : endListeners_) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(endListeners_.begin(), endListeners_.end(),
                               [id](const EndListener& l) { return l.id == id; });
        if (it == endListeners_.end()) continue;
        EndListener listener = std::move(*it);
        endListeners_.erase(it);
        if (!listener.owner.expired()) listener.fn();
    }
    endListeners_.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Audio

Audio::Audio(Clock& clock, QString dataDir, std::unique_ptr<AudioOutput> output)
    : clock_(clock),
      dataDir_(std::move(dataDir)),
      mixer_(std::make_unique<Mixer>()),
      output_(std::move(output)),
      loader_(std::make_unique<FileLoader>()) {
    if (output_ && !output_->start(*mixer_)) output_.reset();
}

Audio::~Audio() {
    stopAll();
    loader_.reset();  // no worker still reading
    output_.reset();  // no more pulls from the mixer
}

void Audio::setLoading(Loading loading, ReadFile read) {
    loader_ = std::make_unique<FileLoader>(loading, std::move(read));
}

std::shared_ptr<Sound> Audio::load(const QString& path) {
    const QString file = path.startsWith(QLatin1String(":/")) ? path : dataFile(dataDir_, path);
    std::shared_ptr<Sound> sound(new Sound(path, Sound::Unread{}));
    // With no data folder there is nothing to read; the start-up has said so once.
    if (file.isEmpty()) {
        deliver(*sound, Sound::Probe{});
        return sound;
    }
    // The worker touches nothing but the file: the sound is filled in on this thread, if it still exists.
    loader_->load(file, [weak = std::weak_ptr<Sound>(sound)](FileContents contents) {
        return std::function<void()>([weak, probe = Sound::Probe::of(std::move(contents))] {
            if (auto s = weak.lock()) deliver(*s, probe);
        });
    });
    return sound;
}

void Audio::deliver(Sound& sound, Sound::Probe probe) {
    sound.arrive(std::move(probe));
    for (const auto& w : std::exchange(sound.waiting_, {}))
        if (auto c = w.lock(); c && c->waiting_) c->audio_.begin(c);
}

std::shared_ptr<Channel> Audio::play(const std::shared_ptr<Sound>& sound, double offset) {
    auto s = sound ? sound : std::make_shared<Sound>(QString(), QByteArray());
    std::shared_ptr<Channel> channel(new Channel(*this, s, std::max(0.0, offset)));
    channels_.push_back(channel);
    if (s->ready())
        begin(channel);
    else
        s->waiting_.push_back(channel);
    return channel;
}

void Audio::begin(const std::shared_ptr<Channel>& channel) {
    channel->waiting_ = false;
    channel->startedAt_ = clock_.now();
    started_.append(channel->name());
    mixer_->attach(*channel);
    // The channel's own token owns its end: stopping it drops the call.
    clock_.after(channel->alive_, std::max(0.0, channel->sound_->seconds() - channel->offset_),
                 [weak = std::weak_ptr<Channel>(channel)] {
                     if (auto c = weak.lock()) c->finish();
                 });
}

void Audio::stopAll() {
    const auto channels = std::move(channels_);
    channels_.clear();
    for (const auto& c : channels) c->stop();
}

QStringList Audio::playing() const {
    QStringList names;
    for (const auto& c : channels_)
        if (!c->waiting_) names.append(c->name());
    return names;
}

QStringList Audio::takeStarted() { return std::exchange(started_, {}); }

void Audio::remove(Channel* channel) {
    mixer_->detach(*channel);
    std::erase_if(channels_, [channel](const auto& c) { return c.get() == channel; });
}

// ---------------------------------------------------------------------------------------------------------
// Mixer

/// The decoding state of one live channel: a decoder and the decoded frames not yet mixed, as stereo.
struct Mixer::Voice {
    Voice(Channel& c, std::shared_ptr<Sound> s) : channel(&c), sound(std::move(s)), decoder(sound->data()) {}

    /// Makes sure two frames are decoded past the read position, where the stream has them.
    void fill() {
        while (!ended && frames.size() / 2 < head + 2) {
            if (head > 4096) {
                const size_t drop = std::min(head, frames.size() / 2);
                frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(drop * 2));
                head -= drop;
            }
            qint16 buffer[1152 * 2];
            const int ch = std::max(1, decoder.channels());
            bool more = false;
            const int n = decoder.decode(buffer, 1152 * 2 / ch, more);
            for (int i = 0; i < n; ++i) {
                const float l = buffer[i * ch] / 32768.0f;
                frames.push_back(l);
                frames.push_back(ch > 1 ? buffer[i * ch + 1] / 32768.0f : l);
            }
            if (!more) ended = true;
        }
    }

    Channel* channel;
    std::shared_ptr<Sound> sound;  // keeps the bytes the decoder reads
    Mp3Decoder decoder;
    bool ended = false;
    std::vector<float> frames;  // left, right, left, right...
    size_t head = 0;            // the frame at the read position
    double phase = 0;           // how far the read position is toward the next frame
    bool sounded = false;       // some of it has been mixed
};

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

void Mixer::setFormat(int sampleRate, int channels) {
    rate_ = std::max(1, sampleRate);
    channels_ = std::max(1, channels);
}

void Mixer::attach(Channel& channel) {
    if (!channel.sound_->playable()) return;
    auto voice = std::make_unique<Voice>(channel, channel.sound_);
    if (!voice->decoder.ok()) return;
    // A start past the end, or one the decoder cannot seek to, plays nothing.
    if (channel.offset_ > 0)
        voice->ended = channel.offset_ >= channel.sound_->seconds() || !voice->decoder.seek(channel.offset_);
    voices_.push_back(std::move(voice));
    if (onSound) onSound();
}

void Mixer::detach(Channel& channel) {
    std::erase_if(voices_, [&channel](const auto& v) { return v->channel == &channel; });
}

void Mixer::mix(qint16* out, int frames) {
    if (frames <= 0) return;
    sum_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    bool begun = false;
    for (const auto& v : voices_) {
        const double step = static_cast<double>(v->decoder.rate()) / rate_;
        for (int i = 0; i < frames; ++i) {
            v->fill();
            const size_t decoded = v->frames.size() / 2;
            if (decoded <= v->head) break;
            begun |= !std::exchange(v->sounded, true);
            const size_t available = decoded - v->head;
            const float* f = v->frames.data() + v->head * 2;
            const float p = static_cast<float>(v->phase);
            const float l1 = available > 1 ? f[2] : 0.0f;
            const float r1 = available > 1 ? f[3] : 0.0f;
            sum_[i * 2] += f[0] + (l1 - f[0]) * p;
            sum_[i * 2 + 1] += f[1] + (r1 - f[1]) * p;
            v->phase += step;
            const double whole = std::floor(v->phase);
            v->head += static_cast<size_t>(whole);
            v->phase -= whole;
        }
    }
    for (int i = 0; i < frames; ++i) {
        const float l = sum_[i * 2], r = sum_[i * 2 + 1];
        qint16* o = out + static_cast<ptrdiff_t>(i) * channels_;
        if (channels_ == 1) {
            o[0] = toSample((l + r) / 2);
            continue;
        }
        o[0] = toSample(l);
        o[1] = toSample(r);
        for (int c = 2; c < channels_; ++c) o[c] = 0;
    }
    if (begun && onFirstSamples) onFirstSamples();
}

}  // namespace tid
