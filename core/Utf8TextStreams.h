#pragma once
// Wide streams over UTF-8 bytes in memory, converting a buffer at a time: a
// large archive is written and read without ever being whole as wide text.
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

namespace Dravenco {

// Appends the UTF-8 form of what is written to `bytes` (invalid code points
// become U+FFFD), whenever its buffer fills and at every flush.
class Utf8AppendBuf : public std::wstreambuf {
public:
    explicit Utf8AppendBuf(std::string& bytes);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void Convert();

    std::string& bytes_;
    wchar_t buffer_[4096];
};

// Reads `bytes`, which must be all UTF-8 (see FirstNonUtf8Byte), as wide text.
// Positions are byte offsets; a stream may seek back to one it was told.
class Utf8ReadBuf : public std::wstreambuf {
public:
    explicit Utf8ReadBuf(std::string_view bytes);

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::string_view bytes_;
    size_t next_ = 0;        // the byte after the characters in the buffer
    size_t bufferStart_ = 0;  // the byte of the buffer's first character
    wchar_t buffer_[4096];
};

// An input stream over `bytes`, which must outlive it.
class Utf8WideIStream : public std::wistream {
public:
    explicit Utf8WideIStream(std::string_view bytes) : std::wistream(nullptr), buffer_(bytes) { rdbuf(&buffer_); }

private:
    Utf8ReadBuf buffer_;
};

}  // namespace Dravenco
