// MP3 out (decode.h has the way in): the course's recordings are mono MP3 with a LAME tag, so
// that a decoder that honours it (libmpg123 does) yields exactly the samples that were encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decode.h"

namespace tid::speech {

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate);

std::string encoderVersion();

}  // namespace tid::speech
