// Turning a line of the recording table into the bytes of its MP3 (and word times).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"
#include "table.h"

namespace tid::speech {

inline constexpr double kTargetLoudness = -16.0;  // LUFS
inline constexpr double kPeakCeilingDb = -1.0;    // dBFS, sample peak of the decoded file
inline constexpr double kLeadSilence = 0.010;     // seconds kept before the first sound
inline constexpr double kTailSilence = 0.020;     // seconds kept after the last sound

struct WordTime {
    int startMs = 0;
    int endMs = 0;
    std::string word;
};

struct Rendered {
    std::vector<std::uint8_t> mp3;
    std::vector<WordTime> words;  // only for a read-along
    double seconds = 0;
    double loudness = 0;  // of the decoded MP3
    double peakDb = 0;
    double limitedDb = 0;  // how far the limiter lowered the highest peak
};

// Speaks, levels, trims and encodes one recording, and checks the result by decoding it.
// Throws std::runtime_error naming what went wrong.
Rendered render(Synthesiser& synth, const Voice& voice, const Recording& recording);

// "start<TAB>end<TAB>word" lines, in ms on the MP3's decoded timeline.
std::string formatWordTimes(const std::vector<WordTime>& words);

}  // namespace tid::speech
