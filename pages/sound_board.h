#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "pages/controls.h"
#include "pages/lesson.h"

namespace tid {

/// A recorded phrase of a sound board: its recording under assets/ and its card.
struct Phrase {
    QString file{};
    CardFace face{};
};

/// Settings of a sound board: the learner plays every phrase at least once.
struct SoundBoard {
    std::vector<Phrase> phrases{};
    /// The recording of a spoken prompt that plays by itself at the start (prompt-first numbering), or empty.
    QString prompt{};
    /// head-speaker: the recording of a speaker of its own, without a card, that plays only when tapped and
    /// never counts towards the end; or empty.
    QString head{};
    /// no-input-lock when false: the page's input stays on while a phrase plays, so that a tap on another
    /// speaker or card cuts the phrase off and plays the new one.
    bool lockInput = true;
    /// The entry shows the shell's notepad (a later board of a lesson whose part shows it).
    bool showNotepad = false;
    /// The entry hides the shell's hint button, which a page before it showed.
    bool hideHint = false;
    QString instruction = QString::fromUtf8("Tryck på högtalarna och lyssna.");
    int columns = 2;
};

/// The sound board: N phrases, each a speaker with a card; one plays at a time, with the page's input
/// off while it plays. Done once every phrase has been started.
class SoundBoardPage final : public Page {
  public:
    using Settings = SoundBoard;
    SoundBoardPage(LessonModule& module, SoundBoard settings);
    void enter() override;

    /// Speakers in their numbering: the prompt, then the head speaker, then the items.
    const std::vector<std::unique_ptr<SpeakerButton>>& speakers() const { return mc_sound_; }
    /// The head speaker, or none.
    SpeakerButton* headSpeaker() const {
        return settings_.head.isEmpty() ? nullptr : mc_sound_[loneSpeakers() - 1].get();
    }
    const std::vector<std::unique_ptr<PhraseCard>>& cards() const { return mc_kort_; }
    bool started(int item) const { return bool_[item]; }

  private:
    void funkspelaljud(int speaker, PointerEvent& e);  // plays a speaker's phrase
    void nollStallDeAndraPlay();                       // stops the phrase; all speakers idle and clickable
    void litplaybtns();                                // every speaker shows its idle look
    void onSoundChannelSoundComplete();                // the phrase has ended
    // The speakers without a card, before the items' speakers: the prompt and the head speaker.
    int loneSpeakers() const { return int(!settings_.prompt.isEmpty()) + int(!settings_.head.isEmpty()); }

    SoundBoard settings_;
    std::vector<std::unique_ptr<SpeakerButton>> mc_sound_{};  // speakers
    std::vector<std::unique_ptr<PhraseCard>> mc_kort_{};      // cards
    std::vector<std::shared_ptr<Sound>> snd_{};               // recordings, one per speaker
    std::vector<bool> bool_{};                                // item started at least once
    std::shared_ptr<Channel> soundChannel_;                   // the phrase started last
    SpeakerButton* activeMC_ = nullptr;                       // its speaker
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const SoundBoard& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const SoundBoard& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const SoundBoard& settings);

}  // namespace tid
