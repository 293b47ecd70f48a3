// The sound device: what the mixer makes, played on the system's default device through one Qt sink.
#include "platform/audio_device.h"

#include "platform/audio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/trace.h"

namespace tid {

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
/// thread, so the mixer needs no locks. While nothing sounds the sink rests.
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
        if (sink_ && !mixer_->sounding()) rest_.rest(*sink_);
    }
    void wake() {
        if (!sink_ || !rest_.resting()) return;
        stream_->rewind();
        rest_.wake(*sink_);
    }

    QAudioDevice device_;
    Mixer* mixer_ = nullptr;
    std::unique_ptr<MixerStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    SinkRest rest_;
};

}  // namespace

std::unique_ptr<AudioOutput> deviceOutput() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        TID_TRACE << "sound: no output device; sounds keep their time, unheard";
        return nullptr;
    }
    return std::make_unique<DeviceOutput>(std::move(device));
}

}  // namespace tid
