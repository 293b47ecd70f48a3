#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"

namespace tid {

class Audio;
class Channel;
class Mixer;

/// A sound file, read whole when loaded and decoded only as it plays. A file that is missing, empty or
/// cannot be decoded is a sound of no length: it plays silently and ends at once. A sound loaded in the
/// background has no length until it is ready.
class Sound {
  public:
    /// A sound of these bytes, probed at once; no bytes make a silence.
    Sound(QString name, QByteArray mp3);
    ~Sound();
    const QString& name() const { return name_; }
    /// Whether the file has been read and probed.
    bool ready() const { return ready_; }
    /// Playing time in seconds, 0 for a sound that cannot be played.
    double seconds() const { return seconds_; }
    bool playable() const { return seconds_ > 0; }
    const QByteArray& data() const { return mp3_; }
    int sampleRate() const { return rate_; }

  private:
    friend class Audio;
    struct Probe;
    struct Unread {};
    Sound(QString name, Unread);
    /// Takes what reading and probing found, and reports a file that cannot be played.
    void arrive(Probe probe);

    QString name_;
    QByteArray mp3_;
    double seconds_ = 0;
    int rate_ = 0;
    bool ready_ = false;
    std::vector<std::weak_ptr<Channel>> waiting_;  // played before the sound was ready
};

/// One playing sound. Its end is an event on the clock, after the caller that started it has returned;
/// a stopped channel never reports an end. A channel on a sound that is not ready yet waits, silent, and
/// starts when the sound is ready.
class Channel {
  public:
    const QString& name() const { return sound_->name(); }
    /// Sounding or waiting for its sound: neither stopped nor ended.
    bool playing() const { return playing_; }
    bool waiting() const { return waiting_; }
    /// Seconds into the sound.
    double position() const;
    void stop();
    /// Runs fn when the sound has played to its end, unless the owner is gone first.
    int onEnd(Token owner, std::function<void()> fn);
    void offEnd(int id);
    void offAllEnd();

  private:
    friend class Audio;
    friend class Mixer;
    Channel(Audio& audio, std::shared_ptr<Sound> sound, double offset);
    void finish();
    void halt();

    Audio& audio_;
    std::shared_ptr<Sound> sound_;
    double offset_;
    double startedAt_ = 0;
    bool playing_ = true;
    bool waiting_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // owns the pending end call
    struct EndListener {
        int id;
        Token owner;
        std::function<void()> fn;
    };
    std::vector<EndListener> endListeners_;
    int nextId_ = 1;
    double stoppedAt_ = 0;  // the position where it stopped or ended
};

/// Where mixed sound goes: a sound device, or nowhere (tests, machines without sound).
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Starts pulling samples from the mixer; false when no device can be had.
    virtual bool start(Mixer& mixer) = 0;
};

/// Plays sounds on as many channels as needed. Sound timing comes from the clock, so a sound runs its
/// length and ends on time whether or not a device plays it.
class Audio {
  public:
    /// `dataDir` is the folder that relative sound paths start from; `output` may be null.
    Audio(Clock& clock, QString dataDir, std::unique_ptr<AudioOutput> output = nullptr);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// How `load` reads files from now on; `read` reads one file whole. The default is `Now` with
    /// `readFile`, so that a stepped clock stays exact. `InBackground` needs an event loop on this
    /// thread, and destroying the Audio waits for the files being read.
    void setLoading(Loading loading, ReadFile read = readFile);
    /// The loader the sounds are read with, for the other files of the data folder: they are read as the
    /// sounds are.
    FileLoader& files() const { return *loader_; }

    /// Loads a sound from a path relative to the data folder, or from a resource path (":/...").
    std::shared_ptr<Sound> load(const QString& path);
    /// Plays a sound from `offset` seconds in, once the sound is ready.
    std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double offset = 0);
    /// Stops every channel; none reports an end.
    void stopAll();

    /// Names of the sounds playing now, oldest first: what the learner hears (not those still waiting).
    QStringList playing() const;
    /// Every sound started since the last call, oldest first.
    QStringList takeStarted();

    Clock& clock() const { return clock_; }
    const QString& dataDir() const { return dataDir_; }
    Mixer& mixer() const { return *mixer_; }
    /// Whether a sound device plays what is mixed.
    bool hasDevice() const { return output_ != nullptr; }

  private:
    friend class Channel;
    /// The sound is ready: its waiting channels start.
    static void deliver(Sound& sound, Sound::Probe probe);
    void begin(const std::shared_ptr<Channel>& channel);
    void remove(Channel* channel);

    Clock& clock_;
    QString dataDir_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<std::shared_ptr<Channel>> channels_;
    QStringList started_;
    std::unique_ptr<FileLoader> loader_;
};

/// Mixes the playing channels into 16-bit samples at the output's rate and channel count.
class Mixer {
  public:
    Mixer();
    ~Mixer();
    void setFormat(int sampleRate, int channels);
    int sampleRate() const { return rate_; }
    int channelCount() const { return channels_; }
    /// Fills `frames` frames of interleaved samples; silence where nothing plays.
    void mix(qint16* out, int frames);
    /// The channel begins or ends; the mixer keeps or drops its decoding state.
    void attach(Channel& channel);
    void detach(Channel& channel);
    /// Whether any channel is sounding.
    bool sounding() const { return !voices_.empty(); }
    /// Told when a channel begins to sound, so that an output that rests while nothing plays wakes.
    std::function<void()> onSound;
    /// Runs when a mix holds the first samples of a channel, as they go to the device: where a tap's sound
    /// leaves the program.
    std::function<void()> onFirstSamples;

  private:
    struct Voice;

    int rate_ = 44100;
    int channels_ = 2;
    std::vector<std::unique_ptr<Voice>> voices_;  // one decoder for each live channel, oldest first
    std::vector<float> sum_;
};

/// An output on the system's default sound device, or null when Qt has none.
std::unique_ptr<AudioOutput> deviceOutput();

}  // namespace tid
