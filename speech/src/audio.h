// Measurements and level processing for the course's recordings: EBU R 128 loudness,
// sample peak, where the sound in a recording begins and ends, and a peak limiter.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tid::speech {

// Integrated loudness (ITU-R BS.1770 / EBU R 128) of a mono signal in full scale ±1, in LUFS:
// K-weighting, 400 ms blocks overlapping by 75 %, absolute gate at -70 LUFS and relative gate
// 10 LU below the loudness of the blocks that pass the absolute gate. A signal shorter than one
// block is measured as a single block, so that a short word still has a loudness.
// Returns -infinity for silence.
double integratedLoudness(std::span<const float> samples, double sampleRate);

// Largest absolute sample value, in dBFS (-infinity for silence).
double samplePeakDb(std::span<const float> samples);

double dbToGain(double db);
double gainToDb(double gain);

// The part of a recording that sounds: from the first to one past the last sample whose
// magnitude reaches `thresholdDb` (dBFS). Empty (begin == end) when nothing does.
struct SoundBounds {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty() const { return begin >= end; }
};
SoundBounds soundBounds(std::span<const float> samples, double thresholdDb);

// The threshold, in dBFS, below which a normalised recording counts as silent.
inline constexpr double kSilenceDb = -50.0;

// Lowers the gain wherever a sample would exceed `ceilingDb`, with a smooth gain curve that
// reaches its low point before the peak and recovers after it, so that nothing clips and no
// click is added. Samples below the ceiling far from any peak are left untouched.
void limitPeaks(std::vector<float>& samples, double sampleRate, double ceilingDb);

}  // namespace tid::speech
