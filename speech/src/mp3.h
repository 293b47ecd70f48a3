// MP3 in and out: the course's recordings are mono MP3 with a LAME tag, so that a decoder
// that honours it (libmpg123 does) yields exactly the samples that were encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tid::speech {

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate);

struct DecodedMp3 {
    std::vector<float> samples;  // channels interleaved
    long sampleRate = 0;
    int channels = 0;
};
DecodedMp3 decodeMp3(const std::vector<std::uint8_t>& bytes);

std::string encoderVersion();

}  // namespace tid::speech
