#include "audio.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

namespace tid::speech {
namespace {

// A second-order section in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages, designed for any sample rate from their analogue prototypes
// by the bilinear transform: a high shelf of about +4 dB modelling the head, and a
// second-order high pass (RLB weighting).
Biquad headShelf(double sampleRate) {
    const double f0 = 1681.974450955533;
    const double gainDb = 3.999843853973347;
    const double q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(double sampleRate) {
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double blockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double integratedLoudness(std::span<const float> samples, double sampleRate) {
    const double silence = -std::numeric_limits<double>::infinity();
    if (samples.empty()) return silence;

    Biquad shelf = headShelf(sampleRate);
    Biquad pass = highPass(sampleRate);
    // Running sum of the weighted signal's energy, so that every block is one subtraction.
    std::vector<double> energy(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = pass.step(shelf.step(samples[i]));
        energy[i + 1] = energy[i] + y * y;
    }

    const auto block = static_cast<std::size_t>(std::lround(0.4 * sampleRate));
    const auto hop = static_cast<std::size_t>(std::lround(0.1 * sampleRate));
    std::vector<double> blocks;  // mean square of each block
    if (samples.size() < block) {
        blocks.push_back(energy.back() / static_cast<double>(samples.size()));
    } else {
        for (std::size_t at = 0; at + block <= samples.size(); at += hop)
            blocks.push_back((energy[at + block] - energy[at]) / static_cast<double>(block));
    }

    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double z : blocks) {
            if (z > 0 && blockLoudness(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / static_cast<double>(count);
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return silence;
    const double relative = gatedMean(std::max(-70.0, blockLoudness(absolute) - 10.0));
    return relative <= 0 ? silence : blockLoudness(relative);
}

double samplePeakDb(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return gainToDb(peak);
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double gainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -std::numeric_limits<double>::infinity();
}

SoundBounds soundBounds(std::span<const float> samples, double thresholdDb) {
    const auto threshold = static_cast<float>(dbToGain(thresholdDb));
    auto loud = [threshold](float s) { return std::abs(s) >= threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    return {static_cast<std::size_t>(first - samples.begin()),
            static_cast<std::size_t>(samples.rend() - last)};
}

void limitPeaks(std::vector<float>& samples, double sampleRate, double ceilingDb) {
    const double ceiling = dbToGain(ceilingDb);
    const std::size_t n = samples.size();
    // The gain each sample needs on its own.
    std::vector<double> need(n);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double magnitude = std::abs(samples[i]);
        need[i] = magnitude > ceiling ? ceiling / magnitude : 1.0;
        any = any || need[i] < 1.0;
    }
    if (!any) return;

    // The lowest need within ±half of a 5 ms window, then a moving average over the same
    // window: the average of minima over a window that includes the sample never exceeds
    // that sample's own need, and the result changes gradually.
    const auto half = static_cast<std::size_t>(std::lround(0.0025 * sampleRate));
    std::vector<double> lowest(n);
    std::deque<std::size_t> window;  // indices of increasing need
    for (std::size_t i = 0; i < n + half; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i >= half) {
            const std::size_t centre = i - half;
            while (window.front() + 2 * half < i) window.pop_front();
            lowest[centre] = need[window.front()];
        }
    }
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + lowest[i];
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = i >= half ? i - half : 0;
        const std::size_t to = std::min(n, i + half + 1);
        // Near the ends the window is cut short; pad it with unity gain like the rest.
        const double full = static_cast<double>(2 * half + 1);
        const double gain = (sum[to] - sum[from] + (full - static_cast<double>(to - from))) / full;
        samples[i] = static_cast<float>(samples[i] * std::min(gain, need[i]));
    }
}

}  // namespace tid::speech
