/*
 * Lays out a title, optional pictures and the words of a text in a box, then works out for each
 * frame which word is lit and which picture shows. The constructor splits the text, fits the type
 * and the pictures to the box and places everything; after that a frame changes only visibility,
 * colour and opacity. Word times come with the constructor or later from a file, and both ways
 * pass through setWordTimes, which redraws the current frame. Words, tokens and times are matched
 * by index alone, so their order has to agree.
 */
#include "platform/read_along.h"

#include <QRegularExpression>

#include <cmath>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace tid {

ReadAlong::ReadAlong(Clock& clock, Audio& audio, int frames, int speechFrame, const QRectF& box,
                     const QString& title, const QString& text, std::shared_ptr<Sound> speech,
                     std::vector<WordTime> times, const Style& style, const std::vector<Scene>& scenes,
                     Node* parent)
    : Clip(clock, frames, parent), speechFrame_(speechFrame), style_(style) {
    title_ = make<Text>(title, style.titleSize, style.titleInk);
    title_->setBold(true);
    title_->setWidth(box.width());
    title_->setAlign(Align::Center);
    title_->moveTo(box.left(), box.top());
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        Word w;
        w.mark = make<Rect>(QRectF(), style.lit, 8);
        w.text = make<Text>(token, style.textSize, style.ink);
        w.mark->setVisible(false);
        words_.push_back(w);
    }
    // The words flow in lines across the box, below the pictures. The pictures give way to a long text,
    // and the type gets smaller only where they would get too small.
    double top = box.top() + title_->box().height();
    double size = style.textSize, lineHeight = style.lineHeight;
    // Each round shrinks the type by 2 and the line height in proportion, until the picture is
    // tall enough or another step would pass minTextSize. With the default style, 30 may drop once
    // to 28 and the line height from 46 to about 42.9; the next step, 26, is below the minimum and
    // ends the loop.
    if (!scenes.empty()) {
        double h = 0;
        for (;;) {
            // A trial layout: only its height counts here. The words stay at these provisional
            // places until the last layWords call below moves them.
            const double lines = layWords(tokens, box, 0, size, lineHeight);
            // The 0.9 of a line is the 0.3 left above the picture plus the 0.6 left below it, so
            // the three factors have to change together.
            h = std::min(style.pictureHeight, box.bottom() - top - 0.9 * lineHeight - lines);
            if (h >= style.minPictureHeight || size - 2 < style.minTextSize) break;
            lineHeight *= (size - 2) / size;
            size -= 2;
        }
        // A very long text can leave h tiny or negative. It is raised to the minimum height, or to
        // pictureHeight if that is smaller, and the overflow then falls to the text and its
        // warning.
        h = std::max(h, std::min(style.minPictureHeight, style.pictureHeight));
        const double w = h * 4 / 3;
        layScenes(scenes, tokens, QRectF(box.center().x() - w / 2, top + lineHeight * 0.3, w, h));
        top += lineHeight * 0.3 + h;
    }
    top += lineHeight * 0.6;
    // This call does the final placing as well as the measuring, so it has to run whether or not
    // the warning is wanted. The half unit allows for rounding in the sums.
    if (top + layWords(tokens, box, top, size, lineHeight) > box.bottom() + 0.5)
        TID_WARN << "read-along:" << title << "does not fit its box";
    // Comes after the words and scenes exist, because it compares counts with words_ and draws a
    // frame.
    setWordTimes(std::move(times));
    carrySound(audio, std::move(speech), speechFrame);
    gotoAndStop(1);
}

// Replaces the times and redraws at once, so that times arriving late show on a clip at rest too.
// A wrong count is only reported: words without a time never light, and times beyond the last word
// light nothing.
void ReadAlong::setWordTimes(std::vector<WordTime> times) {
    times_ = std::move(times);
    // No times at all means a file that was already reported.
    if (!times_.empty() && int(times_.size()) != int(words_.size()))
        TID_WARN << "read-along:" << title_->text() << "has" << words_.size() << "words and" << times_.size()
                 << "word times";
    showFrame(currentFrame());
}

void ReadAlong::loadWordTimes(FileLoader& files, const QString& path) {
    // The callback uses `this`, so alive_, which belongs to this clip, goes along with the
    // request. A rejected file yields an empty list, which also clears any earlier times.
    files.load(path, alive_, [this, path](const FileContents& file) {
        QString problem;
        auto times = parseWordTimes(file, &problem);
        if (!problem.isEmpty()) TID_WARN << QStringLiteral("word times %1: %2").arg(path, problem);
        setWordTimes(std::move(times));
    });
}

// Sizes and moves every word and its mark, so the last call decides what is seen. It can be
// repeated with other sizes, since nothing carries over from the call before. Without words the
// height is 0.
double ReadAlong::layWords(const QStringList& tokens, const QRectF& box, double top, double size,
                           double lineHeight) {
    double x = box.left(), y = top;
    const double space = size * 0.32;
    for (Word& w : words_) w.text->setSize(size);
    // A number keeps to the words on both sides of it ("den 23 mars" stays on one line).
    auto isNumber = [&](int i) { return i >= 0 && i < int(tokens.size()) && tokens[i].at(0).isDigit(); };
    double bottom = top;
    // Words are placed in groups that may not be split. For "den 23 mars", i stands on "den", the
    // number after it draws in "23", and the number before it draws in "mars", so all three wrap
    // together. Only a token's first character decides whether it is a number.
    for (int i = 0; i < int(words_.size());) {
        int last = i;
        while (last + 1 < int(words_.size()) && (isNumber(last) || isNumber(last + 1))) ++last;
        double groupWidth = 0;
        for (int k = i; k <= last; ++k) groupWidth += words_[k].text->box().width() + (k > i ? space : 0);
        // A group wider than the box stays at the start of its line and runs over the right edge;
        // without the first test it would leave an empty line above it.
        if (x > box.left() && x + groupWidth > box.right()) {
            x = box.left();
            y += lineHeight;
        }
        for (int k = i; k <= last; ++k) {
            Word& w = words_[k];
            const double width = w.text->box().width();
            w.text->moveTo(x, y);
            // The mark reaches 5 units past the word at each side and 2 above and below, and is
            // set here so that it follows each new layout.
            static_cast<Rect*>(w.mark)->setBox(QRectF(x - 5, y - 2, width + 10, w.text->box().height() + 4));
            x += width + space;
            bottom = y + w.text->box().height();
        }
        i = last + 1;
    }
    return bottom - top;
}

// On success `problem` is left untouched, so the caller passes in an empty string and tests it
// afterwards. It may be null.
std::vector<ReadAlong::WordTime> ReadAlong::parseWordTimes(const FileContents& file, QString* problem) {
    // Times belong to the words by their order, so a file with one bad line is no use at all.
    auto reject = [problem](const QString& why) {
        if (problem) *problem = why;
        return std::vector<WordTime>{};
    };
    if (!file.read()) return reject(file.problem);
    std::vector<WordTime> out;
    double lastStart = 0;
    const QStringList lines = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < int(lines.size()); ++i) {
        // Accepts files with either kind of line ending; the empty piece after a final line break
        // is skipped.
        const QString line = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty()) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        bool startOk = false, endOk = false;
        // value() gives an empty string for a missing column, which fails to convert, so a short
        // line is rejected. cols[2] is read only once the column count has been checked.
        const double start = cols.value(0).toDouble(&startOk), end = cols.value(1).toDouble(&endOk);
        if (cols.size() != 3 || !startOk || !endOk || cols[2].trimmed().isEmpty() || start < 0 || end < start)
            return reject(QStringLiteral("line %1 is not start<TAB>end<TAB>word").arg(i + 1));
        // Equal starts pass, and so do words that overlap. showScene stops at the first start
        // still to come, so it needs this order.
        if (start < lastStart)
            return reject(QStringLiteral("line %1 starts before the word above it").arg(i + 1));
        lastStart = start;
        // The file counts in milliseconds, the clip in seconds: 1250 and 1600 become 1.25 and 1.6.
        out.push_back({start / 1000.0, end / 1000.0});
    }
    if (out.empty()) return reject(QStringLiteral("holds no word times"));
    return out;
}

// The search goes on after the last match, so a word that occurs twice can carry two pictures, and
// scenes_ comes out in rising word order. A scene whose word is not found is left out and does not
// move the search on.
void ReadAlong::layScenes(const std::vector<Scene>& scenes, const QStringList& tokens, const QRectF& box) {
    auto plain = [](const QString& w) {
        return w.toLower().removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    };
    int from = 0;
    for (const Scene& scene : scenes) {
        int at = from;
        while (at < int(tokens.size()) && plain(tokens[at]) != plain(scene.word)) ++at;
        if (at == int(tokens.size())) {
            TID_WARN << "read-along: no word" << scene.word << "for the picture" << scene.picture;
            continue;
        }
        auto* picture = make<Picture>(scene.picture, box);
        // All pictures share one box, so just the first one placed starts visible.
        picture->setVisible(scenes_.empty());
        scenes_.push_back({at, picture});
        from = at + 1;
    }
}

QString ReadAlong::pictureShown() const {
    for (const Shown& s : scenes_)
        if (s.picture->isVisible()) return s.picture->path();
    return {};
}

void ReadAlong::showScene(int frame) {
    if (scenes_.empty()) return;
    // The last word whose speech has begun on this frame.
    const double t = (frame - speechFrame_) / frameRate();
    // Only starts count here, so a picture stays through pauses and after the last word, when no
    // word is lit.
    int reached = -1;
    if (frame >= speechFrame_)
        for (int i = 0; i < int(times_.size()) && times_[i].start <= t; ++i) reached = i;
    // Scene 0 is the fallback before any scene's word is reached. With scenes at words 2 and 7,
    // reaching word 6 still shows the first and word 7 brings the second.
    std::size_t shown = 0;
    for (std::size_t k = 1; k < scenes_.size(); ++k)
        if (scenes_[k].word <= reached) shown = k;
    for (std::size_t k = 0; k < scenes_.size(); ++k) scenes_[k].picture->setVisible(k == shown);
}

void ReadAlong::showFrame(int frame) {
    // The title opens the clip, fading up; at rest on frame 1 everything is shown.
    const double opening = frame < speechFrame_ ? double(frame - 1) / std::max(1, speechFrame_ - 1) : 1.0;
    // With speechFrame 11, frame 6 gives an opening of 5/10 and an opacity of 0.675. Frame 1 is
    // the exception, at full strength.
    title_->setOpacity(frame == 1 ? 1.0 : 0.35 + 0.65 * opening);
    const double t = (frame - speechFrame_) / frameRate();
    int lit = -1;
    if (frame >= speechFrame_)
        for (int i = 0; i < int(times_.size()) && i < int(words_.size()); ++i) {
            // A word stays lit across a short pause after it, so that the light does not flicker.
            const double next = i + 1 < int(times_.size()) ? times_[i + 1].start : times_[i].end;
            // If a word ends at 1.0 and the next starts at 1.2, it stays lit until 1.2; if the
            // next starts at 1.4, it goes dark at 1.0. An overlapping word gives way as soon as
            // the next one starts, and the last word goes dark at its own end.
            const double until = next - times_[i].end < 0.25 ? next : times_[i].end;
            if (t >= times_[i].start && t < until) lit = i;
        }
    // The lit word is worked out from the frame alone, so jumps in either direction work. lit_
    // names the word that now has the lit colours, and it is the only one that needs restoring.
    if (lit != lit_) {
        if (lit_ >= 0) {
            words_[lit_].mark->setVisible(false);
            words_[lit_].text->setColor(style_.ink);
        }
        lit_ = lit;
        if (lit_ >= 0) {
            words_[lit_].mark->setVisible(true);
            words_[lit_].text->setColor(style_.litInk);
        }
    }
    showScene(frame);
    Clip::showFrame(frame);
}

}  // namespace tid
