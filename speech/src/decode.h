// Decoding the course's MP3 files to float samples with libmpg123, gapless, as the renderer
// checks what it wrote and the tests check what was committed.
#pragma once

#include <cstdint>
#include <vector>

namespace tid::speech {

struct DecodedMp3 {
    std::vector<float> samples;  // channels interleaved
    long sampleRate = 0;
    int channels = 0;  // 0: the data held no audio frame
};

// Throws std::runtime_error where the decoder cannot start or the data is broken.
DecodedMp3 decodeMp3(const std::vector<std::uint8_t>& bytes);

}  // namespace tid::speech
