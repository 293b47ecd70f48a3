#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

#include "platform/clip.h"

namespace tid {

class Audio;
class Sound;

/// A read-along clip: a title, a text and its speech, laid out along the clip's frames. The title opens
/// the clip; the speech starts at `speechFrame`, and each word is lit while it is spoken, from the word
/// times that came with the recording. The whole text stays readable on frame 1.
class ReadAlong : public Clip {
  public:
    /// When a word of the speech starts and ends, in seconds from the speech's start.
    struct WordTime {
        double start = 0;
        double end = 0;
    };
    struct Style {
        double titleSize = 40;
        double textSize = 30;
        double lineHeight = 46;
        QColor ink, titleInk, lit, litInk;
    };

    ReadAlong(Clock& clock, Audio& audio, int frames, int speechFrame, const QRectF& box,
              const QString& title, const QString& text, std::shared_ptr<Sound> speech,
              std::vector<WordTime> times, const Style& style, Node* parent = nullptr);

    /// Reads word times written beside a recording: lines of start and end in milliseconds and the word,
    /// in the order of the words. A file with any line amiss gives no times, and one line in the trace log.
    static std::vector<WordTime> readWordTimes(const QString& path);

    /// The word lit on the frame shown, or -1.
    int litWord() const { return lit_; }
    int wordCount() const { return int(words_.size()); }
    /// Where word i lies on the stage.
    QRectF wordBounds(int i) const;
    int speechFrame() const { return speechFrame_; }

  protected:
    void showFrame(int frame) override;

  private:
    struct Word {
        Node* mark = nullptr;
        class Text* text = nullptr;
    };
    std::vector<Word> words_;
    std::vector<WordTime> times_;
    class Text* title_ = nullptr;
    int speechFrame_;
    int lit_ = -1;
    Style style_;
};

}  // namespace tid
