#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

#include "platform/clip.h"

namespace tid {

class Audio;
class Sound;
class FileLoader;
struct FileContents;

/// A read-along clip: a title, a text and its speech, laid out along the clip's frames. The title opens
/// the clip; the speech starts at `speechFrame`, and each word is lit while it is spoken, from the word
/// times that came with the recording. The whole text stays readable on frame 1. Pictures may follow the
/// text: each shows from the moment its word is spoken until the next one's.
class ReadAlong : public Clip {
  public:
    /// A picture (an SVG path) that comes with a word of the text: the first word after the previous
    /// scene's that reads `word`, letter case and punctuation aside.
    struct Scene {
        QString word;
        QString picture;
    };
    /// When a word of the speech starts and ends, in seconds from the speech's start.
    struct WordTime {
        double start = 0;
        double end = 0;
    };
    struct Style {
        double titleSize = 40;
        double textSize = 30;
        double lineHeight = 46;
        double pictureHeight = 240;  // of the scenes' pictures, between the title and the text
        // A text too long for its box takes room from the pictures down to this height, then its type
        // shrinks down to `minTextSize`.
        double minPictureHeight = 160;
        double minTextSize = 28;
        QColor ink, titleInk, lit, litInk;
    };

    ReadAlong(Clock& clock, Audio& audio, int frames, int speechFrame, const QRectF& box,
              const QString& title, const QString& text, std::shared_ptr<Sound> speech,
              std::vector<WordTime> times, const Style& style, const std::vector<Scene>& scenes = {},
              Node* parent = nullptr);

    /// Reads the word times written beside the recording as the recordings are read, so that slow storage
    /// never holds up the window; until they have come no word is lit. A file with any line amiss gives
    /// no times, and one line in the trace log.
    void loadWordTimes(FileLoader& files, const QString& path);
    /// Word times as written beside a recording: lines of start and end in milliseconds and the word, in
    /// the order of the words. Nothing, and why, for a file with any line amiss.
    static std::vector<WordTime> parseWordTimes(const FileContents& file, QString* problem);

    /// The word lit on the frame shown, or -1.
    int litWord() const { return lit_; }
    int wordCount() const { return int(words_.size()); }
    int speechFrame() const { return speechFrame_; }
    /// The path of the scene's picture shown, or empty when the clip has no scenes. Before the speech
    /// reaches the first scene's word, the first scene shows.
    QString pictureShown() const;

  protected:
    void showFrame(int frame) override;

  private:
    struct Word {
        Node* mark = nullptr;
        class Text* text = nullptr;
    };
    struct Shown {
        int word;  // shows from this word on
        Picture* picture;
    };
    /// Sets the words in lines across the box from `top`; returns the height they take.
    double layWords(const QStringList& tokens, const QRectF& box, double top, double size, double lineHeight);
    void layScenes(const std::vector<Scene>& scenes, const QStringList& tokens, const QRectF& box);
    void showScene(int frame);
    void setWordTimes(std::vector<WordTime> times);

    std::vector<Word> words_;
    std::vector<Shown> scenes_;
    std::vector<WordTime> times_;
    class Text* title_ = nullptr;
    int speechFrame_;
    int lit_ = -1;
    Style style_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for the word times on their way
};

}  // namespace tid
