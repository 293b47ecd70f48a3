#include "render.h"

#include <algorithm>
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

// Half-cosine fades over the silent margins, so that the file starts and ends at zero.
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

std::size_t seconds(double s, int rate) { return static_cast<std::size_t>(std::lround(s * rate)); }

// Where each white-space separated word of the spoken text begins. The synthesiser may split
// a word (a compound, a number) into several: a word begins where the first of them does.
std::vector<std::size_t> wordStarts(const Speech& speech, const std::string& spoken, std::size_t wanted) {
    // The word that each character of the spoken text belongs to, counting characters from 1.
    std::vector<int> wordOf(1, -1);
    int word = -1;
    bool inWord = false;
    for (unsigned char c : spoken) {
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        const bool space = c == ' ' || c == '\t';
        if (!space && !inWord) ++word;
        inWord = !space;
        wordOf.push_back(space ? -1 : word);
    }
    const auto count = static_cast<std::size_t>(word + 1);
    if (count != wanted)
        throw std::runtime_error("the say column has " + std::to_string(count) + " words but the text has " +
                                 std::to_string(wanted) + "; a read-along needs one spoken word for each");
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> starts(count, kNone);
    for (const auto& w : speech.words) {
        if (w.character <= 0 || static_cast<std::size_t>(w.character) >= wordOf.size()) continue;
        const int at = wordOf[static_cast<std::size_t>(w.character)];
        if (at >= 0 && starts[static_cast<std::size_t>(at)] == kNone)
            starts[static_cast<std::size_t>(at)] = w.sample;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (starts[i] == kNone || (i > 0 && starts[i] < starts[i - 1]))
            throw std::runtime_error("cannot tell where word " + std::to_string(i + 1) + " of \"" + spoken +
                                     "\" is spoken");
    }
    return starts;
}

}  // namespace

Rendered render(Synthesiser& synth, const Voice& voice, const Recording& recording) {
    Speech speech = synth.speak(voice, recording.spoken());
    const int rate = speech.sampleRate;
    std::vector<float> x = std::move(speech.samples);
    const double raw = integratedLoudness(x, rate);
    if (!std::isfinite(raw)) throw std::runtime_error("no sound for \"" + recording.spoken() + "\"");

    // Level first, so that silence is judged on the normalised signal, then trim.
    applyGain(x, kTargetLoudness - raw);
    const SoundBounds sound = soundBounds(x, kSilenceDb);
    const std::size_t lead = seconds(kLeadSilence, rate);
    const std::size_t tail = seconds(kTailSilence, rate);
    const std::size_t begin = sound.begin > lead ? sound.begin - lead : 0;
    const std::size_t end = std::min(x.size(), sound.end + tail);

    // Word times on the untrimmed timeline: each word from its first to its last sound
    // before the next word begins.
    std::vector<WordTime> words;
    if (recording.readAlong) {
        const std::vector<std::string> written = textWords(recording.text);
        const std::vector<std::size_t> starts = wordStarts(speech, recording.spoken(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            const std::size_t from = std::min(starts[i], x.size());
            const std::size_t to = i + 1 < written.size() ? std::min(starts[i + 1], x.size()) : x.size();
            const SoundBounds part =
                soundBounds(std::span<const float>(x).subspan(from, to - from), kSilenceDb);
            if (part.empty()) throw std::runtime_error("no sound for the word \"" + written[i] + "\"");
            auto ms = [&](std::size_t at) {
                const std::size_t clamped = std::clamp(at, begin, end) - begin;
                return static_cast<int>(std::lround(1000.0 * static_cast<double>(clamped) / rate));
            };
            words.push_back({ms(from + part.begin), ms(from + part.end), written[i]});
        }
    }

    x = std::vector<float>(x.begin() + static_cast<std::ptrdiff_t>(begin),
                           x.begin() + static_cast<std::ptrdiff_t>(end));
    fadeEnds(x, sound.begin - begin, end - sound.end);

    // Trimming changes the measured loudness of a short word a little, the limiter lowers it
    // and the encoder moves level and peaks a little: adjust the gain on what a decoder yields
    // until both are in bounds, finding the gain by the secant method.
    Rendered out;
    out.words = std::move(words);
    out.seconds = static_cast<double>(x.size()) / rate;
    double gain = 0, previousGain = 0, previousLoudness = 0;
    double ceiling = kPeakCeilingDb - 0.5;
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::vector<float> y = x;
        applyGain(y, gain);
        limitPeaks(y, rate, ceiling);
        out.mp3 = encodeMp3(y, rate);
        const DecodedMp3 decoded = decodeMp3(out.mp3);
        if (decoded.channels != 1 || decoded.sampleRate != rate || decoded.samples.size() != y.size())
            throw std::runtime_error("the encoded file does not decode to the samples it was made from");
        out.loudness = integratedLoudness(decoded.samples, rate);
        out.peakDb = samplePeakDb(decoded.samples);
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

std::string formatWordTimes(const std::vector<WordTime>& words) {
    std::string out;
    for (const auto& w : words)
        out += std::to_string(w.startMs) + '\t' + std::to_string(w.endMs) + '\t' + w.word + '\n';
    return out;
}

}  // namespace tid::speech
