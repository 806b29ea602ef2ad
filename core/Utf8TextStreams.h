#pragma once
// Wide streams over UTF-8 bytes in memory, converting a buffer at a time: a
// large archive is written and read without ever being whole as wide text.
#include <cstdint>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>
#include <string_view>

namespace Dravenco {

class StoredBytes;

// Appends the UTF-8 form of what is written to `bytes` (invalid code points
// become U+FFFD), whenever its buffer fills and at every flush. Once the
// bytes would pass `limit` it takes nothing more and fails the stream (a
// writer stops at its next write; nothing throws, not even in a destructor
// that writes a closing tag) and says so in TooLarge.
class Utf8AppendBuf : public std::wstreambuf {
public:
    explicit Utf8AppendBuf(std::string& bytes, std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max());

    bool TooLarge() const { return tooLarge_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // False once the limit is passed.
    bool Convert();

    std::string& bytes_;
    std::uintmax_t limit_;
    bool tooLarge_ = false;
    wchar_t buffer_[4096];
};

// Reads `bytes`, which must be all UTF-8 (see FirstNonUtf8Byte), as wide text.
// Positions are byte offsets; a stream may seek back to one it was told, as
// long as the bytes there were not given back. Over a StoredBytes, the memory
// of the bytes read gives back as the reading goes on.
class Utf8ReadBuf : public std::wstreambuf {
public:
    explicit Utf8ReadBuf(std::string_view bytes);
    explicit Utf8ReadBuf(StoredBytes& bytes);

    // The bytes from the next character on, for a reader that takes a stretch
    // of them at once; Skip then moves past what it took.
    std::string_view Unread() const;
    void Skip(size_t bytes);

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    size_t NextByte() const;
    // Empties the buffer: the next character is the one at byte `at`.
    void RestartAt(size_t at);

    std::string_view bytes_;
    StoredBytes* stored_ = nullptr;
    size_t next_ = 0;        // the byte after the characters in the buffer
    size_t bufferStart_ = 0;  // the byte of the buffer's first character
    wchar_t buffer_[4096];
    // Where each character of the buffer starts, from bufferStart_, and
    // where the last one ends.
    uint32_t offsets_[4097] = {};
};

// An input stream over `bytes`, which must outlive it.
class Utf8WideIStream : public std::wistream {
public:
    explicit Utf8WideIStream(std::string_view bytes) : std::wistream(nullptr), buffer_(bytes) { rdbuf(&buffer_); }
    explicit Utf8WideIStream(StoredBytes& bytes) : std::wistream(nullptr), buffer_(bytes) { rdbuf(&buffer_); }

    Utf8ReadBuf& Buffer() { return buffer_; }

private:
    Utf8ReadBuf buffer_;
};

}  // namespace Dravenco
