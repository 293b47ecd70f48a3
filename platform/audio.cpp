#include "platform/audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/data_dir.h"
#include "platform/trace.h"

namespace tid {

namespace {

/// One libmpg123 handle reading MP3 bytes from memory. The bytes must outlive the decoder. Output is
/// always 16-bit signed, mono or stereo, at the stream's own rate.
class Decoder {
  public:
    explicit Decoder(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {
        static const int init = mpg123_init();
        (void)init;
        mh_ = mpg123_new(nullptr, nullptr);
        if (!mh_) return;
        mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_format_none(mh_);
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i)
            mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_replace_reader_handle(mh_, &Decoder::read, &Decoder::seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(mh_, this) != MPG123_OK)
            return;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0)
            return;
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        ok_ = true;
    }
    ~Decoder() {
        if (!mh_) return;
        mpg123_close(mh_);
        mpg123_delete(mh_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return ok_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    mpg123_handle* handle() const { return mh_; }

    /// Samples per channel in the whole stream, found by reading every frame header.
    qint64 length() {
        if (!ok_ || mpg123_scan(mh_) != MPG123_OK) return 0;
        return std::max<qint64>(0, mpg123_length(mh_));
    }

    /// Decodes up to `frames` frames into `out`; returns the frames decoded, and false in `more` at the end.
    int decode(qint16* out, int frames, bool& more) {
        more = false;
        if (!ok_) return 0;
        // A call may decode nothing while it reads past a header; a few tries find the next frame.
        for (int tries = 0; tries < 8; ++tries) {
            size_t done = 0;
            const int r =
                mpg123_read(mh_, out, static_cast<size_t>(frames) * channels_ * sizeof(qint16), &done);
            if (r == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(mh_, &rate, &channels, &encoding);
                if (rate > 0 && channels > 0) {
                    rate_ = static_cast<int>(rate);
                    channels_ = channels;
                }
            } else if (r != MPG123_OK) {
                return static_cast<int>(done / (sizeof(qint16) * channels_));
            }
            if (done > 0) {
                more = true;
                return static_cast<int>(done / (sizeof(qint16) * channels_));
            }
        }
        return 0;
    }

  private:
    static ssize_t read(void* self, void* buffer, size_t bytes) {
        auto& d = *static_cast<Decoder*>(self);
        const qint64 n = std::min<qint64>(static_cast<qint64>(bytes), d.size_ - d.pos_);
        std::memcpy(buffer, d.data_ + d.pos_, static_cast<size_t>(n));
        d.pos_ += n;
        return static_cast<ssize_t>(n);
    }
    static off_t seek(void* self, off_t offset, int whence) {
        auto& d = *static_cast<Decoder*>(self);
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.pos_ : d.size_;
        const qint64 to = base + offset;
        if (to < 0 || to > d.size_) return -1;
        d.pos_ = to;
        return static_cast<off_t>(to);
    }

    const char* data_;
    qint64 size_;
    qint64 pos_ = 0;
    mpg123_handle* mh_ = nullptr;
    bool ok_ = false;
    int rate_ = 0;
    int channels_ = 0;
};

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
            Decoder decoder(file.bytes);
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
    Decoder decoder;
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
        voice->ended = channel.offset_ >= channel.sound_->seconds() ||
                       mpg123_seek(voice->decoder.handle(),
                                   std::llround(channel.offset_ * voice->decoder.rate()), SEEK_SET) < 0;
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

// ---------------------------------------------------------------------------------------------------------
// The sound device

namespace {

/// What the sink pulls: the mixer's output in the device's sample format. It never runs dry; once it has
/// given a while of silence with nothing sounding, it says so, and the sink may rest.
class MixerStream : public QIODevice {
  public:
    MixerStream(Mixer& mixer, const QAudioFormat& format, std::function<void()> quiet)
        : mixer_(mixer), format_(format), quiet_(std::move(quiet)) {}
    bool isSequential() const override { return true; }
    /// Starts counting silence again, as the sink wakes.
    void rewind() { silent_ = 0; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int bytesPerFrame = format_.bytesPerFrame();
        const int bytesPerSample = format_.bytesPerSample();
        const int frames = bytesPerFrame > 0 ? static_cast<int>(maxSize / bytesPerFrame) : 0;
        if (frames <= 0) return 0;
        const size_t samples = static_cast<size_t>(frames) * format_.channelCount();
        buffer_.resize(samples);
        const bool sounding = mixer_.sounding();
        mixer_.mix(buffer_.data(), frames);
        if (sounding) {
            silent_ = 0;
        } else if (silent_ < kRestAfter * format_.sampleRate()) {
            silent_ += frames;
            // All that the device still holds is silence by now: resting loses nothing.
            if (silent_ >= kRestAfter * format_.sampleRate()) quiet_();
        }
        for (size_t i = 0; i < samples; ++i) {
            char* to = data + i * bytesPerSample;
            const qint16 s = buffer_[i];
            switch (format_.sampleFormat()) {
                case QAudioFormat::UInt8: {
                    const auto v = static_cast<quint8>((s >> 8) + 128);
                    std::memcpy(to, &v, sizeof v);
                    break;
                }
                case QAudioFormat::Int32: {
                    const auto v = static_cast<qint32>(s) * 65536;
                    std::memcpy(to, &v, sizeof v);
                    break;
                }
                case QAudioFormat::Float: {
                    const float v = s / 32768.0f;
                    std::memcpy(to, &v, sizeof v);
                    break;
                }
                default:
                    std::memcpy(to, &s, sizeof s);
                    break;
            }
        }
        return static_cast<qint64>(frames) * bytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    static constexpr double kRestAfter = 0.25;  // seconds of silence, well past the device's buffer

    Mixer& mixer_;
    QAudioFormat format_;
    std::function<void()> quiet_;
    std::vector<qint16> buffer_;
    double silent_ = 0;  // frames of silence given since something last sounded
};

QAudioFormat chooseFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format)) return format;
    format = device.preferredFormat();
    QAudioFormat int16 = format;
    int16.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(int16) ? int16 : format;
}

/// One pull-mode sink on a device. The sink pulls from a timer on the thread it lives on, the main
/// thread, so the mixer needs no locks. While nothing sounds the sink is suspended, so that a still page
/// wakes nobody; a sound that begins resumes it.
class DeviceOutput final : public AudioOutput {
  public:
    explicit DeviceOutput(QAudioDevice device) : device_(std::move(device)) {}
    ~DeviceOutput() override {
        if (mixer_) mixer_->onSound = nullptr;
        if (sink_) {
            QObject::disconnect(sink_.get(), &QAudioSink::stateChanged, nullptr, nullptr);
            sink_->stop();
        }
        sink_.reset();
        stream_.reset();
    }

    bool start(Mixer& mixer) override {
        const QAudioFormat format = chooseFormat(device_);
        if (!format.isValid()) {
            TID_WARN << QStringLiteral("sound device %1: no usable format").arg(device_.description());
            return false;
        }
        mixer.setFormat(format.sampleRate(), format.channelCount());
        // Suspending from inside the sink's own pull is not safe: it waits for the pull to return.
        stream_ = std::make_unique<MixerStream>(mixer, format, [this] {
            QMetaObject::invokeMethod(
                sink_.get(), [this] { rest(); }, Qt::QueuedConnection);
        });
        stream_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sink_->setBufferSize(format.bytesForDuration(60000));  // 60 ms
        sink_->start(stream_.get());
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            TID_WARN << QStringLiteral("sound device %1: cannot start (error %2)")
                            .arg(device_.description())
                            .arg(static_cast<int>(sink_->error()));
            sink_.reset();
            stream_.reset();
            return false;
        }
        mixer_ = &mixer;
        mixer.onSound = [this] { wake(); };
        // Should the device go away, sounds still run their time on the clock, unheard.
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
                TID_WARN << QStringLiteral("sound device %1: stopped (error %2)")
                                .arg(device_.description())
                                .arg(static_cast<int>(sink_->error()));
        });
        return true;
    }

  private:
    void rest() {
        if (sink_ && !mixer_->sounding() && sink_->state() != QAudio::SuspendedState &&
            sink_->state() != QAudio::StoppedState)
            sink_->suspend();
    }
    void wake() {
        if (!sink_ || sink_->state() != QAudio::SuspendedState) return;
        stream_->rewind();
        sink_->resume();
    }

    QAudioDevice device_;
    Mixer* mixer_ = nullptr;
    std::unique_ptr<MixerStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<AudioOutput> deviceOutput() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    return std::make_unique<DeviceOutput>(std::move(device));
}

}  // namespace tid
