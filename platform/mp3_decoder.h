#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>

struct mpg123_handle_struct;

namespace tid {

/// One libmpg123 handle reading MP3 bytes from memory. The bytes must outlive the decoder. Output is
/// always 16-bit signed, mono or stereo, at the stream's own rate.
class Mp3Decoder {
  public:
    explicit Mp3Decoder(const QByteArray& bytes);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    bool ok() const { return ok_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }

    /// Samples per channel in the whole stream, found by reading every frame header.
    qint64 length();
    /// Decodes up to `frames` frames into `out`; returns the frames decoded, and false in `more` at the end.
    int decode(qint16* out, int frames, bool& more);
    /// Moves the read position to `seconds` into the stream; false where it cannot.
    bool seek(double seconds);

  private:
    // How libmpg123 reads the bytes.
    static ssize_t readBytes(void* self, void* buffer, size_t bytes);
    static off_t seekBytes(void* self, off_t offset, int whence);

    const char* data_;
    qint64 size_;
    qint64 pos_ = 0;
    mpg123_handle_struct* mh_ = nullptr;
    bool ok_ = false;
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace tid
