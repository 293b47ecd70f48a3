#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "pages/controls.h"
#include "pages/lesson.h"
#include "platform/read_along.h"

namespace tid {

/// A picture that follows a read-along's text: it shows from the word `word` on (the first such word
/// after the previous picture's).
struct StoryPicture {
    QString word{};
    QString picture{};  // a picture name
};

/// Settings of a read-along page: a title and a text with its recording (under assets/, its word times
/// beside it), and the pictures that follow the text.
struct Karaoke {
    QString recording{};
    QString title{};
    QString text{};
    std::vector<StoryPicture> pictures{};
    int frames = 980;                        // the clip's end frame
    static constexpr int kSpeechFrame = 20;  // where the speech starts; a replay starts here
    /// The clip's frames per second, fitted to its speech so that the clip ends soon after the last word.
    double frameRate = Clock::kClipRate;
    /// rewind-at-end: the clip rests on frame 1 after each play; stop-at-end: it rests on its end frame,
    /// showing the story's close; done-callback: the replay button and the navigation come at
    /// `naviFrame` while the clip plays on to its end frame, where it stops, and a replay plays it from
    /// frame 1.
    enum class AtEnd { Rewind, Stop, Done } atEnd = AtEnd::Rewind;
    int naviFrame = 0;  // done-callback: before the end frame
    QString instruction = QString::fromUtf8("Lyssna och läs.");
};

/// The read-along clip of these settings, laid out in `box` under `parent`, with the page's sound.
ReadAlong* readAlongClip(Page& page, Node& parent, const Karaoke& settings, const QRectF& box);

/// The read-along page: the clip starts by itself; at its end frame it rests (on frame 1 or on its end
/// frame), the replay button takes the playing sign's place and the navigation shows. Replays are
/// unlimited.
class KaraokePage final : public Page {
  public:
    using Settings = Karaoke;
    KaraokePage(LessonModule& module, Karaoke settings);
    void enter() override;

    ReadAlong& clip() const { return *mc_karaoke_; }
    ReplayPair& replayPair() const { return *pair_; }

  private:
    void navigationEvents();  // the replay
    void endOfClip();
    void offerReplay();  // the replay button in the sign's place, and the navigation

    Karaoke settings_;
    ReadAlong* mc_karaoke_ = nullptr;  // the read-along clip
    std::unique_ptr<ReplayPair> pair_;
};

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const Karaoke& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const Karaoke& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const Karaoke& settings);

}  // namespace tid
