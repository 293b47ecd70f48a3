#include "platform/mp3_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tid {

Mp3Decoder::Mp3Decoder(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {
    static const int init = mpg123_init();
    (void)init;
    mh_ = mpg123_new(nullptr, nullptr);
    if (!mh_) return;
    mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(mh_, &Mp3Decoder::readBytes, &Mp3Decoder::seekBytes, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(mh_, this) != MPG123_OK)
        return;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) return;
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    ok_ = true;
}

Mp3Decoder::~Mp3Decoder() {
    if (!mh_) return;
    mpg123_close(mh_);
    mpg123_delete(mh_);
}

qint64 Mp3Decoder::length() {
    if (!ok_ || mpg123_scan(mh_) != MPG123_OK) return 0;
    return std::max<qint64>(0, mpg123_length(mh_));
}

int Mp3Decoder::decode(qint16* out, int frames, bool& more) {
    more = false;
    if (!ok_) return 0;
    // A call may decode nothing while it reads past a header; a few tries find the next frame.
    for (int tries = 0; tries < 8; ++tries) {
        size_t done = 0;
        const int r = mpg123_read(mh_, out, static_cast<size_t>(frames) * channels_ * sizeof(qint16), &done);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh_, &rate, &channels, &encoding);
            if (rate > 0 && channels > 0) {
                rate_ = static_cast<int>(rate);
                channels_ = channels;
            }
        } else if (r != MPG123_OK) {
            return static_cast<int>(done / (sizeof(qint16) * channels_));
        }
        if (done > 0) {
            more = true;
            return static_cast<int>(done / (sizeof(qint16) * channels_));
        }
    }
    return 0;
}

bool Mp3Decoder::seek(double seconds) {
    return ok_ && mpg123_seek(mh_, std::llround(seconds * rate_), SEEK_SET) >= 0;
}

ssize_t Mp3Decoder::readBytes(void* self, void* buffer, size_t bytes) {
    auto& d = *static_cast<Mp3Decoder*>(self);
    const qint64 n = std::min<qint64>(static_cast<qint64>(bytes), d.size_ - d.pos_);
    std::memcpy(buffer, d.data_ + d.pos_, static_cast<size_t>(n));
    d.pos_ += n;
    return static_cast<ssize_t>(n);
}

off_t Mp3Decoder::seekBytes(void* self, off_t offset, int whence) {
    auto& d = *static_cast<Mp3Decoder*>(self);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.pos_ : d.size_;
    const qint64 to = base + offset;
    if (to < 0 || to > d.size_) return -1;
    d.pos_ = to;
    return static_cast<off_t>(to);
}

}  // namespace tid
