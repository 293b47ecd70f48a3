#include "decode.h"

#include <mpg123.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tid::speech {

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

}  // namespace tid::speech
