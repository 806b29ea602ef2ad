#pragma once
// A wide stream buffer that writes every character as UTF-8 into a narrow
// stream buffer, so that no character can put the stream into a failed state.
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace Dravenco {

class Utf8WStreamBuf : public std::wstreambuf {
public:
    explicit Utf8WStreamBuf(std::streambuf* sink) : sink_(sink), firstSink_(sink) {}

    // Takes ownership of the new sink; the old one is flushed first.
    void ReplaceSink(std::unique_ptr<std::streambuf> sink);
    // Back to the sink given at construction; the one in use is flushed and dropped.
    void RestoreFirstSink();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf* sink_;
    std::streambuf* firstSink_;
    std::unique_ptr<std::streambuf> ownedSink_;
};

// The UTF-8 form of one wide character (invalid code points become U+FFFD)
// into `out`, which has room for maxUtf8Bytes; its length.
inline constexpr size_t maxUtf8Bytes = 4;
size_t EncodeUtf8(wchar_t c, char* out);
// Appends the UTF-8 form of one wide character.
void AppendUtf8(std::string& out, wchar_t c);
std::string WideToUtf8(const std::wstring& text);
// A byte that starts no character becomes U+FFFD.
std::wstring Utf8ToWide(const std::string& text);
// The character starting at `at` into `code`: its length in bytes, or 0 when
// the bytes there are no character in its shortest form.
size_t DecodeUtf8Char(std::string_view text, size_t at, uint32_t& code);
// For stored files, where a damaged byte must fail the reading rather than
// change a name: the offset of the first byte that starts no character, or
// npos when the whole text is UTF-8.
size_t FirstNonUtf8Byte(std::string_view text);

// File names are bytes. A name that is no UTF-8 must still name its file once
// it has been wide text, so each byte that starts no character becomes a
// character of its own (a low surrogate, U+DC80 to U+DCFF, as Python's file
// names have them) and becomes the byte again on the way back. Every name
// makes the round trip unchanged.
std::wstring FileNameToWide(std::string_view bytes);
std::string WideToFileName(std::wstring_view text);

}  // namespace Dravenco
