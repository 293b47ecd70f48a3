#include <QRegularExpression>

#include <optional>

#include "pages/story_quiz.h"
#include "platform/utf8.h"
#include "tools/learner/learner.h"

namespace tid {

namespace {

QStringList wordsOf(const QString& text) {
    return text.toLower()
        .remove(QRegularExpression(QStringLiteral("[.,?!:]")))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The words of a text about Sara that tell something: she herself ("Sara", "hon") is in every sentence.
QStringList tellingWords(const QString& text) {
    QStringList words = wordsOf(text);
    words.removeAll(u("hon"));
    words.removeAll(u("sara"));
    return words;
}

// The hour a number word names, 1 to 12, or 0.
int hourWord(const QString& w) {
    static const QStringList hours =
        u("ett två tre fyra fem sex sju åtta nio tio elva tolv").split(QLatin1Char(' '));
    const int i = int(hours.indexOf(w == u("en") ? u("ett") : w));
    return i + 1;
}

// A time of day as a sentence tells it: minutes from midnight, and whether the part of the day was said
// (without it, the time may also be twelve hours later).
struct ToldTime {
    int minutes;
    bool partOfDay;
};

// The time a sentence tells ("halv sju på morgonen", "klockan fem på eftermiddagen").
std::optional<ToldTime> clockTimeIn(const QStringList& w) {
    for (int i = 0; i < int(w.size()); ++i) {
        int hour = 0, minutes = 0;
        if (w[i] == u("halv") && i + 1 < int(w.size()) && hourWord(w[i + 1])) {
            hour = hourWord(w[i + 1]) - 1, minutes = 30;
        } else if (w[i] == u("kvart") && i + 2 < int(w.size()) && hourWord(w[i + 2])) {
            if (w[i + 1] == u("över")) hour = hourWord(w[i + 2]), minutes = 15;
            if (w[i + 1] == u("i")) hour = hourWord(w[i + 2]) - 1, minutes = 45;
        } else if (w[i] == u("klockan") && i + 1 < int(w.size()) && hourWord(w[i + 1])) {
            hour = hourWord(w[i + 1]);
        } else {
            continue;
        }
        hour %= 12;
        const bool later = w.contains(u("eftermiddagen")) || w.contains(u("kvällen"));
        const bool earlier = w.contains(u("morgonen")) || w.contains(u("förmiddagen"));
        return ToldTime{(hour + (later ? 12 : 0)) * 60 + minutes, later || earlier};
    }
    return std::nullopt;
}

// A written time "06:30" in minutes from midnight.
std::optional<int> writtenTime(const QString& text) {
    static const QRegularExpression time(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    const auto m = time.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

// The sentence of the story that answers the question: the one that shares the most of its words,
// a word counting less the more sentences hold it.
QStringList answeringSentence(const QString& story, const QString& question) {
    std::vector<QStringList> sentences;
    for (const QString& s : story.split(QRegularExpression(QStringLiteral("[.!?]")), Qt::SkipEmptyParts))
        if (auto w = wordsOf(s); !w.isEmpty()) sentences.push_back(w);
    double best = 0;
    QStringList found;
    for (const auto& s : sentences) {
        double score = 0;
        for (const QString& w : tellingWords(question)) {
            if (!s.contains(w)) continue;
            int holding = 0;
            for (const auto& other : sentences) holding += other.contains(w) ? 1 : 0;
            score += 1.0 / holding;
        }
        if (score > best) best = score, found = s;
    }
    return found;
}

// How much of an answer the sentence says: for a written time, whether it is the time told; otherwise the
// share of its words (Sara and "hon" aside) that the sentence holds.
double agreement(const QStringList& sentence, const QString& answer) {
    if (const auto time = writtenTime(answer)) {
        const auto told = clockTimeIn(sentence);
        if (!told) return 0;
        return *time == told->minutes || (!told->partOfDay && *time == told->minutes + 12 * 60) ? 1 : 0;
    }
    const QStringList words = tellingWords(answer);
    if (words.isEmpty()) return 0;
    int said = 0;
    for (const QString& w : words) said += sentence.contains(w) ? 1 : 0;
    return double(said) / double(words.size());
}

}  // namespace

// Hears the first question, opens the story and listens to it once, then answers each question with the
// button whose text says what the story said.
bool solve(Learner& l, StoryQuizPage& page) {
    QString story;
    // A story left open (its reading holds the questions back) is closed first.
    if (page.popUp().root->isVisible()) l.tap(*page.popUp().btn_closepop.bg);
    for (int guard = 0; guard < 30 && !l.navigationShown(); ++guard) {
        const QString question = l.listen(page.replayPair(), 5);
        if (question.isEmpty()) return false;
        if (story.isEmpty()) {
            l.tap(page.storyButton());
            story = l.listen(3);
            if (story.isEmpty()) return false;
            l.tap(*page.popUp().btn_closepop.bg);
        }
        const QStringList sentence = answeringSentence(story, question);
        const AnswerButton* choice = nullptr;
        const AnswerButton* worst = nullptr;
        double best = -1, least = 2;
        for (const auto& b : page.answers()) {
            const double score = b->txt().isVisible() ? agreement(sentence, b->txt().text()) : 0;
            if (score > best) best = score, choice = b.get();
            if (b->txt().isVisible() && score < least) least = score, worst = b.get();
        }
        if (!choice || best <= 0) return false;
        // An erring learner answers the first question wrong; it is asked again.
        l.tap((l.erring() && guard == 0 && worst && least < best ? worst : choice)->bg());
        l.waitFor([&] { return l.navigationShown(); }, 3.2);
    }
    return l.navigationShown();
}

}  // namespace tid
