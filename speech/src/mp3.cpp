#include "mp3.h"

#include <lame/lame.h>
#include <mpg123.h>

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

DecodedMp3 decodeMp3(const std::vector<std::uint8_t>& bytes) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error),
                                                                    mpg123_delete);
    if (!handle) throw std::runtime_error("MP3 decoder: cannot start");
    mpg123_handle* h = handle.get();
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK)
        throw std::runtime_error("MP3 decoder: cannot read the data");

    DecodedMp3 decoded;
    std::vector<float> block(4096);
    while (true) {
        std::size_t done = 0;
        const int result = mpg123_read(h, block.data(), block.size() * sizeof(float), &done);
        decoded.samples.insert(decoded.samples.end(), block.begin(),
                               block.begin() + static_cast<std::ptrdiff_t>(done / sizeof(float)));
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(h, &decoded.sampleRate, &decoded.channels, &encoding);
        } else if (result == MPG123_NEED_MORE || result == MPG123_DONE) {
            break;
        } else if (result != MPG123_OK) {
            throw std::runtime_error(std::string("MP3 decoder: ") + mpg123_strerror(h));
        }
    }
    return decoded;
}

std::string encoderVersion() { return std::string("LAME ") + get_lame_version(); }

}  // namespace tid::speech
