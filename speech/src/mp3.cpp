#include "mp3.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace tid::speech {

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("MP3 encoder: cannot start");
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, 2.0f);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);  // delay and padding, for gapless decoding
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) throw std::runtime_error("MP3 encoder: settings refused");

    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> chunk;
    constexpr int kStep = 4096;
    for (std::size_t at = 0; at < samples.size(); at += kStep) {
        const int count = static_cast<int>(std::min<std::size_t>(kStep, samples.size() - at));
        chunk.resize(static_cast<std::size_t>(count) * 5 / 4 + 7200);
        const int n = lame_encode_buffer_ieee_float(gf, samples.data() + at, samples.data() + at, count,
                                                    chunk.data(), static_cast<int>(chunk.size()));
        if (n < 0) throw std::runtime_error("MP3 encoder: failed (" + std::to_string(n) + ")");
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
    chunk.resize(7200);
    const int n = lame_encode_flush(gf, chunk.data(), static_cast<int>(chunk.size()));
    if (n < 0) throw std::runtime_error("MP3 encoder: flush failed (" + std::to_string(n) + ")");
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);

    // The first frame was left empty for the tag; now that the lengths are known, fill it in.
    std::vector<std::uint8_t> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size())
        throw std::runtime_error("MP3 encoder: no LAME tag");
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

std::string encoderVersion() { return std::string("LAME ") + get_lame_version(); }

}  // namespace tid::speech
