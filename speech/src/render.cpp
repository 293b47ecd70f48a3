#include "render.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "audio.h"
#include "mp3.h"

namespace tid::speech {
namespace {

void applyGain(std::vector<float>& samples, double db) {
    const auto gain = static_cast<float>(dbToGain(db));
    for (float& s : samples) s *= gain;
}

// Half-cosine fades over the silent margins, so that the signal starts and ends at zero.
void fadeEnds(std::vector<float>& samples, std::size_t fadeIn, std::size_t fadeOut) {
    fadeIn = std::min(fadeIn, samples.size());
    fadeOut = std::min(fadeOut, samples.size());
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fadeIn)));
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fadeOut)));
}

std::size_t samplesIn(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Where each white-space separated word of the spoken text begins. The synthesiser may split
// a word (a compound, a number) into several: a word begins where the first of them does.
std::vector<std::size_t> wordStarts(const Speech& speech, const std::string& spoken, std::size_t wanted) {
    // The word that each character of the spoken text belongs to, counting characters from 1.
    std::vector<int> wordOf(1, -1);
    // The character of each word whose first sound a diphone voice marks: its first letter, or
    // the first phoneme inside "[[", past any opening punctuation.
    std::vector<std::size_t> firstSound;
    int word = -1;
    bool inWord = false;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const auto c = static_cast<unsigned char>(spoken[i]);
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        const bool space = c == ' ' || c == '\t';
        if (!space && !inWord) {
            ++word;
            std::size_t letter = i;  // past opening punctuation: ("hej"
            while (letter < spoken.size() && std::ispunct(static_cast<unsigned char>(spoken[letter])) &&
                   spoken.compare(letter, 2, "[[") != 0)
                ++letter;
            firstSound.push_back(wordOf.size() + (letter - i) +
                                 (spoken.compare(letter, 2, "[[") == 0 ? 2 : 0));
        }
        inWord = !space;
        wordOf.push_back(space ? -1 : word);
    }
    const std::size_t count = static_cast<std::size_t>(word) + 1;
    if (count != wanted)
        throw std::runtime_error("the say column has " + std::to_string(count) + " words but the text has " +
                                 std::to_string(wanted) + "; a read-along needs one spoken word for each");
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> starts(count, kNone);
    // A word's own mark first; the first sound of its first character where it has none.
    auto place = [&](bool fromSound) {
        for (const auto& w : speech.words) {
            if (w.fromSound != fromSound || w.character <= 0 ||
                static_cast<std::size_t>(w.character) >= wordOf.size())
                continue;
            const auto character = static_cast<std::size_t>(w.character);
            const int at = wordOf[character];
            if (at < 0 || starts[static_cast<std::size_t>(at)] != kNone) continue;
            if (fromSound && firstSound[static_cast<std::size_t>(at)] != character) continue;
            starts[static_cast<std::size_t>(at)] = w.sample;
        }
    };
    place(false);
    place(true);
    for (std::size_t i = 0; i < count; ++i) {
        if (starts[i] == kNone || (i > 0 && starts[i] < starts[i - 1]))
            throw std::runtime_error("cannot tell where word " + std::to_string(i + 1) + " of \"" + spoken +
                                     "\" is spoken");
    }
    return starts;
}

// Levels `x` to the course loudness below the peak ceiling and encodes it, adjusting the gain on
// what a decoder yields until both are in bounds (trimming changes the measured loudness of a
// short word a little, the limiter lowers it and the encoder moves level and peaks a little),
// finding the gain by the secant method.
struct Levelled {
    std::vector<std::uint8_t> mp3;
    std::vector<float> decoded;
    double loudness = 0, peakDb = 0, limitedDb = 0;
};

Levelled levelAndEncode(const std::vector<float>& x, int rate) {
    Levelled out;
    double gain = 0, previousGain = 0, previousLoudness = 0;
    double ceiling = kPeakCeilingDb - 0.5;
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::vector<float> y = x;
        applyGain(y, gain);
        limitPeaks(y, rate, ceiling);
        out.mp3 = encodeMp3(y, rate);
        DecodedMp3 decoded = decodeMp3(out.mp3);
        if (decoded.channels != 1 || decoded.sampleRate != rate || decoded.samples.size() != y.size())
            throw std::runtime_error("the encoded file does not decode to the samples it was made from");
        out.decoded = std::move(decoded.samples);
        out.loudness = integratedLoudness(out.decoded, rate);
        out.peakDb = samplePeakDb(out.decoded);
        out.limitedDb = std::max(0.0, samplePeakDb(x) + gain - ceiling);
        if (std::abs(kTargetLoudness - out.loudness) <= 0.05 && out.peakDb <= kPeakCeilingDb) return out;

        const double overshoot = std::max(0.0, out.peakDb - samplePeakDb(y));
        ceiling = std::min(ceiling, kPeakCeilingDb - overshoot - 0.1);
        double slope = 1.0;
        if (attempt > 0 && gain != previousGain)
            slope = std::clamp((out.loudness - previousLoudness) / (gain - previousGain), 0.1, 1.5);
        previousGain = gain;
        previousLoudness = out.loudness;
        gain += (kTargetLoudness - out.loudness) / slope;
    }
    std::ostringstream why;
    why << "cannot reach " << kTargetLoudness << " LUFS with peaks below " << kPeakCeilingDb << " dBFS (at "
        << out.loudness << " LUFS, peak " << out.peakDb << " dBFS)";
    throw std::runtime_error(why.str());
}

// A diphone voice marks a word up to about a tenth of a second after its first sound. Where the
// signal is quiet shortly before the mark, the word begins where that quiet ends.
std::size_t startAfterQuiet(std::span<const float> x, std::size_t mark, std::size_t earliest, int rate) {
    const std::size_t block = samplesIn(0.005, rate);
    const std::size_t reach = samplesIn(0.150, rate);
    const auto quiet = static_cast<float>(dbToGain(kSilenceDb));
    for (std::size_t at = mark; at >= earliest + block && mark - at < reach; at -= block) {
        bool silent = true;
        for (std::size_t i = at - block; i < at && silent; ++i) silent = std::abs(x[i]) < quiet;
        if (silent) return at;
    }
    return mark;
}

// One past the last sound of the stretch of speech that begins at `from`: where a quiet run of
// `pause` samples or more follows it, or `to`.
std::size_t endBeforePause(std::span<const float> x, std::size_t from, std::size_t to, std::size_t pause) {
    const auto quiet = static_cast<float>(dbToGain(kSilenceDb));
    std::size_t end = from;
    for (std::size_t i = from; i < to; ++i) {
        if (std::abs(x[i]) >= quiet)
            end = i + 1;
        else if (i - end >= pause)
            break;
    }
    return end;
}

// A read-along word's sound, in samples of the untrimmed timeline.
struct Span {
    std::size_t from, to;
};

// Each word from its first sound to the last before a pause or the next word's mark.
std::vector<Span> wordSpans(const Speech& speech, std::span<const float> x, const Recording& recording,
                            const std::vector<std::string>& written) {
    const std::vector<std::size_t> starts = wordStarts(speech, recording.spoken(), written.size());
    const std::size_t pause = samplesIn(0.100, speech.sampleRate);
    std::vector<Span> spans;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const std::size_t earliest = i > 0 ? spans.back().to : 0;
        const std::size_t mark =
            startAfterQuiet(x, std::min(starts[i], x.size()), earliest, speech.sampleRate);
        const std::size_t next = i + 1 < written.size() ? std::min(starts[i + 1], x.size()) : x.size();
        const SoundBounds part = soundBounds(x.subspan(mark, next - mark), kSilenceDb);
        if (part.empty()) throw std::runtime_error("no sound for the word \"" + written[i] + "\"");
        const std::size_t from = mark + part.begin;
        spans.push_back({from, endBeforePause(x, from, mark + part.end, pause)});
    }
    return spans;
}

}  // namespace

Rendered render(Synthesiser& synth, const Voice& voice, const Recording& recording) {
    Speech speech = synth.speak(spokenBy(voice, recording), recording.spoken());
    const int rate = speech.sampleRate;
    std::vector<float> x = std::move(speech.samples);
    const double raw = integratedLoudness(x, rate);
    if (!std::isfinite(raw)) throw std::runtime_error("no sound for \"" + recording.spoken() + "\"");

    // Level first, so that silence is judged on the normalised signal.
    applyGain(x, kTargetLoudness - raw);

    const std::vector<std::string> written =
        recording.readAlong() ? textWords(recording.text) : std::vector<std::string>{};
    const std::vector<Span> spans =
        recording.readAlong() ? wordSpans(speech, x, recording, written) : std::vector<Span>{};

    // Trim to the margins. The final gain differs a little from the first guess, so the margins
    // are judged again on the decoded file, and trimmed again where quiet sound at either end
    // fell below the threshold.
    const std::size_t lead = samplesIn(kLeadSilence, rate);
    const std::size_t tail = samplesIn(kTailSilence, rate);
    SoundBounds sound = soundBounds(x, kSilenceDb);
    std::size_t begin = sound.begin > lead ? sound.begin - lead : 0;
    std::size_t end = std::min(x.size(), sound.end + tail);
    Levelled levelled;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> y(x.begin() + static_cast<std::ptrdiff_t>(begin),
                             x.begin() + static_cast<std::ptrdiff_t>(end));
        fadeEnds(y, sound.begin - begin, end - sound.end);
        levelled = levelAndEncode(y, rate);
        const SoundBounds heard = soundBounds(levelled.decoded, kSilenceDb);
        if (heard.empty()) throw std::runtime_error("no sound left in the encoded file");
        const std::size_t cutFront = heard.begin > lead ? heard.begin - lead : 0;
        const std::size_t cutBack = y.size() - heard.end > tail ? y.size() - heard.end - tail : 0;
        if (cutFront == 0 && cutBack == 0) break;
        if (pass == 2) throw std::runtime_error("cannot trim the silence at the ends to the margins");
        sound = {begin + heard.begin, begin + heard.end};
        begin += cutFront;
        end -= cutBack;
    }

    Rendered out;
    out.mp3 = std::move(levelled.mp3);
    out.seconds = static_cast<double>(end - begin) / rate;
    out.loudness = levelled.loudness;
    out.peakDb = levelled.peakDb;
    out.limitedDb = levelled.limitedDb;
    auto ms = [&](std::size_t at) {
        const std::size_t clamped = std::clamp(at, begin, end) - begin;
        return static_cast<int>(1000 * clamped / static_cast<std::size_t>(rate));  // never past the end
    };
    for (std::size_t i = 0; i < spans.size(); ++i)
        out.words.push_back({ms(spans[i].from), ms(spans[i].to), written[i]});
    return out;
}

std::string formatWordTimes(const std::vector<WordTime>& words) {
    std::string out;
    for (const auto& w : words)
        out += std::to_string(w.startMs) + '\t' + std::to_string(w.endMs) + '\t' + w.word + '\n';
    return out;
}

}  // namespace tid::speech
